#pragma once
// The tabs of every network the window shows, in one row: each network's tabs together, the
// networks in the order they were opened. A tab of the row is a place: a network and the
// index of one of its conversations. Observers hear of changes with row positions, as they
// would from a single ConversationSet; with one network the row position and the network's
// index are the same.
#include "conversations/ConversationSet.h"
#include "servers/ServerList.h"

#include <QString>
#include <memory>
#include <vector>

struct Network;

struct TabPlace {
    Network* network = nullptr; // null: no such tab
    int index = -1;             // in the network's conversations
};

class WindowTabs {
  public:
    WindowTabs();
    ~WindowTabs();
    WindowTabs(const WindowTabs&) = delete;
    WindowTabs& operator=(const WindowTabs&) = delete;

    // Puts a network's tabs at the end of the row. The first network added is shown.
    void addNetwork(Network& network);
    // Takes a network's tabs out of the row. When it was shown, the status tab of the
    // network before it (else after it) is selected.
    void removeNetwork(Network& network);
    const std::vector<Network*>& networks() const { return networks_; }
    bool contains(const Network* network) const;

    int count() const;
    TabPlace placeOf(int tab) const;
    // The row position of a network's conversation; -1 when it has no such tab.
    int tabOf(const Network& network, int index) const;
    Conversation* conversationAt(int tab) const;

    // The network of the selected tab, whose keys, menus and commands act on it.
    Network* shownNetwork() const { return shown_; }
    int currentIndex() const;
    // Selects a tab, as a click on it does; other networks keep the tab they had selected,
    // to show again when one of theirs is chosen.
    void setCurrentIndex(int tab);

    // The tab of the highest activity, the first such after the selected one (round the row);
    // -1 when no other tab has any.
    int nextActiveTab() const;
    // The window was left: the selected tab's read marker goes below its lines.
    void leaveShownConversation();

    // A tab's caption: the conversation's name; a status tab is named after its network once
    // two networks are in the row.
    QString captionAt(int tab) const;
    // The name of the tab's network; empty when it has none yet.
    QString networkNameAt(int tab) const;

    void addObserver(ConversationObserver* observer);
    void removeObserver(ConversationObserver* observer);

  private:
    class Relay;
    int firstTabOf(const Network& network) const;
    void show(Network* network);
    void notify(void (ConversationObserver::*event)(int), int tab);

    std::vector<Network*> networks_;
    std::vector<std::unique_ptr<Relay>> relays_; // one a network, same order
    std::vector<ConversationObserver*> observers_;
    Network* shown_ = nullptr;
};
