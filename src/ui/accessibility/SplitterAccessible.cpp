#include "accessibility/SplitterAccessible.h"

#include "shell/BitmapButton.h"
#include "shell/ConversationPanes.h"

SplitterAccessible::SplitterAccessible(BitmapButton* splitter, ConversationPanes* panes)
    : QAccessibleWidget(splitter, QAccessible::Separator,
                        QCoreApplication::translate("SplitterAccessible", "Nick list width")),
      panes_(panes) {}

void* SplitterAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The splitter sits centred on the boundary; the nick list fills the panes right of it. A
// hidden splitter (no channel shown) stays where it was last, perhaps beyond today's range.
QVariant SplitterAccessible::currentValue() const {
    const QRect splitter = widget()->geometry();
    const int width = panes_->width() - (splitter.left() + splitter.width() / 2);
    return qBound(minimumValue().toInt(), width, maximumValue().toInt());
}

void SplitterAccessible::setCurrentValue(const QVariant& value) {
    panes_->dragSplitterTo(panes_->width() - qRound(value.toDouble()));
}

QVariant SplitterAccessible::maximumValue() const {
    return qMax(ConversationPanes::MinPaneWidth, panes_->width() - ConversationPanes::MinPaneWidth);
}

QVariant SplitterAccessible::minimumValue() const {
    return ConversationPanes::MinPaneWidth;
}
