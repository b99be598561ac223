#pragma once
// The notify list: the friends' nicks of the "notify" setting with an online flag each,
// polled with ISON while signed on; arrivals and departures are announced in the status tab.
#include <QString>
#include <QStringView>
#include <vector>

struct Network;

struct NotifyEntry {
    QString name; // at most 63 characters
    bool online = false;
};
using NotifyList = std::vector<NotifyEntry>;

// Builds a list from space-separated nicks: each space ends an entry (two spaces make an
// empty one), and characters after the last space are one more.
int parseNotifyList(QStringView text, NotifyList& list);
int clearNotifyList(NotifyList& list);
// Rebuilds the network's list from "notify"; a friend already seen online stays online, so
// that saving the options announces nobody again. The flags also outlast a lost link: after
// a reconnect only those who came or went meanwhile are announced. Where the server watches
// the list (MONITOR), its list follows.
int loadNotifyList(Network& network);
// Sends "ISON " and the "notify" text exactly as stored.
int sendNotifyQuery(Network& network);
// Compares an ISON answer (the nicks online, space-separated) with the list: announces
// arrivals ("*** nick is on IRC", then /whois when "not_whois" is not 0) and departures
// ("*** nick has left IRC"). Called for every ISON answer the user did not ask for.
int checkIsonAnswer(Network& network, const QString& answer);
// A friend found online, or no longer online: announced when that is news. An arrival is
// followed by /whois unless "not_whois" is 0.
void announceArrival(Network& network, NotifyEntry& entry);
void announceDeparture(Network& network, NotifyEntry& entry);
// 1 when the answer list holds the nick (ignoring case); the nick then takes the answer's
// capitalisation. Else 0.
int findInIsonAnswer(const NotifyList& answer, QString& nick);

// The notify step of the one-second poll tick: counts ticks while connected with a confirmed
// nick and sends the query every 21st (the first at once) unless "en_notify" is 0, the user's
// own /ison awaits its answer or the options dialog is open. Not where the server offers
// MONITOR.
void notifyPollTick(Network& network);
