#!/usr/bin/python3
"""The history under the text view: a flood of 50,000 lines leaves the view holding only its
newest lines in memory, and Ctrl+Home still shows the channel's first line, read back from
the history file."""

import os
import stat

from harness import case, check, main

CHANNEL = "#history"
FLOOD = 50_000


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def top_line(s, kelpy):
    """The text of the line at the top of the shown conversation, as assistive technology
    reads it there."""
    view = s.a11y.conversation_view(kelpy)
    x, y, w, h = s.a11y.extents(view)
    text = view.queryText()
    offset = text.getOffsetAtPoint(x + 10, y + 5, s.a11y.pyatspi.DESKTOP_COORDS)
    if offset < 0:
        return ""
    line, _, _ = text.getTextAtOffset(offset, s.a11y.pyatspi.TEXT_BOUNDARY_LINE_START)
    return line.strip("\n")


@case(essential=True)
def flood_then_ctrl_home_shows_the_first_line(s):
    kelpy = s.start_kelpy()
    s.connect_and_join(kelpy, CHANNEL, s.bob)
    first = f"*** Now talking in {CHANNEL}"
    s.wait_for(lambda: s.log_lines(CHANNEL)[:1] == [first], "the channel's log",
               evidence=lambda: repr(s.log_lines(CHANNEL)))
    lines = b"".join(f":bob!b@host PRIVMSG {CHANNEL} :flood line {n} of the test\r\n".encode()
                     for n in range(1, FLOOD + 1))
    s.proxy.inject(lines)
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> flood line {FLOOD} of the test"],
               "the flood to arrive", 60, evidence=lambda: repr(s.log_lines(CHANNEL)[-2:]))
    history = s.install_dir() + "history.db"
    check(os.path.exists(history), f"the history file {history}")
    check(stat.S_IMODE(os.stat(history).st_mode) == 0o600, "the history file is private")
    s.wait_for(lambda: top_line(s, kelpy) != first, "the view at the newest lines")
    kelpy.focus()
    kelpy.key("ctrl+Home")
    s.wait_for(lambda: top_line(s, kelpy) == first, "Ctrl+Home to show the first line",
               evidence=lambda: repr(top_line(s, kelpy)))
    s.screenshot("first-line-after-flood")
    kelpy.key("ctrl+End")
    s.wait_for(lambda: newest_shown(top_line(s, kelpy)), "Ctrl+End to show the newest lines again",
               evidence=lambda: repr(top_line(s, kelpy)))


def newest_shown(line):
    """A line near the end of the flood."""
    words = line.split()
    return len(words) > 3 and words[2] == "line" and int(words[3]) > FLOOD - 100


if __name__ == "__main__":
    main("history", setup)
