/*
 * Exposes the strip's conversations as page tabs with no widget of their own: tabOf makes each on
 * first use, registers it with QAccessible and keeps its id in tabs_, keyed by conversation
 * pointer. A tab looks up its place in the strip on every call, so it follows its conversation as
 * tabs to its left close, and reports itself invalid once the conversation is gone.
 * announceChanges compares the strip with the list last reported and sends destruction, creation
 * and selection events in that order.
 */
#include "accessibility/TabStripAccessible.h"

#include "WindowTabs.h"
#include "shell/TabStrip.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>

namespace {

// What a tab's activity is called in its description.
QString activityText(Activity activity) {
    // None gives an empty text, which text() then leaves out of the description.
    switch (activity) {
    case Activity::Events:
        return QCoreApplication::translate("TabStripAccessible", "new events");
    case Activity::Messages:
        return QCoreApplication::translate("TabStripAccessible", "new messages");
    case Activity::Highlight:
        return QCoreApplication::translate("TabStripAccessible", "highlighted");
    case Activity::None:
        break;
    }
    return {};
}

// One conversation's tab: it has no widget of its own, the strip paints it.
class ConversationTab : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ConversationTab(TabStrip* strip, const Conversation* conversation)
        : strip_(strip), conversation_(conversation) {}

    const Conversation* conversation() const { return conversation_; }

    // The tab's place in the row; -1 once its conversation is gone.
    int index() const {
        // strip_ is a QPointer, so this is -1 as well once the strip is destroyed.
        if (!strip_) return -1;
        const WindowTabs& set = strip_->conversations();
        // Searched by pointer on each call rather than stored, so the index stays right after
        // other tabs close.
        for (int i = 0; i < set.count(); ++i) {
            if (set.conversationAt(i) == conversation_) return i;
        }
        return -1;
    }

