/*
 * Adds mentions, dropping the oldest past MaxMentions before the added callback runs, and rewrites
 * matching entries in place when lines are prepended or a network closes.
 */
#include "Mentions.h"

void MentionList::add(Mention mention) {
    entries_.push_back(std::move(mention));
    if (entries_.size() > MaxMentions) entries_.pop_front();
    if (added) added();
}

void MentionList::linesPrepended(const Network* network, const QString& conversation, int count) {
    for (Mention& mention : entries_) {
        if (mention.network == network &&
            mention.conversation.compare(conversation, Qt::CaseInsensitive) == 0)
            mention.line += count;
    }
}

void MentionList::forgetNetwork(const Network* network) {
    for (Mention& mention : entries_) {
        if (mention.network == network) mention.network = nullptr;
    }
}
