#pragma once
// The prompt dialogs over the main window: the one-field prompt ("116"), the two-field
// prompt ("117") and the pick-one removal list ("118"). OK (or Remove) is the default button,
// so Enter confirms once it is enabled; Escape cancels.
#include "Platform.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PromptDialog : public QDialog {
    Q_OBJECT
  public:
    PromptDialog(const Prompt& prompt, QWidget* parent = nullptr);

    // The first field's text (the only one of a one-field prompt).
    QString firstText() const;
    // The second field's text; empty in a one-field prompt.
    QString secondText() const;
    QLineEdit* firstField() const { return first_; }
    QLineEdit* secondField() const { return second_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void updateOk();

    Prompt prompt_;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class RemovalDialog : public QDialog {
    Q_OBJECT
  public:
    RemovalDialog(const QString& caption, const QString& label, const QStringList& rows,
                  QWidget* parent = nullptr);

    // The chosen row, -1 while none is.
    int chosenRow() const;
    QListWidget* list() const { return list_; }
    QPushButton* removeButton() const { return remove_; }

  private:
    QListWidget* list_ = nullptr;
    QPushButton* remove_ = nullptr;
};
