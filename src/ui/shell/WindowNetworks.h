#pragma once
// The networks of the window, each with its connection, in the order they were opened. The
// first is the one the window was made with (File > Connect); File > Connect to opens the
// others, which this owns. Their tabs make up one row (WindowTabs).
#include "NetworkHost.h"
#include "WindowTabs.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct Environment;
struct Network;
class AttentionWatcher;
class Connection;

class WindowNetworks : public QObject {
    Q_OBJECT
  public:
    // What each network asks of the window beyond its connection's timers.
    struct WindowServices {
        std::function<void()> offerUserOptions;
        // Sets up a network's conversations for the window (text measurer) when it is added.
        std::function<void(Network&)> prepare;
    };

    // window: the window notifications are about, which owns this.
    WindowNetworks(Network& first, Connection& firstConnection, WindowServices services,
                   QWidget* window);
    ~WindowNetworks() override;

    WindowTabs& tabs() { return tabs_; }
    const WindowTabs& tabs() const { return tabs_; }
    Network& first() const;
    // The network of the selected tab.
    Network& shown() const;
    Connection& connectionOf(const Network& network) const;
    AttentionWatcher* attentionOf(const Network& network) const;
    // The round trip of the network's last lag check in milliseconds; -1 when unknown.
    qint64 lagOf(const Network& network) const;
    // The window's network already going by this server-list name, or null.
    Network* networkNamed(const QString& name) const;

    // File > Connect to: the network of the server list named so. One already in the window
    // is connected when it is not (and shown); otherwise the first network takes it when it
    // has never connected, or a new one is added, and connects.
    Network& connectTo(const QString& name);
    // Closes a network the user no longer wants (its status tab's cross): QUIT when it is
    // connected, then its tabs go. The first network stays.
    void close(Network& network);
    // Exit: every network sends its QUIT and closes.
    void closeAll();
    // The links may have died without a word (after a sleep): each checks its own.
    void checkLinksNow();

  signals:
    // A network's Connect/Disconnect caption or its lag changed.
    void connectionChanged(Network* network);
    // A notification of a network's conversation was clicked.
    void conversationChosen(Network* network, const QString& conversation);
    // A line for the user arrived on a network while the window was in the background.
    void lineWaiting();

  private:
    class Member;
    static constexpr int IdleCheckMs = 100;
    Member* memberOf(const Network& network) const;
    void deleteWhenIdle(std::shared_ptr<Member> leaving);
    Member& add(Network& network, Connection& connection, std::unique_ptr<Network> ownedNetwork,
                std::unique_ptr<Connection> ownedConnection);

    Environment& env_;
    WindowServices services_;
    QWidget* window_;
    WindowTabs tabs_;
    std::vector<std::unique_ptr<Member>> members_;
};
