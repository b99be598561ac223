#pragma once
// The ordered set of conversations (tabs): the status tab at index 0, channels with their
// nick lists, private conversations. Names are compared ignoring case; the status tab is
// never compared by name.
#include "conversations/Activity.h"
#include "conversations/NickEntry.h"
#include "conversations/ReadMarker.h"
#include "textview/TextMeasurer.h"
#include "textview/TextView.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TextView;
class NickList;
class LogFile;

// Where the server's history of a conversation stands; kept across reconnects
// (protocol/ChatHistory.h).
struct ServerHistory {
    // The oldest line the server gave for it (msgid and time; -1: none yet).
    QString oldestMsgid;
    qint64 oldestTimeMs = -1;
    bool beginningReached = false; // a BEFORE came back empty: there is nothing older
};

struct Conversation {
    QString name;
    std::unique_ptr<NickList> nickList; // channels (# or &) only
    std::unique_ptr<TextView> textView;
    int nameLength = 0;
    quint32 activityColour = 0;         // 0: no activity
    Activity activity = Activity::None; // the highest level of the lines not yet seen
    bool muted = false;                 // its lines never mark its tab
    ReadMarker readMarker;
    int nickListWidth = 60;
    std::unique_ptr<LogFile> logFile; // the day's log, kept open between lines
    // The name its log files go by, chosen at the first line logged: the conversation's own,
    // with the network's after it when another network has a conversation of that name.
    QString logName;
    std::vector<QString>
        recentSpeakers; // channels: who spoke last, newest first, case-folded (Tab)
    // Channels: we are in it. A kick or a lost link keeps the tab, its lines and its
    // (emptied) nick list, shown as not joined.
    bool joined = false;
    // Channels: joined again at the next sign-on; set when the link is lost while joined.
    bool rejoinOnSignOn = false;
    QString key; // channels: the key it was joined with, for joining again
    // Channels: the topic as the server last told it, formatting codes and all; empty when
    // there is none or it is not known yet.
    QString topic;
    ServerHistory serverHistory;
    ~Conversation();
};

// What the widgets are told.
class ConversationObserver {
  public:
    virtual ~ConversationObserver() = default;
    virtual void conversationAdded(int index) { Q_UNUSED(index); }
    // Before the conversation at index goes: it is still there, for cutting loose from it.
    virtual void conversationRemoving(int index) { Q_UNUSED(index); }
    // After it has gone: the indices after it have moved down by one.
    virtual void conversationRemoved(int index) { Q_UNUSED(index); }
    virtual void currentChanged(int index) { Q_UNUSED(index); }
    virtual void activityChanged(int index) { Q_UNUSED(index); }
    virtual void nickListChanged(int index) { Q_UNUSED(index); }
    // A channel was joined or left while its tab stays (a kick, a lost link, a rejoin).
    virtual void joinedChanged(int index) { Q_UNUSED(index); }
    virtual void lineAppended(int index) { Q_UNUSED(index); }
    // The unread marker moved or went.
    virtual void readMarkerChanged(int index) { Q_UNUSED(index); }
    virtual void topicChanged(int index) { Q_UNUSED(index); }
};

class ConversationSet {
  public:
    ConversationSet();
    ~ConversationSet();

    // Called with the sound event "query" when a private conversation is opened.
    std::function<void(const QString& event)> playSound;
    void addObserver(ConversationObserver* observer);
    void removeObserver(ConversationObserver* observer);

    int count() const { return int(conversations_.size()); }
    int currentIndex() const { return current_; }
    // Selects a tab (the tab strip's selection); the selected tab's activity is cleared while
    // the set is shown.
    void setCurrentIndex(int index);
    // Whether the window shows this set's selected tab (with several networks, only one
    // network's is); the selected tab of a set not shown is marked for activity like any.
    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // The index of the conversation named so, created at the end when absent; -1 on failure.
    int addConversation(const QString& name);
    // Index or -1; the empty name is the status tab (0).
    int findConversation(const QString& name) const;
    int removeConversationAt(int index);
    int removeConversation(const QString& name);
    int removeAllConversations();
    // The first n characters of the name at index.
    QString nameAt(int index, int n = 255) const;
    QString currentName() const;
    TextView* textViewAt(int index) const;
    TextView* textViewByName(const QString& name) const;
    NickList* nickListByName(const QString& name) const;
    NickList* nickListAt(int index) const;
    Conversation* conversationAt(int index) const;

