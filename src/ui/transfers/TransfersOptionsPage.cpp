/*
 * Fills the Transfers options form from readDccSettings, gathers the controls back into a
 * DccSettings in values, and saves that through writeDccSettings in store. The download folder row
 * pairs a line edit with a browse button that runs chooseFolder. Sizes are edited in MiB and
 * stored in bytes.
 */
#include "TransfersOptionsPage.h"

#include "dcc/DownloadFolder.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr int MaxSizeMiB = 1024 * 1024; // a terabyte
constexpr int MaxStallSeconds = 3600;

void addRow(QFormLayout* form, const QString& label, QWidget* field) {
    auto* text = new QLabel(label);
    text->setBuddy(field);
    // The accessible name drops the mnemonic & and the colon, so "&Ports:" becomes "Ports".
    field->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    form->addRow(text, field);
}
} // namespace

TransfersOptionsPage::TransfersOptionsPage(const Settings& settings, QWidget* parent)
    : QWidget(parent) {
    const DccSettings values = readDccSettings(settings);
    auto* form = new QFormLayout(this);

    // The folder row is a composite widget, so it is laid out by hand, and the label's buddy and
    // the accessible name go to the line edit rather than the row.
    auto* folderRow = new QWidget(this);
    auto* folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folder_ = new QLineEdit(values.downloadFolder, folderRow);
    folder_->setObjectName(QStringLiteral("dcc_folder"));
    // An empty field shows the default folder as a placeholder; values stores the empty text as it
    // is.
    folder_->setPlaceholderText(defaultDownloadFolder());
    auto* browse = new QPushButton(QStringLiteral("..."), folderRow);
    browse->setAccessibleName(tr("Choose download folder"));
    browse->setToolTip(tr("Choose download folder"));
    connect(browse, &QPushButton::clicked, this, &TransfersOptionsPage::chooseFolder);
    folderLayout->addWidget(folder_, 1);
    folderLayout->addWidget(browse);
    auto* folderLabel = new QLabel(tr("&Download folder:"));
    folderLabel->setBuddy(folder_);
    folder_->setAccessibleName(tr("Download folder"));
    form->addRow(folderLabel, folderRow);

    maxSize_ = new QSpinBox(this);
    maxSize_->setObjectName(QStringLiteral("dcc_maxsize"));
    // 0 reads as "no limit" through the special value text.
    maxSize_->setRange(0, MaxSizeMiB);
    maxSize_->setSuffix(tr(" MiB"));
    maxSize_->setSpecialValueText(tr("no limit"));
    // Bytes are divided down to whole MiB, so a stored 1.5 MiB shows as 1 MiB, and a value beyond
    // the range is clamped by the spin box.
    maxSize_->setValue(int(values.maxSizeBytes / (1024 * 1024)));
    addRow(form, tr("&Largest file accepted:"), maxSize_);

    autoAccept_ = new QLineEdit(values.autoAccept, this);
    autoAccept_->setObjectName(QStringLiteral("dcc_autoaccept"));
    autoAccept_->setPlaceholderText(tr("nick or nick!user@host masks, separated by spaces"));
    addRow(form, tr("&Accept without asking from:"), autoAccept_);

    ownAddress_ = new QLineEdit(values.ownAddress, this);
    ownAddress_->setObjectName(QStringLiteral("dcc_ownaddress"));
    ownAddress_->setPlaceholderText(tr("the address of the server connection"));
    addRow(form, tr("Own &address offered:"), ownAddress_);

    ports_ = new QLineEdit(values.ports, this);
    ports_->setObjectName(QStringLiteral("dcc_ports"));
    ports_->setPlaceholderText(tr("any, or a range such as 5000-5010"));
    addRow(form, tr("&Ports:"), ports_);

    passive_ = new QCheckBox(tr("&Passive offers (the other side listens)"), this);
    passive_->setObjectName(QStringLiteral("dcc_passive"));
    passive_->setChecked(values.passive);
    form->addRow(passive_);

    stall_ = new QSpinBox(this);
    stall_->setObjectName(QStringLiteral("dcc_stall"));
    // A stored stall time below 5 s or above an hour is clamped into this range when set.
    stall_->setRange(5, MaxStallSeconds);
    stall_->setSuffix(tr(" s"));
    stall_->setValue(values.stallSeconds);
    addRow(form, tr("&Stop a transfer silent for:"), stall_);
}

DccSettings TransfersOptionsPage::values() const {
    DccSettings out;
    out.downloadFolder = folder_->text().trimmed();
    // Widened to qint64 before multiplying: the largest value, 1048576 MiB, is 2^40 bytes and
    // would overflow int.
    out.maxSizeBytes = qint64(maxSize_->value()) * 1024 * 1024;
    // simplified trims the ends and collapses inner runs of whitespace, so "a   b " becomes "a b".
    out.autoAccept = autoAccept_->text().simplified();
    out.ownAddress = ownAddress_->text().trimmed();
    out.ports = ports_->text().trimmed();
    out.passive = passive_->isChecked();
    out.stallSeconds = stall_->value();
    return out;
}

void TransfersOptionsPage::store(Settings& settings) const {
    writeDccSettings(settings, values());
}

void TransfersOptionsPage::chooseFolder() {
    // Starts the dialog at the typed folder, or at the default one when the field is empty; a
    // cancelled dialog returns an empty string and leaves the field unchanged.
    const QString start = folder_->text().isEmpty() ? defaultDownloadFolder() : folder_->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Download folder"), start);
    if (!chosen.isEmpty()) folder_->setText(chosen);
}
