#include "Mentions.h"

void MentionList::add(Mention mention) {
    entries_.push_back(std::move(mention));
    if (entries_.size() > MaxMentions) entries_.pop_front();
    if (added) added();
}

void MentionList::forgetNetwork(const Network* network) {
    for (Mention& mention : entries_) {
        if (mention.network == network) mention.network = nullptr;
    }
}
