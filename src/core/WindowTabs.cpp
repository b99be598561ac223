/*
 * Shows several networks' conversations as one row of tabs. Each network's conversations take
 * consecutive positions in the order the networks were added, so a tab number is the sum of the
 * earlier networks' counts plus the index within its own network. One Relay per network observes
 * its conversation set and passes each event on with the index shifted to a tab position. At most
 * one network is shown at a time. Positions are worked out again on every call, so they follow
 * conversations as they come and go.
 */
#include "WindowTabs.h"

#include "Network.h"

#include <algorithm>

// Passes one network's conversation events on with row positions. Selection changes pass
// only while the network is the one shown: a network in the background keeps its own.
class WindowTabs::Relay : public ConversationObserver {
  public:
    // Subscribes in the constructor and unsubscribes in the destructor, so erasing a relay from
    // relays_ also stops its events.
    Relay(WindowTabs& tabs, Network& network) : tabs_(tabs), network_(network) {
        network_.conversations.addObserver(this);
    }
    ~Relay() override { network_.conversations.removeObserver(this); }
    Network& network() const { return network_; }

    void conversationAdded(int index) override {
        pass(&ConversationObserver::conversationAdded, index);
    }
    void conversationRemoving(int index) override {
        pass(&ConversationObserver::conversationRemoving, index);
    }
    void conversationRemoved(int index) override {
        pass(&ConversationObserver::conversationRemoved, index);
    }
    void currentChanged(int index) override {
        // Showing the network before selecting in it lets this check pass the resulting event.
        if (tabs_.shown_ == &network_) pass(&ConversationObserver::currentChanged, index);
    }
    void activityChanged(int index) override {
        pass(&ConversationObserver::activityChanged, index);
    }
    void nickListChanged(int index) override {
        pass(&ConversationObserver::nickListChanged, index);
    }
    void joinedChanged(int index) override { pass(&ConversationObserver::joinedChanged, index); }
    void lineAppended(int index) override { pass(&ConversationObserver::lineAppended, index); }
    void readMarkerChanged(int index) override {
        pass(&ConversationObserver::readMarkerChanged, index);
    }
    void topicChanged(int index) override { pass(&ConversationObserver::topicChanged, index); }

  private:
    void pass(void (ConversationObserver::*event)(int), int index) {
        // The offset is taken when the event happens: with networks A (3 tabs) and B, B's index 1
        // becomes tab 4.
        tabs_.notify(event, tabs_.firstTabOf(network_) + index);
    }
    WindowTabs& tabs_;
    Network& network_;
};

WindowTabs::WindowTabs() = default;
WindowTabs::~WindowTabs() = default;

void WindowTabs::addNetwork(Network& network) {
    // Adding a network twice does nothing.
    if (contains(&network)) return;
    const int first = count();
    networks_.push_back(&network);
    relays_.push_back(std::make_unique<Relay>(*this, network));
    // Every added network starts hidden; the show call below marks only the first one shown.
    network.conversations.setShown(false);
    // The new tabs go after all existing ones, at positions first to first+count-1, and observers
    // hear of each as if it had just been added.
    for (int i = 0; i < network.conversations.count(); ++i)
        notify(&ConversationObserver::conversationAdded, first + i);
    if (!shown_) show(&network);
}

void WindowTabs::removeNetwork(Network& network) {
    const auto at = std::find(networks_.begin(), networks_.end(), &network);
    if (at == networks_.end()) return;
    const size_t position = size_t(at - networks_.begin());
    const int first = firstTabOf(network);
    const int tabs = network.conversations.count();
    // Observers cut loose from each tab while it is still in the row, then hear it is gone.
    for (int i = tabs - 1; i >= 0; --i)
        notify(&ConversationObserver::conversationRemoving, first + i);
    networks_.erase(at);
    // Destroying the relay removes it from the network's conversation set, so no further events
    // come from it.
    relays_.erase(relays_.begin() + qsizetype(position));
    for (int i = tabs - 1; i >= 0; --i)
        notify(&ConversationObserver::conversationRemoved, first + i);
    // Removing a background network leaves the shown one and its selection as they are.
    if (shown_ != &network) return;
    shown_ = nullptr;
    if (networks_.empty()) return;
    // The network before the removed one is shown, or the new first one when the removed network
    // was first, and its first tab is selected.
    Network* next = networks_[position > 0 ? position - 1 : 0];
    show(next);
    next->conversations.setCurrentIndex(0);
}

