#pragma once
// The engine's message boxes and prompts, shown over the main window.
#include "Platform.h"

class QWidget;

class WidgetDialogs : public Dialogs {
  public:
    explicit WidgetDialogs(QWidget* owner) : owner_(owner) {}
    void messageBox(const QString& text, const QString& caption) override;
    int chooseToRemove(const QString& caption, const QString& label,
                       const QStringList& items) override;
    int chooseFromList(const QString& caption, const QStringList& items) override;
    bool promptText(const QString& caption, const QString& label, QString& answer) override;
    bool askText(const Prompt& prompt, QString& answer) override;
    bool askTwo(const Prompt& prompt, QString& first, QString& second) override;

  private:
    QWidget* owner_;
};
