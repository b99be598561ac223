#!/usr/bin/python3
"""The history under the text view: a flood of 50,000 lines leaves the view holding only its
newest lines in memory, and Ctrl+Home still shows the channel's first line, read back from
the history file. Ctrl+Shift+F searches every stored line, words with the search syntax's own
characters among them, and Enter shows the line found in its channel. After the program is
closed and started again, scrolling up in the channel shows the lines of the run before. The
history's settings are changed on the Options dialog's History page."""

import os
import stat

from harness import case, check, check_equal, main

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
    s.kelpy = kelpy


def shown_lines(s, kelpy):
    """The lines on screen in the shown conversation, top to bottom, as assistive technology
    reads them at each row."""
    view = s.a11y.conversation_view(kelpy)
    x, y, w, h = s.a11y.extents(view)
    text = view.queryText()
    lines = []
    for row_y in range(y + 5, y + h - 2, 6):
        offset = text.getOffsetAtPoint(x + 10, row_y, s.a11y.pyatspi.DESKTOP_COORDS)
        if offset < 0:
            continue
        line, _, _ = text.getTextAtOffset(offset, s.a11y.pyatspi.TEXT_BOUNDARY_LINE_START)
        line = line.strip("\n")
        if not lines or lines[-1] != line:
            lines.append(line)
    return lines


def search_says(s, kelpy, status):
    """The search box's status line reads status."""
    return bool(s.a11y.all(kelpy, "label", status, showing=True))


def found_cells(s, kelpy):
    """The texts of the search's list of lines found, row by row."""
    return [c.name for role in ("table cell", "tree item")
            for c in s.a11y.all(kelpy, role, showing=True)]


def search_labels(s, kelpy):
    return repr(s.a11y.names_in(s.a11y.find(kelpy, "dialog", "Search history")))


@case(essential=True)
def ctrl_shift_f_finds_a_line_and_shows_it(s):
    kelpy = s.kelpy
    # A line with the search syntax's own characters, among the flood's oldest lines.
    odd = 'odd (AND) "quoted" NEAR* line'
    s.bob.send(f"PRIVMSG {CHANNEL} :{odd}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> {odd}"], "the odd line")
    kelpy.focus()
    kelpy.key("ctrl+shift+f")
    s.a11y.find(kelpy, "dialog", "Search history", showing=True)
    kelpy.focus_dialog()
    kelpy.type('"flood line 17 of"')
    s.wait_for(lambda: search_says(s, kelpy, "1 line found"), "the search's result",
               evidence=lambda: search_labels(s, kelpy))
    cells = found_cells(s, kelpy)
    check(f"{CHANNEL} (Test)" in cells and "<bob> flood line 17 of the test" in cells,
          f"the line found with its conversation: {cells}")
    s.screenshot("search-found")
    kelpy.key("ctrl+a")
    kelpy.type(odd)
    s.wait_for(lambda: search_says(s, kelpy, "1 line found") and
               f"<bob> {odd}" in found_cells(s, kelpy), "the odd text searched as plain text",
               evidence=lambda: search_labels(s, kelpy) + repr(found_cells(s, kelpy)))
    kelpy.key("ctrl+a")
    kelpy.type('"flood line 17 of"')
    kelpy.key("Return")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Search history", showing=True),
               "the search to close on Enter")
    s.wait_for(lambda: "<bob> flood line 17 of the test" in shown_lines(s, kelpy),
               "the channel scrolled to the line found",
               evidence=lambda: repr(shown_lines(s, kelpy)))
    check_equal(s.a11y.tabs(kelpy)[1], CHANNEL, "the tab shown")
    s.screenshot("search-shows-the-line")


@case(essential=True)
def scrolling_up_after_a_restart_shows_the_lines_before_it(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.key("ctrl+End")
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")
    connections = len(s.proxy.connections)
    kelpy = s.start_kelpy()
    s.kelpy = kelpy
    # The proxy's latest connection is the last run's until the new one comes.
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: len(s.proxy.connections) > connections, "the program to connect again")
    s.wait_for(s.proxy.signed_on, "the server to welcome the program", 10, s.proxy.dump)
    mark = s.bob.mark()
    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    s.bob.wait_line(lambda l: l.startswith(b":kelpyme!") and b" JOIN " in l,
                    "the program joining again", mark)
    s.bob.send(f"PRIVMSG {CHANNEL} :after the restart")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<bob> after the restart"],
               "a line after the restart")
    kelpy.focus()
    kelpy.key("Prior")
    s.wait_for(lambda: any(newest_shown(line) for line in shown_lines(s, kelpy)),
               "Page Up to show the flood of the run before",
               evidence=lambda: repr(shown_lines(s, kelpy)))
    s.screenshot("scrollback-after-restart")
    kelpy.key("ctrl+Home")
    s.wait_for(lambda: shown_lines(s, kelpy)[:2] ==
               [f"*** Now talking in {CHANNEL}", "<bob> flood line 1 of the test"],
               "Ctrl+Home to show the first line of the run before",
               evidence=lambda: repr(shown_lines(s, kelpy)[:3]))
    kelpy.key("ctrl+End")


@case
def history_settings_on_the_options_dialog(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    tab = s.a11y.find(kelpy, "page tab", "History", showing=True)
    x, y, w, h = s.a11y.extents(tab)
    kelpy.click(x + w // 2, y + h // 2)
    store = s.a11y.find(kelpy, "check box", "Store the history in a file", showing=True)
    check(s.a11y.has_state(store, s.a11y.pyatspi.STATE_CHECKED), "storing is on by default")
    kelpy.focus_dialog()
    kelpy.key("alt+k")
    kelpy.key("ctrl+a")
    kelpy.type("30")
    kelpy.key("alt+l")
    kelpy.key("ctrl+a")
    kelpy.type("5000")
    kelpy.key("alt+s")  # storing off
    s.screenshot("history-options")
    kelpy.key("Return")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the options dialog to close")
    values = s.read_settings()
    check_equal((values.get("historydays"), values.get("historylines"),
                 values.get("historyfile")), ("30", "5000", "0"), "the stored history settings")
    # Off from the next start: nothing to search, and the file is left alone.
    kelpy.focus()
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")
    kelpy = s.start_kelpy()
    kelpy.key("ctrl+shift+f")
    s.a11y.find(kelpy, "dialog", "Search history", showing=True)
    kelpy.focus_dialog()
    kelpy.type("flood")
    s.wait_for(lambda: search_says(s, kelpy, "The history is not stored, so it cannot be searched"),
               "the search to say so", evidence=lambda: search_labels(s, kelpy))
    check(os.path.exists(s.install_dir() + "history.db"), "the history file is kept")


def newest_shown(line):
    """A line near the end of the flood."""
    words = line.split()
    return len(words) > 3 and words[2] == "line" and int(words[3]) > FLOOD - 100


if __name__ == "__main__":
    main("history", setup)
