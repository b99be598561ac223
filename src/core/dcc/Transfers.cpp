/*
 * Turns each incoming DCC request into a file transfer, a chat or a refusal shown to the user, and
 * carries the user's answers to them. handleRequest parses a request and passes it on by kind. An
 * offer first looks for a waiting passive offer of ours with the same token; otherwise it is
 * checked against the address rules, the size limit and the count of open offers before a
 * DccTransfer or DccChat is added. Each new one gets its address, ports, time limits and callbacks
 * here, and those callbacks lead back into transferChanged, chatChanged and chatLine. Settings are
 * read again at each use, and transfers and chats draw ids from one shared counter.
 */
#include "Transfers.h"

#include "Network.h"
#include "commands/InputLine.h"
#include "conversations/OutputPipeline.h"
#include "masks/IgnoreMasks.h"
#include "masks/WildcardMask.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

// Only file transfers in the Offered state are counted, on all networks together; chat offers have
// no such limit.
constexpr int MaxOpenOffers = 10; // offers beyond this wait for no question: refused
// 300000 ms is 300 seconds; it applies to transfers and chats alike unless waitLimitMs is set
// above 0.
constexpr int DefaultWaitLimitMs = 300000;
// The same cap is used both when reading and when writing every text setting here.
constexpr int MaxStringBytes = 2000;

// Case is folded by Qt's rules, not by the server's case mapping that autoAccepts uses.
bool sameNick(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "nick!user@host" gives "nick"; a sender without '!' is returned whole.
QString nickOf(const QString& sender) {
    return sender.section(QLatin1Char('!'), 0, 0);
}

// The sender's host is this computer: an offer naming the loopback address is then its own.
bool hostIsLocal(const QString& sender) {
    // Everything after the first '@'; without '@' the host is empty.
    const QString host = sender.section(QLatin1Char('@'), 1);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const DccAddress address = addressFromText(host);
    return address.isValid() && address.isLoopback();
}

QString readText(const Settings& settings, const char* name) {
    return settings.readAddedString(QString::fromLatin1(name), MaxStringBytes);
}

} // namespace

// Absent, zero or negative numbers keep the DccSettings defaults.
DccSettings readDccSettings(const Settings& settings) {
    DccSettings out;
    out.downloadFolder = readText(settings, "dcc_folder");
    const qint32 maxSize = settings.readNumber(QStringLiteral("dcc_maxsize"));
    // The qint64 cast comes before the multiplication: 2048 MiB is 2147483648 bytes, one past what
    // a 32-bit int holds. 5 gives 5242880.
    out.maxSizeBytes = maxSize > 0 ? qint64(maxSize) * 1024 * 1024 : 0;
    out.autoAccept = readText(settings, "dcc_autoaccept");
    out.ownAddress = readText(settings, "dcc_ownaddress");
    out.ports = readText(settings, "dcc_ports");
    // Only exactly 1 turns passive on; any other stored number leaves it off.
    out.passive = settings.readNumber(QStringLiteral("dcc_passive")) == 1;
    const qint32 stall = settings.readNumber(QStringLiteral("dcc_stall"));
    // A stored stall of 0 or less keeps the default of 60 seconds.
    if (stall > 0) out.stallSeconds = stall;
    return out;
}

