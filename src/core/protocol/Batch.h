#pragma once
// The batches of lines the server has opened and not yet closed (the batch capability).
// Netsplit and netjoin batches collect who left or came per channel for one summary line
// each; lines of other batch types are shown as they come.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct OpenBatch {
    QString reference;
    QString type;     // lower case: "netsplit", "netjoin", or another the client shows as usual
    QString detail;   // the batch's parameters (the two servers of a netsplit)
    QString parent;   // the reference of the batch this one is nested in; empty: none
    int lines = 0;    // lines collected so far
    QDateTime opened; // by the clock
    struct ChannelNicks {
        QString channel;
        QStringList nicks;
    };
    std::vector<ChannelNicks> channels; // in the order they were first touched
};

struct OpenBatches {
    // Batches open at once; a server opening more has the extra ones' lines shown as usual.
    static constexpr size_t MaxOpen = 32;
    // Lines one batch collects; at this many its summary is shown and its further lines are
    // shown as usual, so a batch that never ends neither grows nor hides lines for ever.
    static constexpr int MaxLines = 5000;
    // Seconds a batch may stay open: a later line of the server ends it first.
    static constexpr int MaxSeconds = 60;
    // Nicks a summary line names; the rest are counted.
    static constexpr qsizetype NamesShown = 20;

    std::vector<OpenBatch> batches;
};
