#pragma once
// The batches of lines the server has opened and not yet closed (the batch capability).
// Netsplit and netjoin batches collect who left or came per channel for one summary line
// each; lines of other batch types are shown as they come. A server without batches gets the
// same summaries from quits whose reason names the two servers of a broken link: those are
// gathered into a batch of the client's own that ends when the quits stop coming, and the
// nicks it took away are remembered for a while so their joins after the netjoin are summed
// up too.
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
    // The client's own batch of a server without batches: it ends after QuietMs without a
    // line of its own (the next line or poll tick notices).
    bool endsWhenQuiet = false;
    QDateTime lastLine;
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
    // How long the client's own batch waits for one more quit or join before it ends.
    static constexpr int QuietMs = 1500;
    // How long a nick taken by a netsplit is expected back, and how many are remembered.
    static constexpr int SplitMemorySeconds = 600;
    static constexpr size_t MaxSplitNicks = 5000;

    struct SplitNick {
        QString nick;
        QString servers; // the quit reason: "hub.example.net leaf.example.net"
        QDateTime left;
    };

    std::vector<OpenBatch> batches;
    std::vector<SplitNick> splitNicks; // oldest first
};
