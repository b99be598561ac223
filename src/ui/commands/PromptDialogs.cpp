/*
 * Builds the modal prompt dialogs: PromptDialog with one or two length-limited line edits, and
 * RemovalDialog with a list to pick one row from. Both stack a label and its control in a column,
 * then add the shared button row from addButtons, whose confirm button accepts and whose Cancel
 * rejects. The confirm button's enabled state is recomputed on every input change: from the
 * fields' text in PromptDialog, from the list's selection in RemovalDialog.
 */
#include "commands/PromptDialogs.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// The label is parented to the dialog and gets the fixed object name passed in.
QLabel* addLabel(QDialog* dialog, QBoxLayout* column, const QString& text, const char* id) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QLatin1String(id));
    column->addWidget(label);
    return label;
}

// The label's text becomes the field's accessible name and the label its buddy, so the label's &
// mnemonic moves focus to the field. In a two-field prompt both fields share the same maxLength.
QLineEdit* addField(QDialog* dialog, QBoxLayout* column, QLabel* label, int maxLength,
                    const char* id) {
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QLatin1String(id));
    field->setMaxLength(maxLength);
    field->setAccessibleName(label->text());
    label->setBuddy(field);
    column->addWidget(field);
    return field;
}

// The confirming button (default, so Enter presses it when enabled) and Cancel.
QPushButton* addButtons(QDialog* dialog, QBoxLayout* column, const QString& confirmText) {
    auto* row = new QHBoxLayout;
    auto* confirm = new QPushButton(confirmText, dialog);
    confirm->setObjectName(QStringLiteral("1"));
    confirm->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("PromptDialog", "Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("2"));
    // Cancel never becomes default when it gets focus, so Enter still goes to the confirm button
    // even while Cancel is focused.
    cancel->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(confirm);
    row->addWidget(cancel);
    column->addLayout(row);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return confirm;
}
} // namespace

PromptDialog::PromptDialog(const Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt) {
    setObjectName(prompt.twoFields() ? QStringLiteral("117") : QStringLiteral("116"));
    setWindowTitle(prompt.caption);
    auto* column = new QVBoxLayout(this);
    first_ = addField(this, column, addLabel(this, column, prompt.label, "5001"), prompt.maxLength,
                      "5002");
    // second_ stays null in a one-field prompt. updateOk and secondText both test for that.
    if (prompt.twoFields())
        second_ = addField(this, column, addLabel(this, column, prompt.secondLabel, "5003"),
                           prompt.maxLength, "5004");
    ok_ = addButtons(this, column, tr("OK"));
    connect(first_, &QLineEdit::textChanged, this, &PromptDialog::updateOk);
    if (second_) connect(second_, &QLineEdit::textChanged, this, &PromptDialog::updateOk);
    // Runs once by hand so the button starts in the right state before any text changes. An empty
    // prompt opens with OK disabled unless emptyAllowed is set.
    updateOk();
    first_->setFocus();
    setMinimumWidth(260);
}

void PromptDialog::updateOk() {
    // Every field that exists must be non-empty, and emptyAllowed overrides that rule. For
    // example, two fields with the second left empty give filled false, so OK stays disabled
    // unless empty answers are allowed.
    bool filled = !first_->text().isEmpty() && (!second_ || !second_->text().isEmpty());
    ok_->setEnabled(filled || prompt_.emptyAllowed);
}

QString PromptDialog::firstText() const {
    return first_->text();
}

QString PromptDialog::secondText() const {
    return second_ ? second_->text() : QString();
}

RemovalDialog::RemovalDialog(const QString& caption, const QString& label, const QStringList& rows,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("118"));
    setWindowTitle(caption);
    auto* column = new QVBoxLayout(this);
    QLabel* title = addLabel(this, column, label, "5005");
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("5006"));
    list_->setAccessibleName(label);
    title->setBuddy(list_);
    list_->setUniformItemSizes(true); // a ban list of thousands opens at once
    list_->addItems(rows);
    // No row starts current, so nothing is chosen until the user picks one.
    list_->setCurrentRow(-1);
    column->addWidget(list_, 1);
    remove_ = addButtons(this, column, tr("Remove"));
    // Remove is disabled up front because itemSelectionChanged fires only on a change, not for the
    // initial empty state.
    remove_->setEnabled(false);
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { remove_->setEnabled(chosenRow() >= 0); });
    // Activating a row accepts straight away, without going through the Remove button.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    list_->setFocus();
    setMinimumSize(260, 240);
}

int RemovalDialog::chosenRow() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Only the first selected item counts. In the list's default single-selection mode that is the
    // one selected item, and an empty selection gives -1.
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}
