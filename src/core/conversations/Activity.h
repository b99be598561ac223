#pragma once
// How much a tab's unseen lines matter: the tab strip draws each level in its own way and
// the "next active tab" key goes to the highest.
#include <QtGlobal>

enum class Activity : quint8 {
    None,      // nothing new
    Events,    // joins, parts, quits, modes, server replies
    Messages,  // someone said something
    Highlight, // a highlight, or a message in a private conversation
};

// The activity a line of a colour class brings to its tab (-1: a line of no class, such as
// the program's own notices). A message in a private conversation counts as a highlight.
Activity activityOfLine(int colourClass, bool privateConversation);
