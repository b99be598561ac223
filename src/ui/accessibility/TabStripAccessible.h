#pragma once
// The tab strip to assistive technology: a page tab list with one page tab per conversation,
// named by its caption, the current one selected; pressing a tab selects it. A tab's
// description names its network (once there are two), its activity and its mute.
//
// A page tab stands for its conversation, not for a place in the row: closing a tab destroys
// that tab's object and the tabs right of it keep theirs.
#include <QAccessibleWidget>
#include <vector>

struct Conversation;
class TabStrip;

class TabStripAccessible : public QAccessibleWidget {
  public:
    explicit TabStripAccessible(TabStrip* strip);
    ~TabStripAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Sends what changed since the last call: tabs destroyed, tabs created, the selection
    // moved to another tab.
    void announceChanges();
    // The activity of the tab at index changed: its description, which names it, changed.
    void announceActivity(int index);

  private:
    struct Tab {
        const Conversation* conversation; // compared only: it may be gone already
        QAccessible::Id id;
    };
    TabStrip* strip() const;
    std::vector<const Conversation*> conversations() const;
    const Conversation* current() const;
    // The page tab of a conversation, made on first use.
    QAccessibleInterface* tabOf(const Conversation* conversation) const;
    void announceSelection(const Conversation* conversation);

    mutable std::vector<Tab> tabs_;
    std::vector<const Conversation*> announced_; // the tabs as last reported
    const Conversation* announcedCurrent_ = nullptr;
};
