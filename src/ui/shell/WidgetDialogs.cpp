/*
 * Implements the engine's Dialogs interface with modal Qt dialogs parented to owner_. Each call
 * runs its dialog to the end and reports a cancel as false or -1. Text prompts go through
 * PromptDialog, whose fields get word completions when a network was given.
 */
#include "shell/WidgetDialogs.h"

#include "commands/PromptDialogs.h"
#include "prediction/WordCompletion.h"

#include <QFileDialog>
#include <QMessageBox>

void WidgetDialogs::offerCompletions(PromptDialog& dialog) {
    // Without a network the fields get no completions.
    if (!network_) return;
    attachCompletions(dialog.firstField(), *network_);
    if (dialog.secondField()) attachCompletions(dialog.secondField(), *network_);
}

void WidgetDialogs::messageBox(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner_);
    box.exec();
}

bool WidgetDialogs::confirm(const QString& text, const QString& caption) {
    return QMessageBox::question(owner_, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

int WidgetDialogs::chooseToRemove(const QString& caption, const QString& label,
                                  const QStringList& items) {
    RemovalDialog dialog(caption, label, items, owner_);
    // Cancelling gives -1; otherwise the dialog's chosen row.
    return dialog.exec() == QDialog::Accepted ? dialog.chosenRow() : -1;
}

int WidgetDialogs::chooseFromList(const QString& caption, const QStringList& items) {
    // The same list dialog serves for plain choosing, with an empty label.
    return chooseToRemove(caption, QString(), items);
}

bool WidgetDialogs::promptText(const QString& caption, const QString& label, QString& answer) {
    Prompt prompt;
    prompt.caption = caption;
    prompt.label = label;
    return askText(prompt, answer);
}

bool WidgetDialogs::askText(const Prompt& prompt, QString& answer) {
    Prompt one = prompt;
    // The second label is cleared on a copy, so the caller's prompt is left as it was.
    one.secondLabel.clear();
    PromptDialog dialog(one, owner_);
    offerCompletions(dialog);
    // On cancel the answer is left untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    answer = dialog.firstText();
    return true;
}

bool WidgetDialogs::askTwo(const Prompt& prompt, QString& first, QString& second) {
    PromptDialog dialog(prompt, owner_);
    offerCompletions(dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    first = dialog.firstText();
    second = dialog.secondText();
    return true;
}

bool WidgetDialogs::chooseFileToOpen(const QString& caption, QString& path) {
    // A cancelled file dialog returns an empty path, which becomes false.
    path = QFileDialog::getOpenFileName(owner_, caption);
    return !path.isEmpty();
}
