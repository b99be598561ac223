/*
 * Runs one network's life. The constructor wires the conversation set's callbacks to the
 * environment and registers the network, and the destructor unregisters it. The calls below move
 * the link from Connecting to Registering, Connected, Closing and Disconnected. Received bytes
 * pass the decoder, the assembler and then a dispatcher, in that order.
 */
#include "Network.h"

#include "protocol/Handlers.h"

Network::Network(Environment& env_) : env(env_), dispatcher_(*this) {
    conversations.playSound = [this](const QString& event) { playEventSound(env, event); };
    conversations.setRankTable(&server.channelModes.ranks());
    conversations.readMarkerMoved = [this](int index) { sendReadMarker(*this, index); };
    conversations.topReached = [this](Conversation& conversation) {
        requestOlderLines(*this, conversation);
    };
    conversations.setLineColours(&env.colours, &server.support.caseMapping);
    // The destructor erases this same pointer, and also drops the network from the mentions and
    // the transfers.
    env.networks.push_back(this);
}

Network::~Network() {
    std::erase(env.networks, this);
    env.mentions.forgetNetwork(this);
    env.transfers.forgetNetwork(this);
}

bool Network::isOpen() const {
    return link_ == LinkState::Registering || link_ == LinkState::Connected ||
           link_ == LinkState::Closing;
}

void Network::startConnecting() {
    server = {};
    exchanges = {};
    quitByUser_ = false;
    link_ = LinkState::Connecting;
}

void Network::linkOpened() {
    clearReceived();
    server.linkOpenedAt = env.clock.now();
    link_ = LinkState::Registering;
}

void Network::signedOn() {
    // Only a registering link becomes connected; a repeated confirmation, or one after markLost,
    // changes nothing.
    if (link_ == LinkState::Registering) link_ = LinkState::Connected;
}

void Network::markLost(LossReason reason) {
    // A link that is already closing or down keeps its state; only the user's own reasons set the
    // quit flag that reconnectAllowed reads.
    if (isUp()) link_ = LinkState::Closing;
    if (reason == LossReason::UserDisconnect || reason == LossReason::NickGivenUp)
        quitByUser_ = true;
}

void Network::linkClosed() {
    link_ = LinkState::Disconnected;
}

void Network::receiveBytes(QByteArrayView bytes) {
    assembler_.append(decoder_.decode(bytes));
    // A watcher set with setLineWatcher sees each line before the handlers.
    assembler_.dispatchLines(lineWatcher_ ? *lineWatcher_ : dispatcher_);
}

void Network::clearReceived() {
    decoder_.reset();
    assembler_.clear();
}

int SendLine(Network& network, const QString& text) {
    if (!text.isEmpty() && network.transport) network.transport->send(text);
    // Returns 1 even when the line is empty or there is no transport.
    return 1;
}
