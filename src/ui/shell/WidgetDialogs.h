#pragma once
// The engine's message boxes and prompts, shown over the main window.
#include "Platform.h"

class QWidget;
struct Network;

class WidgetDialogs : public Dialogs {
  public:
    // With a client, the prompts' fields offer word completions from its dictionary.
    explicit WidgetDialogs(QWidget* owner, Network* network = nullptr)
        : owner_(owner), network_(network) {}
    void messageBox(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption) override;
    int chooseToRemove(const QString& caption, const QString& label,
                       const QStringList& items) override;
    int chooseFromList(const QString& caption, const QStringList& items) override;
    bool promptText(const QString& caption, const QString& label, QString& answer) override;
    bool askText(const Prompt& prompt, QString& answer) override;
    bool askTwo(const Prompt& prompt, QString& first, QString& second) override;
    bool chooseFileToOpen(const QString& caption, QString& path) override;

  private:
    void offerCompletions(class PromptDialog& dialog);

    QWidget* owner_;
    Network* network_;
};
