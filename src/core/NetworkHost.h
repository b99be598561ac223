#pragma once
// What a network asks of the program around it: the window implements it (and hands the
// timed parts to its Connection); tests implement it in a fake. A network without a host
// does each thing at once, or not at all.
class NetworkHost {
  public:
    virtual ~NetworkHost() = default;
    // Starts the 100-ms ban-list timer whose tick calls promptBanRemoval.
    virtual void requestBanListTimer() = 0;
    // Leads the user to the options when connecting found no nick, e-mail or server.
    virtual void offerUserOptions() = 0;
    // Opens the new-nick prompt (promptNewNick) once the received lines are handled, so the
    // poll goes on while it is up.
    virtual void requestNickPrompt() = 0;
    // Opens the channel browser of this network (or raises it): a LIST reply is coming.
    virtual void showChannelList() = 0;
};
