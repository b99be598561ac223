/*
 * Turns /list arguments into a channel-list request. sendList parses the words into a text, a
 * minimum user count and channel names. requestChannelList then resets the network's listing with
 * that filter, opens the browser and sends LIST. The listing always receives the whole filter. The
 * LIST line carries conditions only for named channels, or when the server reports that it filters
 * lists.
 */
#include "commands/ChannelListCommand.h"

#include "Network.h"
#include "commands/InputLine.h"

void requestChannelList(Network& network, const QString& text, int minUsers,
                        const QString& channels) {
    // On a link that is down, the request is reported and the current listing is left as it was.
    if (!network.isUp()) {
        reportNotConnected(network, QStringLiteral("/list"));
        return;
    }
    // The filter is set and the listing started before LIST is sent, so the replies find a fresh
    // listing.
    ChannelListing& listing = network.channelListing;
    listing.setFilter(text, minUsers);
    listing.start();
    if (network.host) network.host->showChannelList();
    QStringList conditions;
    if (!channels.isEmpty()) {
        conditions.append(channels);
    } else if (network.server.support.filtersList()) {
        // The server's condition means "more than", so a minimum of 5 users is sent as ">4".
        if (minUsers > 0) conditions.append(QLatin1Char('>') + QString::number(minUsers - 1));
        // A mask has no spaces or commas; a text holding them is filtered here alone.
        if (!text.isEmpty() && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char(',')))
            conditions.append(QLatin1Char('*') + text + QLatin1Char('*'));
    }
    // Conditions are joined with commas, for example "LIST >4,*foo*". Named channels replace every
    // other condition: "LIST #a,#b".
    SendLine(network, conditions.isEmpty()
                          ? QStringLiteral("LIST")
                          : QStringLiteral("LIST ") + conditions.join(QLatin1Char(',')));
}

int sendList(Network& network, const QString& command, const QString&, const QString& line) {
    // ">n": more than n users; channel names ("#a,#b"): those channels; any other word: text
    // in a channel's name or topic.
    QString text, channels;
    int minUsers = 0;
    // A word that starts with one of the server's channel prefixes and has no '*' is taken as
    // channel names.
    const QString& channelTypes = network.server.support.channelTypes;
    for (const QString& word :
         line.mid(command.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool number = false;
        // SkipEmptyParts makes every word non-empty, so word.front() below is valid. ">10" sets
        // minUsers to 11. A lone ">" or ">-1" fails the test and becomes text, and a later word of
        // the same kind overrides an earlier one.
        const int more = word.mid(1).toInt(&number);
        if (word.startsWith(QLatin1Char('>')) && number && more >= 0)
            minUsers = more + 1;
        else if (channelTypes.contains(word.front()) && !word.contains(QLatin1Char('*')))
            channels = word;
        else
            text = word.startsWith(QLatin1Char('*')) || word.endsWith(QLatin1Char('*'))
                       ? QString(word).remove(QLatin1Char('*'))
                       : word;
    }
    requestChannelList(network, text, minUsers, channels);
    return 0;
}
