#pragma once
// Message boxes of the engine, shown over the main window.
#include "Platform.h"

class QWidget;

class WidgetDialogs : public Dialogs {
  public:
    explicit WidgetDialogs(QWidget* owner) : owner_(owner) {}
    void messageBox(const QString& text, const QString& caption) override;

  private:
    QWidget* owner_;
};
