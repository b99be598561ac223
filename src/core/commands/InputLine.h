#pragma once
// Enter in the input box, the single entry point of every command line, and the notices
// and echoes that all commands share.
#include <QString>

struct Network;
class InputBox;

// Handles Enter: takes the text out of the box, files it in the history and either runs it
// as a command (it begins with "/") or sends it as a message to the selected conversation.
// Returns 1 when the line was a /quit that went to the server, else 0; such a line also
// turns reconnecting off for the loss of this connection.
int submitInput(Network& network, InputBox& box);
// submitInput without touching the reconnect flag.
int submitInputLine(Network& network, InputBox& box);

// Runs a command line ("/word ..."), typed or built by a menu, for the conversation named
// conversation. Without a connection only the not-connected notice is shown. Returns the
// result of sendCommand, or 0.
int runCommandLine(Network& network, const QString& line, const QString& conversation);

// The characters before the first space, or the whole line.
QString commandWord(const QString& line);

// "* " + command + ": not connected to server" in the current conversation.
int reportNotConnected(Network& network, const QString& command);
// "* " + command + ": insufficient parameters" in the current conversation.
int reportInsufficientParams(Network& network, const QString& command);
// Writes a notice (at most 255 characters) to the named conversation ("" is the status
// tab) in the fixed notice colour.
int showCommandNotice(Network& network, const QString& conversation, const QString& text);

// A line of the program's own, in the Info2 colour, in the named conversation.
void showInfoLine(Network& network, const QString& conversation, const QString& text);

// Echo of the user's own text: open + nick + close + " " + text in the named conversation.
// Teaches the text to the dictionary first when "whspteach" is not 0.
int echoOwnText(Network& network, const QString& conversation, const QString& nick,
                const QString& text, const QString& open, const QString& close, quint32 colour);
// Echo of something sent to someone: "-> " + open + target + close + " " + text in the
// current conversation.
int echoSentTo(Network& network, const QString& target, const QString& text, const QString& open,
               const QString& close, quint32 colour);

// The name under which the current conversation is written to: "" for the status tab.
QString currentConversation(const Network& network);