    // The server's ranks, which the nick lists read symbols with; the default table until set.
    void setRankTable(const RankTable* table);
    const RankTable& rankTable() const { return *ranks_; }

    // Nick lists of channels, by channel name. A nick may come as a names reply writes it:
    // rank symbols before it, "!user@host" after it. addNickIfAbsent returns 1 when it added
    // a row, 0 when not (no such channel list, an empty nick, or already there).
    int addNick(const QString& channel, const QString& nick);
    int addNickIfAbsent(const QString& channel, const QString& nick);
    int findNick(const QString& channel, const QString& nick) const;
    int renameNick(const QString& channel, const QString& oldNick, const QString& newNick);
    int removeNick(const QString& channel, const QString& nick);
    // Marks a channel joined or not; leaving empties its nick list, joining forgets the
    // topic (the server sends it again after the join). 0 when not a channel.
    int setJoined(int index, bool joined);
    // A channel's topic as the server tells it; 0 when not a channel.
    int setTopic(int index, const QString& topic);
    // Gives or takes one rank of a row and re-sorts; 0 when absent.
    int setNickRank(const QString& channel, const QString& nick, int rank, bool on);
    // Changes what is known of a user (address, account, away) in every channel list that
    // holds the nick; the row's place stays. change returns whether it changed anything.
    // Returns how many rows changed.
    int updateUser(QStringView nick, const std::function<bool(NickEntry&)>& change);

    // Activity marking by the output pipeline; the selected tab and a muted one are never
    // marked. The tab keeps its highest level, and the colour of the last line of that level.
    void markActivity(int index, quint32 colour, Activity level = Activity::Events);
    void setMuted(int index, bool muted);
    // The user left the tab at index (another chosen, the window left): its read marker goes
    // below its lines. readMarkerMoved hears of it.
    void leaveConversation(int index);
    // The user wrote in the conversation at index: its unread marker goes.
    void clearReadMarker(int index);
    // Told when a conversation's read marker was put at its end by the user leaving it.
    std::function<void(int index)> readMarkerMoved;
    // Told when a conversation's view was scrolled to its top (older lines may be fetched).
    std::function<void(Conversation& conversation)> topReached;
    // Tells the observers that a line reached the conversation at index.
    void notifyLineAppended(int index);
    void notifyReadMarkerChanged(int index);

    static bool isChannelName(const QString& name);

    // Text views. Every view measures text with one measurer (the widget installs one backed
    // by the view font; the default is fixed-pitch so the engine runs without a screen) and
    // has the given client size; all views share the follow flag.
    void setTextMeasurer(const TextMeasurer* measurer);
    const TextMeasurer& textMeasurer() const { return *viewShared_.measurer; }
    void setViewSize(int width, int height);
    // Following of new lines, on (1) or off (0) for every view at once. Switching it on asks
    // every view to follow again, also one the user had scrolled up in.
    void setFollow(int on);
    int follow() const { return viewShared_.follow; }
    // Formatting codes shown (false) or every line in its own colour alone (true).
    void setPlainText(bool on) { viewShared_.plainText = on; }
    // The table line classes are drawn from and the case mapping nicks are hashed by (both
    // outlive the set).
    void setLineColours(const ColourTable* table, const CaseMapping* mapping) {
        viewShared_.colours = table;
        viewShared_.caseMapping = mapping;
    }
    // Nick colours from the palette of colouring, made readable on background.
    void setNickColouring(NickColouring colouring, quint32 background) {
        viewShared_.nickColours.configure(colouring, background);
    }

  private:
    static void clearActivity(Conversation& conversation);
    void notify(void (ConversationObserver::*event)(int), int index);
    // Takes the row of nick out of the channel's nick list; false when there is none.
    bool takeNick(const QString& channel, const QString& nick, int& index, NickEntry& taken);

    static const RankTable defaultRanks_;
    const RankTable* ranks_ = &defaultRanks_;
    FixedPitchMeasurer defaultMeasurer_;
    TextViewShared viewShared_;
    int viewWidth_ = 240;
    int viewHeight_ = 240;
    std::vector<std::unique_ptr<Conversation>> conversations_;
    std::vector<ConversationObserver*> observers_;
    int current_ = 0;
    bool shown_ = true;
};
