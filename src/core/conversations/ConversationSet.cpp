/*
 * Keeps the tabs as owned Conversation objects in order, with the status tab made by the
 * constructor at index 0 and never removed. Each conversation owns its text view, and a channel
 * also owns its nick list. All views share viewShared_, which holds the measurer, follow flag and
 * colours. Every change is reported to the observers through notify, with the tab's index. Nick
 * operations find the channel by name and take a row out, then insert it again so the list
 * re-sorts. Activity and read markers depend on shown_ and current_.
 */
#include "ConversationSet.h"

#include "LogFile.h"
#include "NickList.h"
#include "colours/LineColour.h"

#include <algorithm>

namespace {
constexpr quint32 GreyActivity = 0x808080; // a black line marks its tab grey
const QString StatusName = QStringLiteral("Status");
} // namespace

Conversation::~Conversation() = default;

ConversationSet::ConversationSet() {
    // Set before the status tab is added, so its view is built with a measurer already in place.
    viewShared_.measurer = &defaultMeasurer_;
    // With no tabs yet, addConversation skips the name lookup, so Status always lands at index 0.
    addConversation(StatusName);
}

ConversationSet::~ConversationSet() = default;

void ConversationSet::addObserver(ConversationObserver* observer) {
    // Null and an observer already present are ignored, so each observer hears each event once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void ConversationSet::removeObserver(ConversationObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Iterates over a copy, so an observer added during a notification is not told of that event.
void ConversationSet::notify(void (ConversationObserver::*event)(int), int index) {
    // An observer may remove itself while being told.
    const std::vector<ConversationObserver*> observers = observers_;
    for (ConversationObserver* observer : observers)
        (observer->*event)(index);
}

bool ConversationSet::isChannelName(const QString& name) {
    // Only these names get a nick list, and they do not raise the query sound when opened.
    return name.startsWith(QLatin1Char('#')) || name.startsWith(QLatin1Char('&'));
}

void ConversationSet::setCurrentIndex(int index) {
    // An index out of range changes nothing and tells nobody.
    if (index < 0 || index >= count()) return;
    // Only a different tab is left, so selecting the current tab again keeps its read marker where
    // it is.
    if (shown_ && index != current_) leaveConversation(current_);
    current_ = index;
    if (shown_) clearActivity(*conversations_[size_t(index)]);
    notify(&ConversationObserver::currentChanged, index);
}

void ConversationSet::setShown(bool shown) {
    shown_ = shown;
}

int ConversationSet::findConversation(const QString& name) const {
    // The empty name means the status tab.
    if (name.isEmpty()) return 0;
    // The status tab is never compared by name: a user called Status gets a tab of its own.
    // Runs several times for every line: a name spelt as the tab's caption (nearly always)
    // is found by plain comparison before any comparison that ignores case.
    for (int i = 1; i < count(); ++i) {
        const Conversation& c = *conversations_[size_t(i)];
        // nameLength is set from name.size() at creation, so comparing the lengths first rules out
        // most tabs with one integer check.
        if (c.nameLength == name.size() && c.name == name) return i;
    }
    for (int i = 1; i < count(); ++i) {
        const Conversation& c = *conversations_[size_t(i)];
        // This uses Qt's case folding, not the server's CaseMapping: "#Foo" finds "#foo".
        if (c.nameLength == name.size() && c.name.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int ConversationSet::addConversation(const QString& name) {
    // Adding a name that is already there returns its index and notifies no one.
    const int existing = count() > 0 ? findConversation(name) : -1;
    if (existing >= 0) return existing;
    auto conversation = std::make_unique<Conversation>();
    conversation->name = name;
    // Any other name opened after the status tab counts as a private conversation.
    if (isChannelName(name))
        conversation->nickList = std::make_unique<NickList>();
    else if (count() > 0 && playSound)
        playSound(QStringLiteral("query"));
    conversation->textView = std::make_unique<TextView>(viewShared_, viewWidth_, viewHeight_);
    // Moving the unique_ptr into the vector does not move the Conversation itself, so the captured
    // pointer is still the view's owner when the callback runs.
    conversation->textView->setTopReachedListener([this, opened = conversation.get()] {
        if (topReached) topReached(*opened);
    });
    conversation->nameLength = int(name.size());
    conversations_.push_back(std::move(conversation));
    // The new tab is always the last one.
    const int index = count() - 1;
    notify(&ConversationObserver::conversationAdded, index);
    return index;
}

int ConversationSet::removeConversationAt(int index) {
    // Index 0 and out-of-range indices do nothing, and every path returns 1.
    if (index <= 0 || index >= count()) // the status tab stays
        return 1;
    // Observers let go of its text view and nick list while both are still there.
    notify(&ConversationObserver::conversationRemoving, index);
    conversations_.erase(conversations_.begin() + index);
    notify(&ConversationObserver::conversationRemoved, index);
    // The selection always goes back to the status tab, even when the removed tab was not the
    // selected one, and currentChanged follows.
    current_ = 0;
    notify(&ConversationObserver::currentChanged, 0);
    return 1;
}

int ConversationSet::removeConversation(const QString& name) {
    const int index = findConversation(name);
    // An unknown name (-1) and the empty name (0, the status tab) remove nothing.
    if (index > 0) removeConversationAt(index);
    return 1;
}

int ConversationSet::removeAllConversations() {
    // Goes from the end backwards, so the tabs still to remove keep their indices.
    for (int i = count() - 1; i >= 1; --i)
        removeConversationAt(i);
    return 1;
}

Conversation* ConversationSet::conversationAt(int index) const {
    return index >= 0 && index < count() ? conversations_[size_t(index)].get() : nullptr;
}

QString ConversationSet::nameAt(int index, int n) const {
    const Conversation* c = conversationAt(index);
    // A negative n gives the empty string; nameAt(i, 3) on "#qt-dev" gives "#qt".
    return c ? c->name.left(std::max(n, 0)) : QString();
}

QString ConversationSet::currentName() const {
    const Conversation* c = conversationAt(current_);
    return c ? c->name : QString();
}

TextView* ConversationSet::textViewAt(int index) const {
    const Conversation* c = conversationAt(index);
    return c ? c->textView.get() : nullptr;
}

TextView* ConversationSet::textViewByName(const QString& name) const {
    // An unknown name gives -1, and textViewAt turns that into nullptr.
    return textViewAt(findConversation(name));
}

NickList* ConversationSet::nickListAt(int index) const {
    const Conversation* c = conversationAt(index);
    return c ? c->nickList.get() : nullptr;
}

NickList* ConversationSet::nickListByName(const QString& name) const {
    return nickListAt(findConversation(name));
}

const RankTable ConversationSet::defaultRanks_;

void ConversationSet::setRankTable(const RankTable* table) {
    // Null puts the default table back.
    ranks_ = table ? table : &defaultRanks_;
}

int ConversationSet::addNick(const QString& channel, const QString& nick) {
    const int index = findConversation(channel);
    NickList* list = nickListAt(index);
    NickEntry entry = NickList::entryFor(nick, *ranks_);
    // A prefix without a nick (an empty word of a names reply) would be a row nobody can find.
    if (!list || entry.nick.isEmpty()) return 1;
    list->insert(std::move(entry));
    notify(&ConversationObserver::nickListChanged, index);
    return 1;
}

int ConversationSet::addNickIfAbsent(const QString& channel, const QString& nick) {
    const int index = findConversation(channel);
    NickList* list = nickListAt(index);
    if (!list) return 0;
    NickEntry entry = NickList::entryFor(nick, *ranks_);
    // Duplicates are checked by the entry's nick, which is the one it would be inserted under.
    if (entry.nick.isEmpty() || list->find(entry.nick) >= 0) return 0;
    list->insert(std::move(entry));
    notify(&ConversationObserver::nickListChanged, index);
    return 1;
}

int ConversationSet::findNick(const QString& channel, const QString& nick) const {
    const NickList* list = nickListByName(channel);
    // The nick is looked up as ranks_->bare gives it; -1 when there is no such channel list or
    // row.
    return list ? list->find(ranks_->bare(nick)) : -1;
}

bool ConversationSet::takeNick(const QString& channel, const QString& nick, int& index,
                               NickEntry& taken) {
    // index is set even when false is returned.
    index = findConversation(channel);
    NickList* list = nickListAt(index);
    const int row = list ? list->find(ranks_->bare(nick)) : -1;
    if (row < 0) return false;
    // The row is out of the list; callers that keep it insert it again, so that it is placed in
    // sort order.
    taken = list->takeAt(row);
    return true;
}

int ConversationSet::renameNick(const QString& channel, const QString& oldNick,
                                const QString& newNick) {
    int index = 0;
    NickEntry entry;
    if (!takeNick(channel, oldNick, index, entry)) return 0;
    // The row keeps its ranks, and so its shown prefix; a prefix on the new nick is dropped.
    const NickEntry renamed = NickList::entryFor(ranks_->bare(newNick), entry.ranks, *ranks_);
    entry.nick = renamed.nick;
    entry.text = renamed.text;
    // Not null here, because takeNick found a row in this list.
    nickListAt(index)->insert(std::move(entry));
    notify(&ConversationObserver::nickListChanged, index);
    return 1;
}

int ConversationSet::removeNick(const QString& channel, const QString& nick) {
    int index = 0;
    NickEntry removed;
    if (!takeNick(channel, nick, index, removed)) return 0;
    notify(&ConversationObserver::nickListChanged, index);
    return 1;
}

int ConversationSet::setJoined(int index, bool joined) {
    Conversation* c = conversationAt(index);
    if (!c || !c->nickList) return 0;
    // Leaving empties the list, and nickListChanged fires only if it held rows.
    if (!joined && c->nickList->count() > 0) {
        c->nickList->clear();
        notify(&ConversationObserver::nickListChanged, index);
    }
    // Runs before the check for an unchanged state, so rejoining a channel already marked joined
    // still forgets its topic.
    if (joined) setTopic(index, QString());
    // joinedChanged fires only on a real change.
    if (c->joined == joined) return 1;
    c->joined = joined;
    notify(&ConversationObserver::joinedChanged, index);
    return 1;
}

int ConversationSet::setTopic(int index, const QString& topic) {
    Conversation* c = conversationAt(index);
    if (!c || !c->nickList) return 0;
    // An unchanged topic still returns 1, without a notification.
    if (c->topic == topic) return 1;
    c->topic = topic;
    notify(&ConversationObserver::topicChanged, index);
    return 1;
}

int ConversationSet::setNickRank(const QString& channel, const QString& nick, int rank, bool on) {
    int index = 0;
    NickEntry entry;
    if (!takeNick(channel, nick, index, entry)) return 0;
    entry.ranks.set(rank, on);
    // The shown text is rebuilt from the new ranks, and insert then places the row by them.
    entry.text = NickList::entryFor(entry.nick, entry.ranks, *ranks_).text;
    nickListAt(index)->insert(std::move(entry));
    notify(&ConversationObserver::nickListChanged, index);
    return 1;
}

int ConversationSet::updateUser(QStringView nick, const std::function<bool(NickEntry&)>& change) {
    int changed = 0;
    // Starts after the status tab; the nick is compared as given, without stripping rank symbols.
    for (int index = 1; index < count(); ++index) {
        NickList* list = nickListAt(index);
        const int row = list ? list->find(nick) : -1;
        // The row is changed in place and not re-sorted; nickListChanged fires only when change
        // reports a change.
        if (row < 0 || !change(list->rowForChange(row))) continue;
        ++changed;
        notify(&ConversationObserver::nickListChanged, index);
    }
    return changed;
}

void ConversationSet::markActivity(int index, quint32 colour, Activity level) {
    Conversation* c = conversationAt(index);
    // A line of equal level passes, so the colour follows the newest line of the tab's highest
    // level; with Messages shown, an Events line is ignored and another message replaces the
    // colour.
    if (!c || c->muted || (shown_ && index == current_) || level < c->activity) return;
    c->activity = level;
    // The class's colour of the moment; a fixed colour marks the tab as it is.
    if (viewShared_.colours && classOfLine(colour) >= 0)
        colour = resolveLineColour(*viewShared_.colours, colour);
    // 0 means no activity, so a black line would leave the tab unmarked; it is drawn grey.
    c->activityColour = colour == 0 ? GreyActivity : colour;
    notify(&ConversationObserver::activityChanged, index);
}

void ConversationSet::clearActivity(Conversation& conversation) {
    conversation.activityColour = 0;
    conversation.activity = Activity::None;
}

void ConversationSet::setMuted(int index, bool muted) {
    Conversation* c = conversationAt(index);
    if (!c) return;
    c->muted = muted;
    // Muting clears the mark, and unmuting does not bring it back; observers are told either way.
    if (muted) clearActivity(*c);
    notify(&ConversationObserver::activityChanged, index);
}

void ConversationSet::leaveConversation(int index) {
    Conversation* c = conversationAt(index);
    if (!c) return;
    // The marker goes below the lines the view holds now.
    c->readMarker.leave(c->textView->lineCount());
    notify(&ConversationObserver::readMarkerChanged, index);
    // Runs after the observers have been told.
    if (readMarkerMoved) readMarkerMoved(index);
}

void ConversationSet::clearReadMarker(int index) {
    Conversation* c = conversationAt(index);
    // Nothing is done or told when no marker is above the view's lines.
    if (!c || c->readMarker.lineAbove(c->textView->lineCount()) < 0) return;
    c->readMarker.clear();
    notify(&ConversationObserver::readMarkerChanged, index);
}

void ConversationSet::notifyReadMarkerChanged(int index) {
    notify(&ConversationObserver::readMarkerChanged, index);
}

void ConversationSet::notifyLineAppended(int index) {
    notify(&ConversationObserver::lineAppended, index);
}

void ConversationSet::setTextMeasurer(const TextMeasurer* measurer) {
    viewShared_.measurer = measurer ? measurer : &defaultMeasurer_;
    // Every view is laid out again, because line widths depend on the measurer.
    for (const auto& c : conversations_)
        c->textView->relayout();
}

void ConversationSet::setViewSize(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
    // The size is kept, so views made later start with it.
    for (const auto& c : conversations_)
        c->textView->setSize(width, height);
}

void ConversationSet::setFollow(int on) {
    viewShared_.follow = on;
    // Zero or a negative value only stores the flag; views keep their scroll state.
    if (on <= 0) return;
    for (const auto& conversation : conversations_)
        conversation->textView->resumeFollowing();
}
