#pragma once
// Every direct transfer and chat of the program, whichever network it came from: the DCC
// requests that arrive in CTCP messages, the questions they raise, and the user's answers.
// An offer is never taken on its own unless its sender matches the auto-accept list.
#include "DccChat.h"
#include "DccTransfer.h"
#include "DownloadFolder.h"

#include <QString>
#include <memory>
#include <vector>

struct Environment;
class Settings;
struct Network;

// The window's side: asks the user about offers and shows the transfers.
class TransferObserver {
  public:
    virtual ~TransferObserver() = default;
    // A file was offered and waits for the user's answer.
    virtual void fileOffered(int transferId) { Q_UNUSED(transferId); }
    // A chat was offered and waits for the user's answer.
    virtual void chatOffered(int chatId) { Q_UNUSED(chatId); }
    virtual void transferAdded(int transferId) { Q_UNUSED(transferId); }
    virtual void transferChanged(int transferId) { Q_UNUSED(transferId); }
    // The user asked for the transfers window (/dcc list).
    virtual void transfersWanted() {}
};

// What the settings say about direct transfers, with the defaults of absent settings.
struct DccSettings {
    QString downloadFolder;  // "dcc_folder"; empty: the desktop's download folder
    qint64 maxSizeBytes = 0; // "dcc_maxsize" in MiB; 0: no limit
    QString autoAccept;      // "dcc_autoaccept": masks, space-separated
    QString ownAddress;      // "dcc_ownaddress"; empty: the IRC connection's local address
    QString ports;           // "dcc_ports": "5000-5010"; empty: any
    bool passive = false;    // "dcc_passive": offers ask the peer to listen
    int stallSeconds = 60;   // "dcc_stall"
};
DccSettings readDccSettings(const Settings& settings);
void writeDccSettings(Settings& settings, const DccSettings& values);

class Transfers {
  public:
    explicit Transfers(Environment& env) : env_(env) {}
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    // Short limits for tests; 0: the settings' (stall) and five minutes (waiting).
    int stallLimitMs = 0;
    int waitLimitMs = 0;

    void addObserver(TransferObserver* observer);
    void removeObserver(TransferObserver* observer);

    // A CTCP "DCC ..." request from sender (nick!user@host), its text after "DCC ".
    void handleRequest(Network& network, const QString& sender, QStringView text);
    // /dcc send: offers the file; the transfer's id, or -1 (the reason shown).
    int sendFile(Network& network, const QString& nick, const QString& path);
    // /dcc chat: offers a chat and opens its tab.
    int offerChat(Network& network, const QString& nick);

    // The user's answers to a file offered: into the download folder (a new file), into a
    // chosen folder and name, or going on with the partial file already there.
    bool accept(int id);
    bool acceptAs(int id, const QString& folder, const QString& name);
    bool resume(int id);
    // /dcc get: accepts the newest file offered by the nick; false (said) when there is none.
    bool acceptLatestFrom(Network& network, const QString& nick);
    void decline(int id);
    void cancel(int id);
    // The user's answers to a chat offered.
    void acceptChat(int id);
    void declineChat(int id);
    // A line (or, with action, a /me) typed in a "=nick" tab: sent over the chat, never
    // through the server; false (said in the tab) when the tab's chat is not open.
    bool sendChatLine(Network& network, const QString& conversation, const QString& line,
                      bool action = false);
    // Removes the finished transfers from the list.
    void clearFinished();
    void showList();

    DccTransfer* transfer(int id) const;
    DccChat* chat(int id) const;
    const std::vector<std::unique_ptr<DccTransfer>>& all() const { return transfers_; }
    // The size of a file of the offered name already in the download folder (-1: none):
    // a smaller one can be resumed.
    qint64 partialFileSize(int id) const;
    QString downloadFolder() const;
    // A network is going away: its transfers go on without a place to tell about them.
    void forgetNetwork(Network* network);

  private:
    void offerReceived(Network& network, const QString& sender, DccRequest request);
    void chatReceived(Network& network, const QString& sender, DccRequest request);
    void resumeAsked(Network& network, const QString& nick, const DccRequest& request);
    void resumeAnswered(const QString& nick, const DccRequest& request);
    // Whether an offer may connect to its address; the reason when not.
    QString addressRefusal(const DccRequest& request, const QString& senderHost) const;
    bool autoAccepts(const Network& network, const QString& sender) const;
    bool startReceive(DccTransfer& transfer, const DownloadFile& file);
    DccTransfer& addTransfer(DccTransfer::Direction direction, Network& network,
                             const QString& nick);
    DccChat& addChat(Network& network, const QString& nick);
    void prepare(DccTransfer& transfer, Network& network);
    DccAddress ownAddress(Network& network) const;
    QString newToken();
    void transferChanged(DccTransfer& transfer);
    void chatChanged(DccChat& chat, const QString& status);
    void chatLine(DccChat& chat, const QString& line);
    DccChat* openChatOf(const Network& network, const QString& nick) const;

    Environment& env_;
    std::vector<std::unique_ptr<DccTransfer>> transfers_;
    std::vector<std::unique_ptr<DccChat>> chats_;
    std::vector<TransferObserver*> observers_;
    int nextId_ = 1;
    int nextToken_ = 1;
};

// A line about a transfer or chat in the nick's conversation when it is open, else in the
// selected one.
void showDccLine(Network& network, const QString& nick, const QString& text);
