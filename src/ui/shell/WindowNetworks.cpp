/*
 * Keeps the networks one window shows, each wrapped in a Member that serves as the network's host
 * and holds its connection, attention watcher, channel list and last lag, and may own the network
 * and the connection. add wires a member's signals to the window's own and puts the network in the
 * tab row. connectTo reuses a network found by name, takes over a never-used first network, or
 * makes a new network and connection. close sends exit, removes the tab and frees the member once
 * its connection is not busy. The first member is never removed before destruction, so first() and
 * the fallbacks always have one.
 */
#include "shell/WindowNetworks.h"

#include "Network.h"
#include "commands/NotifyList.h"
#include "connection/Connection.h"
#include "conversations/OutputPipeline.h"
#include "listing/ChannelListWindow.h"
#include "shell/AttentionWatcher.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

// One network of the window: its connection (made here unless it is the first), its
// notifications, its last lag, and the window's services it asks for as its host.
class WindowNetworks::Member : public NetworkHost {
  public:
    // The network refers back to this member as its host for as long as the member lives.
    Member(WindowNetworks& owner, Network& network, Connection& connection,
           std::unique_ptr<Network> ownedNetwork, std::unique_ptr<Connection> ownedConnection)
        : owner_(owner), network(network), connection(connection),
          ownedNetwork_(std::move(ownedNetwork)), ownedConnection_(std::move(ownedConnection)) {
        network.host = this;
    }
    ~Member() override {
        delete attention;   // it watches the network's conversations
        delete channelList; // and this its channel listing
        // The host is cleared only while it still points here, so a host set later is kept.
        if (network.host == this) network.host = nullptr;
    }
    void requestBanListTimer() override { connection.startBanListTimer(); }
    void offerUserOptions() override {
        if (owner_.services_.offerUserOptions) owner_.services_.offerUserOptions();
    }
    void requestNickPrompt() override { connection.promptNewNickSoon(); }
    void showChannelList() override {
        // The QPointer turns null once the listing window is destroyed, and the next call builds a
        // new one.
        if (!channelList) channelList = new ChannelListWindow(network, owner_.window_);
        channelList->show();
        channelList->raise();
        channelList->activateWindow();
    }

    WindowNetworks& owner_;
    Network& network;
    Connection& connection;
    AttentionWatcher* attention = nullptr;
    QPointer<ChannelListWindow> channelList; // made when first shown
    // -1 until a lag is measured; lagOf returns the same for an unknown network.
    qint64 lagMs = -1;

  private:
    // Destroyed in reverse: the connection before the network it serves.
    std::unique_ptr<Network> ownedNetwork_;
    std::unique_ptr<Connection> ownedConnection_;
};

WindowNetworks::WindowNetworks(Network& first, Connection& firstConnection, WindowServices services,
                               QWidget* window)
    : QObject(window), env_(first.env), services_(std::move(services)), window_(window) {
    // The first network and its connection belong to the caller, so nothing is owned.
    add(first, firstConnection, nullptr, nullptr);
}

WindowNetworks::~WindowNetworks() {
    // Each network leaves the row before it goes.
    while (!members_.empty()) {
        // Removed from the back, so the first network leaves last.
        tabs_.removeNetwork(members_.back()->network);
        members_.pop_back();
    }
}

WindowNetworks::Member& WindowNetworks::add(Network& network, Connection& connection,
                                            std::unique_ptr<Network> ownedNetwork,
                                            std::unique_ptr<Connection> ownedConnection) {
    members_.push_back(std::make_unique<Member>(*this, network, connection, std::move(ownedNetwork),
                                                std::move(ownedConnection)));
    Member& member = *members_.back();
    if (services_.prepare) services_.prepare(network);
    member.attention = new AttentionWatcher(network, window_);
    // The lambdas keep the network's address and look its member up again, so a lag reported after
    // close finds no member and is not stored.
    Network* const which = &network;
    connect(member.attention, &AttentionWatcher::lineWaiting, this, &WindowNetworks::lineWaiting);
    connect(member.attention, &AttentionWatcher::conversationChosen, this,
            [this, which](const QString& name) { emit conversationChosen(which, name); });
    connect(&connection, &Connection::menuCaptionChanged, this,
            [this, which] { emit connectionChanged(which); });
    connect(&connection, &Connection::lagChanged, this, [this, which](qint64 ms) {
        if (Member* changed = memberOf(*which)) changed->lagMs = ms;
        emit connectionChanged(which);
    });
    // The tab is added last, once the watcher and the connections are wired.
    tabs_.addNetwork(network);
    return member;
}

