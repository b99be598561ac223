/*
 * Hooks the custom widgets into Qt accessibility: a factory gives Qt an interface for the tab
 * strip, each text view and the nick-list splitter, and the announce functions pass model changes
 * on to the interface Qt holds for a widget.
 */
#include "accessibility/Accessibility.h"

#include "accessibility/SplitterAccessible.h"
#include "accessibility/TabStripAccessible.h"
#include "accessibility/TextViewAccessible.h"
#include "shell/BitmapButton.h"
#include "shell/ConversationPanes.h"
#include "shell/TabStrip.h"
#include "textview/TextViewWidget.h"

namespace {

QAccessibleInterface* createInterface(const QString&, QObject* object) {
    if (auto* strip = qobject_cast<TabStrip*>(object)) return new TabStripAccessible(strip);
    if (auto* view = qobject_cast<TextViewWidget*>(object)) return new TextViewAccessible(view);
    if (auto* button = qobject_cast<BitmapButton*>(object)) {
        auto* panes = qobject_cast<ConversationPanes*>(button->parentWidget());
        // Only the bitmap button that its parent panes use as their splitter gets an interface
        // here; any other bitmap button falls through.
        if (panes && panes->splitter() == button) return new SplitterAccessible(button, panes);
    }
    // Null lets Qt fall back to its own interfaces.
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(createInterface);
}

void announceTabActivity(TabStrip& strip, int index) {
    // Checked first because querying the interface would create it.
    if (!QAccessible::isActive()) return;
    if (auto* tabs =
            dynamic_cast<TabStripAccessible*>(QAccessible::queryAccessibleInterface(&strip)))
        tabs->announceActivity(index);
}

void announceTabChanges(TabStrip& strip) {
    if (!QAccessible::isActive()) return;
    if (auto* tabs =
            dynamic_cast<TabStripAccessible*>(QAccessible::queryAccessibleInterface(&strip)))
        tabs->announceChanges();
}

void announceAppendedLines(TextViewWidget& view) {
    if (!QAccessible::isActive()) return;
    if (auto* text =
            dynamic_cast<TextViewAccessible*>(QAccessible::queryAccessibleInterface(&view)))
        text->scheduleAnnouncement();
}