bool WindowTabs::contains(const Network* network) const {
    return std::find(networks_.begin(), networks_.end(), network) != networks_.end();
}

int WindowTabs::count() const {
    int total = 0;
    for (const Network* network : networks_)
        total += network->conversations.count();
    return total;
}

int WindowTabs::firstTabOf(const Network& network) const {
    int first = 0;
    for (const Network* each : networks_) {
        if (each == &network) return first;
        first += each->conversations.count();
    }
    // -1 when the network is not in the row.
    return -1;
}

TabPlace WindowTabs::placeOf(int tab) const {
    if (tab < 0) return {};
    for (Network* network : networks_) {
        const int tabs = network->conversations.count();
        // Subtracts each network's count until the tab falls inside one: with counts 3 and 2, tab
        // 4 gives the second network, index 1; a tab past the end gives an empty place.
        if (tab < tabs) return {network, tab};
        tab -= tabs;
    }
    return {};
}

int WindowTabs::tabOf(const Network& network, int index) const {
    const int first = firstTabOf(network);
    // -1 for a network not in the row or an index outside its conversations.
    if (first < 0 || index < 0 || index >= network.conversations.count()) return -1;
    return first + index;
}

Conversation* WindowTabs::conversationAt(int tab) const {
    const TabPlace place = placeOf(tab);
    return place.network ? place.network->conversations.conversationAt(place.index) : nullptr;
}

int WindowTabs::currentIndex() const {
    return shown_ ? tabOf(*shown_, shown_->conversations.currentIndex()) : -1;
}

void WindowTabs::show(Network* network) {
    if (shown_ == network) return;
    if (shown_) {
        // The current conversation is left before its set is marked hidden.
        shown_->conversations.leaveConversation(shown_->conversations.currentIndex());
        shown_->conversations.setShown(false);
    }
    shown_ = network;
    if (shown_) shown_->conversations.setShown(true);
}

void WindowTabs::setCurrentIndex(int tab) {
    const TabPlace place = placeOf(tab);
    if (!place.network) return;
    show(place.network);
    place.network->conversations.setCurrentIndex(place.index);
}

int WindowTabs::nextActiveTab() const {
    const int tabs = count();
    const int current = currentIndex();
    // With no shown network there is no current tab, and so no next one.
    if (current < 0) return -1;
    int found = -1;
    Activity highest = Activity::None;
    // From the tab after the selected one round to it: the first of the highest level wins.
    for (int step = 1; step < tabs; ++step) {
        const int tab = (current + step) % tabs;
        const Activity level = conversationAt(tab)->activity;
        if (level > highest) {
            highest = level;
            found = tab;
        }
    }
    return found;
}

void WindowTabs::leaveShownConversation() {
    if (shown_) shown_->conversations.leaveConversation(shown_->conversations.currentIndex());
}

QString WindowTabs::captionAt(int tab) const {
    const TabPlace place = placeOf(tab);
    if (!place.network) return {};
    // A network's first tab shows the network's visible name only when the row holds several
    // networks and the name is known.
    if (place.index == 0 && networks_.size() > 1 && !place.network->name.isEmpty())
        return visibleName(place.network->name);
    return place.network->conversations.nameAt(place.index);
}

QString WindowTabs::networkNameAt(int tab) const {
    const TabPlace place = placeOf(tab);
    return place.network ? visibleName(place.network->name) : QString();
}

void WindowTabs::addObserver(ConversationObserver* observer) {
    // Null and duplicate observers are ignored, so each observer hears an event once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void WindowTabs::removeObserver(ConversationObserver* observer) {
    std::erase(observers_, observer);
}

void WindowTabs::notify(void (ConversationObserver::*event)(int), int tab) {
    // Looping over a copy lets an observer remove itself, or another, while being told.
    const std::vector<ConversationObserver*> observers = observers_; // one may leave while told
    for (ConversationObserver* observer : observers)
        (observer->*event)(tab);
}
