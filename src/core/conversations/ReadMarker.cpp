/*
 * Keeps the marker's line and a bounded queue of recent line numbers with their times; readUpTo
 * searches that queue to turn a read time into a line, and prepending shifts both.
 */
#include "ReadMarker.h"

#include <algorithm>

void ReadMarker::lineAdded(int line, qint64 msecs) {
    times_.emplace_back(line, msecs);
    // Past KeptTimes the oldest entry is dropped, so a read time older than every kept line puts
    // the marker at the oldest kept line.
    if (times_.size() > size_t(KeptTimes)) times_.pop_front();
}

void ReadMarker::linesPrepended(int count) {
    if (line_ >= 0) line_ += count;
    for (auto& entry : times_)
        entry.first += count;
}

void ReadMarker::leave(int lineCount) {
    line_ = lineCount;
}

bool ReadMarker::readUpTo(qint64 msecs, int lineCount) {
    // Server times may run out of order (a replayed line): the first newer line is taken.
    const auto newer = std::find_if(times_.begin(), times_.end(),
                                    [msecs](const auto& entry) { return entry.second > msecs; });
    const int line = newer == times_.end() ? lineCount : newer->first;
    if (line == line_) return false;
    line_ = line;
    return true;
}

int ReadMarker::lineAbove(int lineCount) const {
    return line_ >= 0 && line_ < lineCount ? line_ : -1;
}
