/*
 * Builds the Tab-completion candidates for a conversation and runs the completion cycle over the
 * input text. noteSpeaker, called for each message, keeps each channel's recentSpeakers as
 * case-folded nicks, newest first. completionNicks reads that list back through the nick list to
 * recover each nick as written, then appends the remaining nicks. NickCompletion keeps the
 * matches, the word's start, the end of the last insertion and the text it produced, so a
 * following Tab with unchanged text and caret cycles instead of starting over.
 */
#include "commands/NickCompletion.h"

#include "Network.h"
#include "conversations/NickList.h"

#include <QSet>
#include <algorithm>
#include <cstring>

namespace {
// Cap on recentSpeakers: noteSpeaker drops the oldest entry once a new one makes the list longer
// than this.
constexpr qsizetype RecentSpeakersKept = 50;
}

QStringList completionNicks(const Network& network, int index) {
    const Conversation* conversation = network.conversations.conversationAt(index);
    // Index 0 offers nothing, just like a missing conversation.
    if (!conversation || index == 0) return {};
    const QString& own = network.server.ownNick;
    auto isOwn = [&](QStringView nick) {
        return !own.isEmpty() && nick.compare(own, Qt::CaseInsensitive) == 0;
    };
    // Without a nick list the conversation's name is the partner's nick, which is offered unless
    // it is our own.
    if (!conversation->nickList) {
        if (isOwn(conversation->name)) return {};
        return {conversation->name};
    }
    const NickList& list = *conversation->nickList;
    QStringList nicks;
    QSet<QString> taken; // lower case
    for (const QString& speaker : conversation->recentSpeakers) {
        // Recent speakers are stored case-folded, so looking each one up in the nick list both
        // skips those who left and yields the nick as the list writes it.
        const int row = list.find(speaker);
        if (row < 0 || isOwn(speaker)) continue;
        const QString nick = list.row(row).nick;
        if (!taken.contains(nick.toLower())) {
            taken.insert(nick.toLower());
            nicks << nick;
        }
    }
    // Then every other nick in list order; taken holds lower-cased nicks so that speakers already
    // added do not appear twice.
    list.forRows(0, list.count(), [&](const NickEntry& entry) {
        const QStringView nick = entry.nick;
        if (nick.isEmpty() || isOwn(nick) || taken.contains(nick.toString().toLower())) return;
        nicks << nick.toString();
    });
    return nicks;
}

void noteSpeaker(Network& network, const QString& conversation, const QString& nick) {
    const int index = network.conversations.findConversation(conversation);
    Conversation* c = network.conversations.conversationAt(index);
    if (index <= 0 || !c || !c->nickList || nick.isEmpty()) return;
    // Runs for every message of a busy channel, so the list holds case-folded nicks and is
    // searched by plain comparison; a nick already listed moves to the front in place. The
    // nick as written comes from the nick list when completing.
    std::vector<QString>& recent = c->recentSpeakers;
    const QString key = nick.toCaseFolded();
    const auto listed = std::find_if(recent.begin(), recent.end(), [&](const QString& n) {
        return n.size() == key.size() &&
               std::memcmp(n.constData(), key.constData(), size_t(key.size()) * sizeof(QChar)) == 0;
    });
    if (listed != recent.end()) {
        // Moves the found entry to the front and shifts those before it back by one: c speaking
        // again in [a, b, c] gives [c, a, b].
        std::rotate(recent.begin(), listed, listed + 1);
        return;
    }
    recent.insert(recent.begin(), key);
    if (qsizetype(recent.size()) > RecentSpeakersKept) recent.pop_back();
}

bool NickCompletion::continues(const QString& text, int caret) const {
    // Any edit or caret move since the last apply breaks this match, so the next Tab starts a new
    // completion from the word then before the caret.
    return !matches_.isEmpty() && text == lastText_ && caret == replacedEnd_;
}

namespace {
// The word before the caret starts after the last space before it.
int wordStartBefore(const QString& text, int caret) {
    // Example: "hi al" with the caret at 5 finds the space at 2, so the word starts at 3 and is
    // "al"; with no space before the caret the result is -1 + 1 = 0.
    return int(text.lastIndexOf(QLatin1Char(' '), caret - 1)) + 1;
}

QStringList nicksStartingWith(QStringView word, const QStringList& nicks) {
    QStringList found;
    // An empty word matches nothing, so Tab right after a space never completes.
    if (word.isEmpty()) return found;
    for (const QString& nick : nicks) {
        if (nick.startsWith(word, Qt::CaseInsensitive)) found << nick;
    }
    return found;
}
} // namespace

bool NickCompletion::canStart(const QString& text, int caret, const QStringList& nicks) {
    caret = qBound(0, caret, int(text.size()));
    const int wordStart = wordStartBefore(text, caret);
    return !nicksStartingWith(QStringView(text).mid(wordStart, caret - wordStart), nicks).isEmpty();
}

bool NickCompletion::start(const QString& text, int caret, const QStringList& nicks) {
    caret = qBound(0, caret, int(text.size()));
    const int wordStart = wordStartBefore(text, caret);
    matches_ = nicksStartingWith(QStringView(text).mid(wordStart, caret - wordStart), nicks);
    if (matches_.isEmpty()) return false;
    index_ = -1; // apply() steps to the first
    wordStart_ = wordStart;
    replacedEnd_ = caret;
    return true;
}

void NickCompletion::apply(QString& text, int& caret) {
    // index_ wraps: with matches [alice, alan], successive Tabs give alice, alan, alice. At word
    // start 0 the first gives "alice: " (7 characters), so replacedEnd_ becomes 7 and the next Tab
    // replaces exactly those 7 with "alan: ".
    index_ = (index_ + 1) % int(matches_.size());
    const QString completed =
        matches_[index_] + (wordStart_ == 0 ? QStringLiteral(": ") : QStringLiteral(" "));
    text.replace(wordStart_, replacedEnd_ - wordStart_, completed);
    replacedEnd_ = wordStart_ + int(completed.size());
    caret = replacedEnd_;
    // Saved so that continues() can recognise the text this completion left behind.
    lastText_ = text;
}
