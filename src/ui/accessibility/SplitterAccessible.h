#pragma once
// The splitter between a channel's text and its nick list to assistive technology: a
// separator named for what it sets, whose value is the nick list's width in pixels. Setting
// the value moves the boundary as a drag does.
#include <QAccessibleWidget>

class BitmapButton;
class ConversationPanes;

class SplitterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    SplitterAccessible(BitmapButton* splitter, ConversationPanes* panes);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

  private:
    ConversationPanes* panes_; // the splitter's parent: it lives as long as the splitter
};
