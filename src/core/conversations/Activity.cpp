/*
 * Turns a line's colour class into the activity it brings to its tab: highlight lines, and
 * ordinary talk in a private conversation, rank highest; other talk counts as messages, and
 * anything else as events.
 */
#include "Activity.h"

#include "colours/ColourClasses.h"

Activity activityOfLine(int colourClass, bool privateConversation) {
    switch (colourClass) {
    case ClassHlight:
        return Activity::Highlight;
    case ClassNormal:
    case ClassAction:
    case ClassNotice:
        return privateConversation ? Activity::Highlight : Activity::Messages;
    default:
        return Activity::Events;
    }
}