WindowNetworks::Member* WindowNetworks::memberOf(const Network& network) const {
    for (const auto& member : members_)
        if (&member->network == &network) return member.get();
    return nullptr;
}

Network& WindowNetworks::first() const {
    return members_.front()->network;
}

Network& WindowNetworks::shown() const {
    Network* shown = tabs_.shownNetwork();
    // With no network shown, the first stands in.
    return shown ? *shown : first();
}

Connection& WindowNetworks::connectionOf(const Network& network) const {
    Member* member = memberOf(network);
    // A network with no member falls back to the first member's connection.
    return member ? member->connection : members_.front()->connection;
}

AttentionWatcher* WindowNetworks::attentionOf(const Network& network) const {
    Member* member = memberOf(network);
    return member ? member->attention : nullptr;
}

qint64 WindowNetworks::lagOf(const Network& network) const {
    Member* member = memberOf(network);
    return member ? member->lagMs : -1;
}

Network* WindowNetworks::networkNamed(const QString& name) const {
    for (const auto& member : members_) {
        const Network& network = member->network;
        // The server-given name counts, else the chosen one; matching ignores case and an empty
        // name never matches.
        const QString& known = network.name.isEmpty() ? network.chosenNetwork : network.name;
        if (!name.isEmpty() && known.compare(name, Qt::CaseInsensitive) == 0)
            return &member->network;
    }
    return nullptr;
}

Network& WindowNetworks::connectTo(const QString& name) {
    // An existing network is brought to the front; if it is linked or waiting to reconnect, an
    // info line says so, otherwise it connects again.
    if (Network* existing = networkNamed(name)) {
        Connection& connection = connectionOf(*existing);
        tabs_.setCurrentIndex(tabs_.tabOf(*existing, 0));
        if (existing->link() != LinkState::Disconnected || connection.isWaitingToReconnect())
            showLine(*existing, QString(),
                     QCoreApplication::translate("SignOn", "*** Already connected to %1")
                         .arg(visibleName(name)),
                     inClass(ClassInfo));
        else
            connection.connectCommand();
        return *existing;
    }
    // The first network, never connected yet, takes the first network chosen.
    Network& unused = first();
    // Only a first network with no name, no chosen network, no link and no pending reconnect is
    // taken over.
    if (unused.name.isEmpty() && unused.chosenNetwork.isEmpty() &&
        unused.link() == LinkState::Disconnected && !connectionOf(unused).isWaitingToReconnect()) {
        unused.chosenNetwork = name;
        unused.name = name;
        tabs_.setCurrentIndex(tabs_.tabOf(unused, 0));
        connectionOf(unused).connectCommand();
        return unused;
    }
    // A new network and connection, owned by their member.
    auto network = std::make_unique<Network>(env_);
    network->chosenNetwork = name;
    network->name = name;
    auto connection = std::make_unique<Connection>(*network);
    Network& added = *network;
    Connection& opened = *connection;
    add(added, opened, std::move(network), std::move(connection));
    // The notify list is loaded once the network is in the row.
    loadNotifyList(added);
    tabs_.setCurrentIndex(tabs_.tabOf(added, 0));
    opened.connectCommand();
    return added;
}

void WindowNetworks::close(Network& network) {
    // The first network is never closed, so members_ never empties.
    if (&network == &first()) return;
    const auto at = std::find_if(members_.begin(), members_.end(),
                                 [&](const auto& member) { return &member->network == &network; });
    if (at == members_.end()) return;
    (*at)->connection.exitCommand();
    tabs_.removeNetwork(network);
    // The member moves from its unique_ptr into a shared_ptr that the timer lambdas copy; erasing
    // then drops the emptied slot.
    std::shared_ptr<Member> leaving(at->release());
    members_.erase(at);
    deleteWhenIdle(leaving);
}

// A connection whose call is under way further down the stack (a connect, a prompt) is
// deleted once that call has returned.
void WindowNetworks::deleteWhenIdle(std::shared_ptr<Member> leaving) {
    // Checks again every IdleCheckMs while the connection is busy; once it is not, no new timer is
    // set, and dropping the last lambda copy deletes the member.
    QTimer::singleShot(IdleCheckMs, this, [this, leaving] {
        if (leaving->connection.isBusy()) deleteWhenIdle(leaving);
    });
}

void WindowNetworks::closeAll() {
    // Each connection is told to exit, but every member stays in the list.
    for (const auto& member : members_)
        member->connection.exitCommand();
}

void WindowNetworks::checkLinksNow() {
    for (const auto& member : members_)
        member->connection.checkLinkNow();
}
