#pragma once
// The user's own messages as the server shows them: the echo of a line sent on a connection
// with echo-message (shown then, not when it was sent), and a line the user sent from
// another client of the same bouncer account (znc.in/self-message). Either is a PRIVMSG or
// NOTICE whose sender is our nick, shown as the user's own in the tab it was sent to.
// With labeled-response each sent message carries a label, so the server's refusal of it
// is shown in the tab it was typed in.
#include <QString>
#include <vector>

struct Network;
struct FieldList;

struct SentLabel {
    QString label;
    QString conversation; // where it was typed; empty: the status tab
    QString text;
};

struct SentLabels {
    // Messages awaiting their answer; the oldest is forgotten beyond this many.
    static constexpr size_t MaxPending = 64;
    quint64 next = 1;
    std::vector<SentLabel> pending;
};

// The server echoes our messages back (echo-message is on): they are shown when it does.
bool serverEchoesOwnMessages(const Network& network);
// Sends "PRIVMSG target :body" for a message typed in conversation, labelled when
// labeled-response is on. shownText is what the user typed, for a refusal's line.
void sendEchoedMessage(Network& network, const QString& conversation, const QString& target,
                       const QString& body, const QString& shownText);
// A tagged line with a label of ours: an echo settles it; an error numeric or FAIL shows
// the message as not sent in the tab it was typed in.
void noteLabelledReply(Network& network, const FieldList& message);
// A PRIVMSG or CTCP ACTION whose sender is our nick: shown as our own in the conversation of
// its target (a nick's query opens).
void onOwnMessage(Network& network, const FieldList& message);
void onOwnAction(Network& network, const FieldList& message, const QString& action);
// A NOTICE whose sender is our nick, shown as sent to its target.
void onOwnNotice(Network& network, const FieldList& message);
