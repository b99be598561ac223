/*
 * Builds a repeatable stream of lineCount CRLF-ended server lines from a seeded QRandomGenerator,
 * so one seed always yields the same bytes. Each line draws a nick from 200, a channel from ten
 * and a host from 50, then a kind from 0 to 99 that picks the command.
 */
#pragma once
// A deterministic stand-in for a recorded server stream: mostly channel messages over ten
// channels, with joins, parts, quits, nick and mode changes, notices and numerics.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

inline QByteArray recordedServerStream(int lineCount, quint32 seed = 42) {
    QRandomGenerator random(seed);
    QByteArray out;
    // About 70 bytes a line is only a size guess; longer output still grows the array.
    out.reserve(lineCount * 70);
    const char* words[] = {"hello", "there", "how",   "is",     "everyone", "doing",
                           "today", "the",   "build", "passed", "again",    "nice",
                           "work",  "see",   "you",   "later"};
    for (int i = 0; i < lineCount; ++i) {
        const QByteArray nick = "user" + QByteArray::number(random.bounded(200));
        const QByteArray channel = "#chan" + QByteArray::number(random.bounded(10));
        const QByteArray prefix = ":" + nick + "!~" + nick + "@host" +
                                  QByteArray::number(random.bounded(50)) + ".example.net ";
        // Every bounded() call advances the generator, so reordering or adding any draw changes
        // every later line for a given seed.
        const int kind = random.bounded(100);
        QByteArray text;
        // bounded(10) gives 0 to 9, so three to twelve words.
        const int wordCount = 3 + random.bounded(10);
        for (int w = 0; w < wordCount; ++w)
            text += QByteArray(w ? " " : "") + words[random.bounded(16)];
        // The kind cutoffs give 80% PRIVMSG, then 4% JOIN, 3% PART, 2% QUIT, 2% NICK, 3% MODE, 3%
        // NOTICE and 3% numeric 372; kind 85, for example, falls in the PART range.
        if (kind < 80)
            out += prefix + "PRIVMSG " + channel + " :" + text;
        else if (kind < 84)
            out += prefix + "JOIN :" + channel;
        else if (kind < 87)
            out += prefix + "PART " + channel + " :" + text;
        else if (kind < 89)
            out += prefix + "QUIT :Quit: " + text;
        else if (kind < 91)
            out += prefix + "NICK :" + nick + "_";
        else if (kind < 94)
            out += prefix + "MODE " + channel + " +o " + nick;
        else if (kind < 97)
            out += prefix + "NOTICE me :" + text;
        else
            out += ":irc.example.net 372 me :- " + text;
        out += "\r\n";
    }
    return out;
}
