// The LIST replies: they fill the network's channel listing, never a tab.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

namespace {
// A list the user did not ask for through the program (a raw LIST) starts one all the same.
void startUnasked(Network& network) {
    if (network.channelListing.receiving()) return;
    network.channelListing.start();
    if (network.host) network.host->showChannelList();
}
} // namespace

int onListStart(Network& network, const FieldList&) {
    startUnasked(network);
    return 1;
}

int onListEntry(Network& network, const FieldList& message) {
    startUnasked(network);
    network.channelListing.addReply(message.getField(3), network.server.support.channelTypes);
    return 1;
}

int onListEnd(Network& network, const FieldList&) {
    network.channelListing.finish();
    return 1;
}