    // Valid as long as the strip: a closed tab still answers while its removal is reported.
    bool isValid() const override { return !strip_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip_ ? strip_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        // Qt hands back the same strip interface each time, which indexOfChild relies on when it
        // compares a tab's parent with itself.
        return QAccessible::queryAccessibleInterface(strip_.data());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    // Named by its caption.
    QString text(QAccessible::Text type) const override {
        const int i = index();
        // Nothing is read through conversation_ itself: the conversation is taken from the strip
        // at the index found, and a gone tab answers empty texts.
        const Conversation* shown = i < 0 ? nullptr : strip_->conversations().conversationAt(i);
        if (!shown) return {};
        if (type == QAccessible::Name) return strip_->conversations().captionAt(i);
        if (type != QAccessible::Description) return {};
        // The tab's network once there are two to tell apart; a channel tab kept after a kick
        // or a lost link says so.
        QStringList description;
        if (strip_->conversations().networks().size() > 1)
            description << strip_->conversations().networkNameAt(i);
        if (shown->nickList && !shown->joined)
            description << QCoreApplication::translate("TabStripAccessible", "not joined");
        const QString activity = activityText(shown->activity);
        if (!activity.isEmpty()) description << activity;
        if (shown->muted) description << QCoreApplication::translate("TabStripAccessible", "muted");
        // Parts join with commas: a muted tab with new messages, when there are two networks,
        // reads as its network name, then new messages, then muted.
        return description.join(QStringLiteral(", "));
    }
    // The caption is the conversation's name: nothing to set.
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::State state() const override {
        QAccessible::State state;
        const int i = index();
        // A tab whose conversation is gone reports only that it is invalid.
        if (i < 0) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = i == strip_->conversations().currentIndex();
        // For offscreen, the strip hit-tests the centre of the tab's rectangle: if it answers
        // another index, or none, the tab is not where it could be seen.
        state.invisible = !strip_->isVisible();
        // Scrolled out of the row, or hidden under the arrows.
        state.offscreen = state.invisible || strip_->tabAt(strip_->tabRect(i).center()) != i;
        return state;
    }

    QRect rect() const override {
        const int i = index();
        if (i < 0) return {};
        const QRect tab = strip_->tabRect(i);
        // Qt expects screen coordinates, so the strip-local rectangle is moved to global ones.
        return {strip_->mapToGlobal(tab.topLeft()), tab.size()};
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // Every tab but the status tab can also be closed, as its cross closes it.
    QStringList actionNames() const override {
        // Index 0 is the status tab; a gone tab (index -1) is offered pressing only, which
        // doAction then ignores.
        if (index() > 0) return {pressAction(), closeAction()};
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        const int i = index();
        // Each action checks the index again, since the tab may have closed after its names were
        // read.
        if (action == pressAction() && i >= 0) strip_->selectTab(i);
        if (action == closeAction() && i > 0) strip_->requestClose(i);
    }
    static QString closeAction() {
        return QCoreApplication::translate("TabStripAccessible", "Close tab");
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<TabStrip> strip_;
    const Conversation* conversation_;
};

} // namespace

// The state at construction counts as already reported, so the first announceChanges sends only
// what changed after the interface was made.
TabStripAccessible::TabStripAccessible(TabStrip* strip)
    : QAccessibleWidget(strip, QAccessible::PageTabList,
                        QCoreApplication::translate("TabStripAccessible", "Conversations")),
      announced_(conversations()), announcedCurrent_(current()) {}

TabStripAccessible::~TabStripAccessible() {
    // Each registered tab is unregistered, which deletes its ConversationTab.
    for (const Tab& tab : tabs_)
        QAccessible::deleteAccessibleInterface(tab.id);
}

TabStrip* TabStripAccessible::strip() const {
    return static_cast<TabStrip*>(widget());
}

std::vector<const Conversation*> TabStripAccessible::conversations() const {
    const WindowTabs& set = strip()->conversations();
    std::vector<const Conversation*> all;
    all.reserve(size_t(set.count()));
    for (int i = 0; i < set.count(); ++i)
        all.push_back(set.conversationAt(i));
    return all;
}

const Conversation* TabStripAccessible::current() const {
    const WindowTabs& set = strip()->conversations();
    return set.conversationAt(set.currentIndex());
}

// A linear search by conversation pointer; on a miss the new tab is registered with Qt and its id
// recorded in tabs_, which is mutable because child() is const.
QAccessibleInterface* TabStripAccessible::tabOf(const Conversation* conversation) const {
    for (const Tab& tab : tabs_) {
        if (tab.conversation == conversation) return QAccessible::accessibleInterface(tab.id);
    }
    auto* tab = new ConversationTab(strip(), conversation);
    tabs_.push_back({conversation, QAccessible::registerAccessibleInterface(tab)});
    return tab;
}

int TabStripAccessible::childCount() const {
    return strip()->conversations().count();
}

QAccessibleInterface* TabStripAccessible::child(int index) const {
    const Conversation* conversation = strip()->conversations().conversationAt(index);
    return conversation ? tabOf(conversation) : nullptr;
}

int TabStripAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // The cast rejects interfaces that are not page tabs, and the parent test rejects page tabs of
    // another strip.
    const auto* tab = dynamic_cast<const ConversationTab*>(child);
    return tab && tab->parent() == this ? tab->index() : -1;
}

QAccessibleInterface* TabStripAccessible::childAt(int x, int y) const {
    // Qt passes screen coordinates while tabAt takes strip-local ones; a negative answer means no
    // tab is there.
    const int index = strip()->tabAt(strip()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
}

void TabStripAccessible::announceSelection(const Conversation* conversation) {
    // Sent for the tab losing the selection and for the one gaining it, so each reports its new
    // selected state.
    QAccessibleEvent event(tabOf(conversation), QAccessible::Selection);
    QAccessible::updateAccessibility(&event);
}

void TabStripAccessible::announceActivity(int index) {
    const Conversation* conversation = strip()->conversations().conversationAt(index);
    if (!conversation) return;
    QAccessibleEvent event(tabOf(conversation), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TabStripAccessible::announceChanges() {
    const std::vector<const Conversation*> now = conversations();
    const auto present = [&now](const Conversation* conversation) {
        return std::find(now.begin(), now.end(), conversation) != now.end();
    };
    // Closed tabs first, while their objects still answer. A tab whose object was never made
    // was never seen, and goes without a word.
    for (auto tab = tabs_.begin(); tab != tabs_.end();) {
        if (present(tab->conversation)) {
            ++tab;
            continue;
        }
        // The event goes out before the interface is deleted; by then its state reads invalid,
        // since its conversation is no longer in the strip.
        QAccessibleEvent gone(QAccessible::accessibleInterface(tab->id),
                              QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(tab->id);
        tab = tabs_.erase(tab);
    }
    for (const Conversation* conversation : now) {
        // Only conversations absent from the last report count as created; tabOf makes their
        // object if need be.
        if (std::find(announced_.begin(), announced_.end(), conversation) != announced_.end())
            continue;
        QAccessibleEvent created(tabOf(conversation), QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
    announced_ = now;

    const Conversation* selected = current();
    if (selected == announcedCurrent_) return;
    // The old selection is announced only while its conversation is still in the strip, so tabOf
    // never makes a fresh object for a gone one.
    if (present(announcedCurrent_)) announceSelection(announcedCurrent_);
    if (selected) announceSelection(selected);
    announcedCurrent_ = selected;
}
