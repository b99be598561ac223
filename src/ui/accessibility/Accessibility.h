#pragma once
// What the custom widgets tell assistive technology (screen readers, over AT-SPI): the tab
// strip as a page tab list, each text view as read-only text, the splitter as a separator
// with the nick-list width as its value. Qt's own interfaces cover the rest (the nick list,
// the input box, the buttons), which only need their names.
//
// Nothing here costs anything while no assistive technology is listening.

class TabStrip;
class TextViewWidget;

// Registers the interfaces with Qt. Call before the first widget is shown; a second call
// changes nothing.
void installAccessibility();

// The conversations changed (one added or removed, another one current): reports the
// difference since the last call.
void announceTabChanges(TabStrip& strip);

// The activity (or the mute) of the tab at index changed.
void announceTabActivity(TabStrip& strip, int index);

// Lines were appended to the view's model: reported together at the next turn of the event
// loop, however many arrive before then.
void announceAppendedLines(TextViewWidget& view);
