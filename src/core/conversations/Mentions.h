#pragma once
// The lines that mention the user, from every network: highlights and private messages, in
// the order they came, for the mentions view to gather and jump from.
#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>

struct Network;

struct Mention {
    QDateTime time;       // as the line shows it (the server's, with server-time)
    Network* network;     // null once its network has closed
    QString networkName;  // as it was called when the line came
    QString conversation; // the conversation's name
    int line;             // its number in the conversation's view
    QString text;         // the line without its time stamp
};

class MentionList {
  public:
    // The oldest go first beyond this many.
    static constexpr size_t MaxMentions = 2000;

    void add(Mention mention);
    const std::deque<Mention>& entries() const { return entries_; }
    // A network closes: its mentions stay, leading nowhere.
    void forgetNetwork(const Network* network);
    // count older lines were put before line 0 of a conversation: its mentions' lines move.
    void linesPrepended(const Network* network, const QString& conversation, int count);
    // Told after a mention was added (and after the oldest went).
    std::function<void()> added;

  private:
    std::deque<Mention> entries_;
};
