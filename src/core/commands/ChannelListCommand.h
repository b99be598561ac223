#pragma once
// Asking the server for its channels: "/list [>users] [text]" and Commands > Channel list.
#include <QString>

struct Network;

// Starts a new listing with the filter, opens the channel browser and sends LIST; where
// the server filters lists (ELIST with U and M), LIST carries the filter. Named channels
// ("#a,#b") ask for those alone, whatever the server filters.
void requestChannelList(Network& network, const QString& text, int minUsers,
                        const QString& channels = QString());
int sendList(Network& network, const QString& command, const QString& conversation,
             const QString& line);