void writeDccSettings(Settings& settings, const DccSettings& values) {
    // A value is stored once it differs from its default or was stored before, so that OK
    // without changes leaves a settings file that never had them as it was.
    const DccSettings defaults;
    auto store = [&settings](const char* name, const QVariant& value, const QVariant& byDefault) {
        const QString key = QString::fromLatin1(name);
        // Whether a value goes through writeString or writeNumber depends only on the QVariant's
        // type, so the int values below must stay ints.
        if (value == byDefault && !settings.hasValue(Settings::SettingsKey, key)) return;
        if (value.typeId() == QMetaType::QString)
            settings.writeString(key, value.toString(), MaxStringBytes);
        else
            settings.writeNumber(key, value.toInt());
    };
    store("dcc_folder", values.downloadFolder, defaults.downloadFolder);
    // Bytes go back to whole MiB by truncation. Values from readDccSettings are always whole MiB,
    // so reading and then writing stores the same number.
    store("dcc_maxsize", int(values.maxSizeBytes / (1024 * 1024)), 0);
    store("dcc_autoaccept", values.autoAccept, defaults.autoAccept);
    store("dcc_ownaddress", values.ownAddress, defaults.ownAddress);
    store("dcc_ports", values.ports, defaults.ports);
    // Stored as 1 or 0 to match readDccSettings, which turns passive on only for exactly 1.
    store("dcc_passive", values.passive ? 1 : 0, 0);
    store("dcc_stall", values.stallSeconds, defaults.stallSeconds);
}

void showDccLine(Network& network, const QString& nick, const QString& line) {
    const QString where =
        network.conversations.findConversation(nick) > 0 ? nick : currentConversation(network);
    showLine(network, where, line, inClass(ClassInfo));
}

// The list holds plain pointers and never deletes them; an observer must remove itself before it
// is destroyed.
void Transfers::addObserver(TransferObserver* observer) {
    observers_.push_back(observer);
}

// Removes every copy of the pointer, not just the first.
void Transfers::removeObserver(TransferObserver* observer) {
    std::erase(observers_, observer);
}

QString Transfers::downloadFolder() const {
    const QString folder = readDccSettings(env_.settings).downloadFolder;
    return folder.isEmpty() ? defaultDownloadFolder() : folder;
}

void Transfers::handleRequest(Network& network, const QString& sender, QStringView request) {
    const QString nick = nickOf(sender);
    DccParseResult parsed = parseDccRequest(request);
    // A request that does not parse is shown with the parser's reason and creates nothing.
    if (!parsed.request) {
        showDccLine(network, nick,
                    QCoreApplication::translate("Dcc", "DCC request from %1 refused: %2")
                        .arg(nick, parsed.error));
        return;
    }
    DccRequest& r = *parsed.request;
    switch (r.kind) {
    case DccKind::Send:
        offerReceived(network, sender, r);
        break;
    case DccKind::Chat:
        chatReceived(network, sender, r);
        break;
    case DccKind::Resume:
        resumeAsked(network, nick, r);
        break;
    case DccKind::Accept:
        // No network is passed: a resume answer is matched by nick and token or port only.
        resumeAnswered(nick, r);
        break;
    }
}

QString Transfers::addressRefusal(const DccRequest& request, const QString& sender) const {
    // A passive request is never refused here; its address is not checked.
    if (request.passive()) return {};
    // An unspecified address is refused before the loopback rule is reached.
    if (request.address.isUnspecified())
        return QCoreApplication::translate("Dcc", "the address %1 is not an address")
            .arg(request.address.toString());
    // A remote user naming this computer would have Kelpy connect to a program here on
    // their behalf; only a sender on this computer may.
    if (request.address.isLoopback() && !hostIsLocal(sender))
        return QCoreApplication::translate("Dcc",
                                           "it names this computer (%1), but %2 is not on it")
            .arg(request.address.toString(), nickOf(sender));
    return {};
}

