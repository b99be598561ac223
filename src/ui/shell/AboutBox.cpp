/*
 * Builds the modal About dialog as one column of centred labels (name in a larger bold font,
 * version, description and a help link) above a Close button. The link's target is a fixed name
 * rather than an address. Following it emits helpRequested, and the owner opens the page.
 * description and versionText are static so other code can show the same text without creating a
 * dialog.
 */
#include "shell/AboutBox.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>

namespace {
// The link's target is a name only: the owner knows where the help page is installed.
const QString HelpLink = QStringLiteral("kelpy-help");

QLabel* centredLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    // Browser interaction lets the link be clicked or reached by keyboard. Because external links
    // are not opened, the click arrives as linkActivated.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}
} // namespace

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("About Kelpy"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(8);
    QLabel* name = centredLabel(QStringLiteral("Kelpy"), this);
    QFont big = name->font();
    // The name is shown at 1.8 times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    column->addWidget(name);
    column->addWidget(centredLabel(versionText(), this));
    column->addWidget(centredLabel(description(), this));
    QLabel* help =
        centredLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(HelpLink, tr("Kelpy help")), this);
    help->setObjectName(QStringLiteral("helpLink"));
    connect(help, &QLabel::linkActivated, this, [this](const QString& link) {
        // Only the fixed help target emits the signal; any other link text is ignored.
        if (link == HelpLink) emit helpRequested();
    });
    column->addWidget(help);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so pressing it closes the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QString AboutBox::description() {
    return tr("Internet Relay Chat client for the Linux desktop");
}

QString AboutBox::versionText() {
    // QStringLiteral needs a literal, so the version macro must expand to a string literal at
    // compile time.
    return tr("Version %1").arg(QStringLiteral(KELPY_VERSION));
}