bool Transfers::autoAccepts(const Network& network, const QString& sender) const {
    const QString list = readDccSettings(env_.settings).autoAccept;
    const QString address =
        sender.contains(QLatin1Char('!')) ? sender : sender + QStringLiteral("!@");
    // Masks are space-separated and widened by fullMask; an empty list accepts no one.
    for (const QString& mask : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (wildcardMatch(fullMask(mask), address, network.server.support.caseMapping)) return true;
    return false;
}

void Transfers::offerReceived(Network& network, const QString& sender, DccRequest request) {
    const QString nick = nickOf(sender);
    // The answer to our own passive offer: the peer listens where it says.
    for (const auto& t : transfers_) {
        // The token must be non-empty, so an offer without one never counts as the answer to our
        // passive offer.
        if (t->direction() == DccTransfer::Direction::Send && t->network() == &network &&
            t->state() == DccTransfer::State::Waiting && t->request.passive() &&
            !request.token.isEmpty() && t->request.token == request.token &&
            sameNick(t->nick(), nick)) {
            // The answer must name a port the peer listens on; port 0 is refused before the
            // address rules.
            const QString refusal =
                request.port == 0 ? QCoreApplication::translate("Dcc", "the port 0 is not a port")
                                  : addressRefusal(request, sender);
            if (!refusal.isEmpty()) {
                // A refused answer also ends our own offer, so it does not wait out its time
                // limit.
                t->cancel();
                showDccLine(network, nick,
                            QCoreApplication::translate("Dcc", "DCC answer from %1 refused: %2")
                                .arg(nick, refusal));
                return;
            }
            t->passiveAnswered(request.address, request.port);
            return;
        }
    }
    // A limit of 0 means no limit. With 10 MiB (10485760 bytes), an offer of 10485760 bytes passes
    // and 10485761 is refused.
    const qint64 limit = readDccSettings(env_.settings).maxSizeBytes;
    QString refusal = addressRefusal(request, sender);
    if (refusal.isEmpty() && limit > 0 && request.size > limit)
        refusal = QCoreApplication::translate("Dcc", "%1 bytes is over the size limit of %2 bytes")
                      .arg(request.size)
                      .arg(limit);
    // Counted before the new transfer is added, so at most MaxOpenOffers offers are ever waiting.
    const auto open = std::count_if(transfers_.begin(), transfers_.end(), [](const auto& t) {
        return t->state() == DccTransfer::State::Offered;
    });
    if (refusal.isEmpty() && open >= MaxOpenOffers)
        refusal = QCoreApplication::translate("Dcc", "too many offers are waiting for an answer");
    // Checks run in order (address, size, count) and only the first reason found is shown.
    if (!refusal.isEmpty()) {
        showDccLine(network, nick,
                    QCoreApplication::translate("Dcc", "DCC offer of %1 from %2 refused: %3")
                        .arg(sanitisedFileName(request.fileName), nick, refusal));
        return;
    }
    DccTransfer& transfer = addTransfer(DccTransfer::Direction::Receive, network, nick);
    transfer.setOffer(request);
    // Only an active offer can set this, since a passive one names no address to connect to.
    transfer.warnPrivateAddress = !request.passive() && request.address.isPrivate();
    showDccLine(network, nick,
                QCoreApplication::translate("Dcc", "%1 offers the file %2 (%3 bytes)")
                    .arg(nick, sanitisedFileName(request.fileName))
                    .arg(request.size));
    // Observers learn of the transfer before any auto-accept, so it is listed even when no
    // question is asked.
    for (TransferObserver* o : observers_)
        o->transferAdded(transfer.id());
    if (autoAccepts(network, sender)) {
        accept(transfer.id());
        return;
    }
    // fileOffered is sent only when the user must answer.
    for (TransferObserver* o : observers_)
        o->fileOffered(transfer.id());
}

void Transfers::chatReceived(Network& network, const QString& sender, DccRequest request) {
    const QString nick = nickOf(sender);
    for (const auto& c : chats_) {
        if (c->network() == &network && c->state() == DccChat::State::Waiting &&
            c->request.passive() && !request.token.isEmpty() && c->request.token == request.token &&
            sameNick(c->nick(), nick)) {
            const QString refusal =
                request.port == 0 ? QCoreApplication::translate("Dcc", "the port 0 is not a port")
                                  : addressRefusal(request, sender);
            if (!refusal.isEmpty()) {
                // The waiting chat is closed, and the reason becomes its status line.
                c->close(QCoreApplication::translate("Dcc", "DCC answer from %1 refused: %2")
                             .arg(nick, refusal));
                return;
            }
            c->passiveAnswered(request.address, request.port);
            return;
        }
    }
    // Chats have no size or count limit; only the address rules apply.
    const QString refusal = addressRefusal(request, sender);
    if (!refusal.isEmpty()) {
        showDccLine(
            network, nick,
            QCoreApplication::translate("Dcc", "DCC chat from %1 refused: %2").arg(nick, refusal));
        return;
    }
    DccChat& chat = addChat(network, nick);
    chat.request = request;
    showDccLine(network, nick,
                QCoreApplication::translate("Dcc", "%1 offers a direct chat").arg(nick));
    if (autoAccepts(network, sender)) {
        // acceptChat opens the chat's conversation before accepting.
        acceptChat(chat.id());
        return;
    }
    for (TransferObserver* o : observers_)
        o->chatOffered(chat.id());
}

void Transfers::resumeAsked(Network& network, const QString& nick, const DccRequest& request) {
    for (const auto& t : transfers_) {
        // Only our own waiting send offers to this nick on this network are candidates.
        if (t->direction() != DccTransfer::Direction::Send || t->network() != &network ||
            !sameNick(t->nick(), nick) || t->state() != DccTransfer::State::Waiting)
            continue;
        // A passive offer is identified by its token and an active one by its port.
        const bool matches = t->request.passive() ? t->request.token == request.token
                                                  : t->request.port == request.port;
        // When resumeRequested returns false, the search goes on through the other candidates; the
        // refusal is shown only when none takes it.
        if (matches && t->resumeRequested(request.position)) return;
    }
    showDccLine(
        network, nick,
        QCoreApplication::translate("Dcc", "DCC resume from %1 refused: no such offer").arg(nick));
}

void Transfers::resumeAnswered(const QString& nick, const DccRequest& request) {
    for (const auto& t : transfers_) {
        // Only receives that asked to resume (resumedFrom not 0) can take an answer; one that
        // matches nothing is dropped silently.
        if (t->direction() != DccTransfer::Direction::Receive || !sameNick(t->nick(), nick) ||
            t->state() != DccTransfer::State::Waiting || t->resumedFrom() == 0)
            continue;
        const bool matches = t->request.passive() ? t->request.token == request.token
                                                  : t->request.port == request.port;
        if (matches) {
            t->resumeAccepted(request.position);
            return;
        }
    }
}

DccTransfer& Transfers::addTransfer(DccTransfer::Direction direction, Network& network,
                                    const QString& nick) {
    // The vector holds unique_ptrs, so a transfer's address stays fixed as the vector grows; the
    // callbacks capture the transfer by reference and rely on this.
    transfers_.push_back(std::make_unique<DccTransfer>(nextId_++, direction, &network, nick));
    DccTransfer& transfer = *transfers_.back();
    prepare(transfer, network);
    return transfer;
}

void Transfers::prepare(DccTransfer& transfer, Network& network) {
    const DccSettings settings = readDccSettings(env_.settings);
    transfer.ownAddress = ownAddress(network);
    transfer.ports = readPortRange(settings.ports);
    // The member overrides the setting when above 0; otherwise 60 seconds gives 60000 ms.
    transfer.stallLimitMs = stallLimitMs > 0 ? stallLimitMs : settings.stallSeconds * 1000;
    transfer.waitLimitMs = waitLimitMs > 0 ? waitLimitMs : DefaultWaitLimitMs;
    // Wraps the request in \x01 as a CTCP PRIVMSG to the transfer's nick, and sends nothing while
    // the transfer has no network.
    transfer.sendCtcp = [&transfer](const QString& request) {
        if (Network* n = transfer.network())
            SendLine(*n, QStringLiteral("PRIVMSG ") + transfer.nick() + QStringLiteral(" :\x01") +
                             request + QChar(1));
    };
    // Captures this: transfers are owned by this object, so it outlives every callback.
    transfer.changed = [this](DccTransfer& t) { transferChanged(t); };
}

// Set up like prepare for transfers, but chats get no stall limit, and incoming lines come back
// through lineReceived.
DccChat& Transfers::addChat(Network& network, const QString& nick) {
    chats_.push_back(std::make_unique<DccChat>(nextId_++, &network, nick));
    DccChat& chat = *chats_.back();
    chat.ownAddress = ownAddress(network);
    chat.ports = readPortRange(readDccSettings(env_.settings).ports);
    chat.waitLimitMs = waitLimitMs > 0 ? waitLimitMs : DefaultWaitLimitMs;
    chat.sendCtcp = [&chat](const QString& request) {
        if (Network* n = chat.network())
            SendLine(*n, QStringLiteral("PRIVMSG ") + chat.nick() + QStringLiteral(" :\x01") +
                             request + QChar(1));
    };
    chat.changed = [this](DccChat& c, const QString& status) { chatChanged(c, status); };
    chat.lineReceived = [this](DccChat& c, const QString& line) { chatLine(c, line); };
    return chat;
}

DccAddress Transfers::ownAddress(Network& network) const {
    const QString chosen = readDccSettings(env_.settings).ownAddress;
    // A chosen address wins even when it does not parse.
    if (!chosen.isEmpty()) return addressFromText(chosen);
    // Otherwise the IRC connection's local address is used; without a transport the address is a
    // default DccAddress.
    return network.transport ? addressFromText(network.transport->localAddress()) : DccAddress();
}

QString Transfers::newToken() {
    // The counter followed by the remainder of rand() by 100000: counter 3 and rand() 4217 give
    // "34217".
    return QString::number(nextToken_++) + QString::number(env_.random.rand() % 100000);
}

int Transfers::sendFile(Network& network, const QString& nick, const QString& path) {
    DccTransfer& transfer = addTransfer(DccTransfer::Direction::Send, network, nick);
    // Observers are told before offerFile, so a failed offer still appears in the list.
    for (TransferObserver* o : observers_)
        o->transferAdded(transfer.id());
    const bool passive = readDccSettings(env_.settings).passive;
    transfer.offerFile(path, passive, passive ? newToken() : QString());
    // A transfer already finished after offerFile failed; no "Offered" line is shown and -1 is
    // returned, but the transfer stays in the list.
    if (!transfer.isFinished())
        showDccLine(network, nick,
                    QCoreApplication::translate("Dcc", "Offered %1 (%2 bytes) to %3")
                        .arg(transfer.fileName())
                        .arg(transfer.size())
                        .arg(nick));
    return transfer.isFinished() ? -1 : transfer.id();
}

int Transfers::offerChat(Network& network, const QString& nick) {
    DccChat& chat = addChat(network, nick);
    // The tab is opened before the offer so that chatChanged, which writes only to an open tab,
    // puts status lines there.
    network.conversations.addConversation(chat.conversationName());
    const bool passive = readDccSettings(env_.settings).passive;
    chat.offer(passive, passive ? newToken() : QString());
    if (chat.state() != DccChat::State::Closed)
        showDccLine(
            network, chat.conversationName(),
            QCoreApplication::translate("Dcc", "Offered a direct chat to %1, waiting for an answer")
                .arg(nick));
    // The id is returned even when the chat closed at once.
    return chat.id();
}

bool Transfers::startReceive(DccTransfer& transfer, const DownloadFile& file) {
    // fd below 0 means the file could not be made; the transfer is stopped with that error as its
    // status.
    if (file.fd < 0) {
        transfer.stop(file.error);
        return false;
    }
    transfer.acceptInto(file.fd, file.path, file.existingSize);
    return true;
}

bool Transfers::accept(int id) {
    DccTransfer* t = transfer(id);
    if (!t || t->state() != DccTransfer::State::Offered) return false;
    // createDownloadFile sanitises the peer's name and picks the first free numbered form, so no
    // existing file is overwritten.
    return startReceive(*t, createDownloadFile(downloadFolder(), t->fileName()));
}

bool Transfers::acceptAs(int id, const QString& folder, const QString& name) {
    DccTransfer* t = transfer(id);
    if (!t || t->state() != DccTransfer::State::Offered) return false;
    // The folder and name chosen by the user still go through createDownloadFile, with the same
    // sanitising and numbering.
    return startReceive(*t, createDownloadFile(folder, name));
}

bool Transfers::resume(int id) {
    DccTransfer* t = transfer(id);
    if (!t || t->state() != DccTransfer::State::Offered) return false;
    const qint64 have = partialFileSize(id);
    // Nothing there, or a file at least as long as the offer, gives a fresh download. With an
    // offer of 1000 bytes, 400 bytes resume from 400, while 1000 bytes lead to a new "name
    // (1).ext".
    if (have <= 0 || have >= t->size()) return accept(id);
    return startReceive(*t, openForResume(downloadFolder(), t->fileName()));
}

bool Transfers::acceptLatestFrom(Network& network, const QString& nick) {
    // Walks from the back: transfers are appended as they arrive, so the first match is the newest
    // offer.
    for (auto t = transfers_.rbegin(); t != transfers_.rend(); ++t)
        if ((*t)->network() == &network && sameNick((*t)->nick(), nick) &&
            (*t)->state() == DccTransfer::State::Offered)
            return accept((*t)->id());
    showDccLine(network, nick,
                QCoreApplication::translate("Dcc", "No file offered by %1 is waiting").arg(nick));
    return false;
}

qint64 Transfers::partialFileSize(int id) const {
    const DccTransfer* t = transfer(id);
    return t ? existingFileSize(downloadFolder(), t->fileName()) : -1;
}

void Transfers::decline(int id) {
    // Only an offer still waiting for an answer can be declined; cancel works in any state.
    if (DccTransfer* t = transfer(id); t && t->state() == DccTransfer::State::Offered) t->decline();
}

void Transfers::cancel(int id) {
    if (DccTransfer* t = transfer(id)) t->cancel();
}

void Transfers::acceptChat(int id) {
    DccChat* c = chat(id);
    if (!c || c->state() != DccChat::State::Offered) return;
    // The tab is opened before accept so that status lines from the chat land in it.
    if (Network* n = c->network()) n->conversations.addConversation(c->conversationName());
    c->accept();
}

void Transfers::declineChat(int id) {
    if (DccChat* c = chat(id); c && c->state() == DccChat::State::Offered)
        c->close(QCoreApplication::translate("Dcc", "Declined"));
}

DccChat* Transfers::openChatOf(const Network& network, const QString& conversation) const {
    for (const auto& c : chats_)
        if (c->network() == &network && c->state() == DccChat::State::Open &&
            sameNick(c->conversationName(), conversation))
            return c.get();
    return nullptr;
}

bool Transfers::sendChatLine(Network& network, const QString& conversation, const QString& line,
                             bool action) {
    DccChat* c = openChatOf(network, conversation);
    if (!c) {
        showLine(network, conversation,
                 QCoreApplication::translate("Dcc", "*** The direct chat with %1 is not open")
                     .arg(conversation.mid(1)),
                 inClass(ClassInfo));
        return false;
    }
    // A /me is framed as CTCP ACTION within the chat itself; nothing is echoed when sendLine
    // fails.
    if (!c->sendLine(action ? QStringLiteral("\x01"
                                             "ACTION ") +
                                  line + QChar(1)
                            : line))
        return false;
    if (action)
        echoOwnText(network, conversation, network.server.ownNick, line, QStringLiteral("* "),
                    QString(), inClass(ClassAction));
    else
        echoOwnText(network, conversation, network.server.ownNick, line, QStringLiteral("<"),
                    QStringLiteral(">"), inClass(ClassNormal));
    return true;
}

void Transfers::clearFinished() {
    // Only transfers are removed; chats stay. Id 0 tells observers that the whole list changed,
    // since ids start at 1.
    std::erase_if(transfers_, [](const auto& t) { return t->isFinished(); });
    for (TransferObserver* o : observers_)
        o->transferChanged(0);
}

void Transfers::showList() {
    for (TransferObserver* o : observers_)
        o->transfersWanted();
}

DccTransfer* Transfers::transfer(int id) const {
    for (const auto& t : transfers_)
        if (t->id() == id) return t.get();
    return nullptr;
}

DccChat* Transfers::chat(int id) const {
    for (const auto& c : chats_)
        if (c->id() == id) return c.get();
    return nullptr;
}

void Transfers::forgetNetwork(Network* network) {
    for (const auto& t : transfers_)
        if (t->network() == network) t->forgetNetwork();
    // Chats are closed with an empty status, which chatChanged ignores, so no line is shown for a
    // network that is going away.
    for (const auto& c : chats_)
        if (c->network() == network) {
            c->forgetNetwork();
            c->close(QString());
        }
}

void Transfers::transferChanged(DccTransfer& transfer) {
    // Observers hear of every change; the closing line below is shown at most once, kept by
    // endShown.
    for (TransferObserver* o : observers_)
        o->transferChanged(transfer.id());
    if (!transfer.isFinished() || transfer.endShown) return;
    // endShown is set before the checks, so a cancelled transfer or one with no network never
    // shows its end line later.
    transfer.endShown = true;
    Network* network = transfer.network();
    if (!network || transfer.state() == DccTransfer::State::Cancelled) return;
    const QString what = transfer.direction() == DccTransfer::Direction::Receive
                             ? QCoreApplication::translate("Dcc", "DCC receive of %1 from %2")
                             : QCoreApplication::translate("Dcc", "DCC send of %1 to %2");
    // A received file is named as saved, never as the peer spelled it.
    const QString name = transfer.direction() == DccTransfer::Direction::Send ? transfer.fileName()
                         : transfer.path().isEmpty() ? sanitisedFileName(transfer.fileName())
                                                     : QFileInfo(transfer.path()).fileName();
    showDccLine(*network, transfer.nick(),
                what.arg(name, transfer.nick()) +
                    (transfer.state() == DccTransfer::State::Done
                         ? QCoreApplication::translate("Dcc", " done: ")
                         : QCoreApplication::translate("Dcc", " stopped: ")) +
                    transfer.status());
}

void Transfers::chatChanged(DccChat& chat, const QString& status) {
    Network* network = chat.network();
    // An empty status is shown nowhere.
    if (!network || status.isEmpty()) return;
    const QString name = chat.conversationName();
    showLine(*network, network->conversations.findConversation(name) > 0 ? name : QString(), status,
             inClass(ClassInfo));
}

void Transfers::chatLine(DccChat& chat, const QString& line) {
    Network* network = chat.network();
    if (!network) return;
    const QString name = chat.conversationName();
    // An incoming line opens the tab when it is not already open.
    network->conversations.addConversation(name);
    static const QString action = QStringLiteral("\x01"
                                                 "ACTION ");
    if (line.startsWith(action)) {
        QString said = line.mid(action.size());
        // The closing \x01 is optional; without it the text after "ACTION " is shown whole.
        if (said.endsWith(QChar(1))) said.chop(1);
        showLine(*network, name, QStringLiteral("* ") + chat.nick() + QLatin1Char(' ') + said,
                 inClass(ClassAction));
        return;
    }
    // 1 and the nick's length mark where the nick stands in the line: in "<bob> hi" it starts at 1
    // and is 3 long.
    showLine(*network, name, QLatin1Char('<') + chat.nick() + QStringLiteral("> ") + line,
             withSpeaker(inClass(ClassNormal), 1, int(chat.nick().size())));
}
