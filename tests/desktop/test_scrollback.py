#!/usr/bin/python3
"""Scrollback from the logs: with the history file switched off, a channel chatted in during
one run shows its last logged lines when it is joined again after a restart, under a line with
the log's date and above an end line, before the new join line; the lines are not written to
the log a second time. A log of an earlier day written by hand (formatting codes, a line of
binary garbage, a Windows-1252 accent) shows as text. The number of lines is set on the
Options dialog's History page."""

import datetime
import os

from harness import case, check, check_equal, main

CHANNEL = "#scroll"
SAID = [f"before the restart {n}" for n in range(1, 4)]
OLD_DAY = "2020-02-02"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme", historyfile=0)
    # A log of an earlier day, as an older client or an older Kelpy may have left it.
    with open(os.path.join(s.log_dir(), f"{CHANNEL}.{OLD_DAY}.txt"), "wb") as log:
        log.write(b"<carol> \x02bold\x02 and \x034,2colour\x03\r\n"
                  b"\x00\x01\xfe\xff garbage \x1b[2J\r\n"
                  b"<carol> caf\xe9 from an old client\r\n")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def restart(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")
    connections = len(s.proxy.connections)
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: len(s.proxy.connections) > connections, "the program to connect again")
    s.wait_for(s.proxy.signed_on, "the server to welcome the program", 10, s.proxy.dump)
    return kelpy


def join(s, kelpy):
    mark = s.bob.mark()
    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    s.bob.wait_line(lambda l: l.startswith(b":kelpyme!") and b" JOIN " in l,
                    "the program joining", mark)


@case(essential=True)
def chat_in_the_first_run(s):
    kelpy = s.start_kelpy()
    s.connect_and_join(kelpy, CHANNEL, s.bob)
    for line in SAID:
        s.bob.send(f"PRIVMSG {CHANNEL} :{line}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> {SAID[-1]}"], "the lines logged",
               evidence=lambda: repr(s.log_lines(CHANNEL)))
    s.kelpy = kelpy


@case(essential=True)
def joining_after_a_restart_shows_the_logged_lines(s):
    kelpy = restart(s, s.kelpy)
    s.kelpy = kelpy
    logged_before = s.log_lines(CHANNEL)
    join(s, kelpy)
    today = datetime.date.today().isoformat()
    joined = f"*** Now talking in {CHANNEL}"
    expected = [f"*** From the log of {OLD_DAY}:",
                "<carol> bold and colour",
                "<carol> café from an old client",
                f"*** From the log of {today}:",
                joined] + [f"<bob> {line}" for line in SAID] + [
                "*** End of the lines from the log",
                joined]
    s.wait_for(lambda: s.a11y.conversation_lines(kelpy)[:len(expected)] == expected,
               "the logged lines above the join line",
               evidence=lambda: repr(s.a11y.conversation_lines(kelpy)))
    s.screenshot("scrollback-from-the-log")
    s.bob.send(f"PRIVMSG {CHANNEL} :after the restart")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<bob> after the restart"],
               "a line after the restart")
    check_equal(s.log_lines(CHANNEL),
                logged_before + [joined, "<bob> after the restart"],
                "the log, with nothing written twice")
    names, current = s.a11y.tabs(kelpy)
    check(current == CHANNEL, f"the channel shown: {names} {current}")


@case
def lines_from_the_log_on_the_options_dialog(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    tab = s.a11y.find(kelpy, "page tab", "History", showing=True)
    x, y, w, h = s.a11y.extents(tab)
    kelpy.click(x + w // 2, y + h // 2)
    box = s.a11y.find(kelpy, "spin button", showing=True, name="Lines from the log on reopening")
    check_equal(s.a11y.text(box), "50", "the default number of lines")
    kelpy.focus_dialog()
    kelpy.key("alt+r")
    kelpy.key("ctrl+a")
    kelpy.type("2")
    s.screenshot("scrollback-option")
    kelpy.key("Return")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the options dialog to close")
    check_equal(s.read_settings().get("scrollbacklines"), "2", "the stored number of lines")
    # Takes effect at the next opening of a conversation.
    kelpy.focus()
    kelpy.type(f"/part {CHANNEL}")
    kelpy.key("Return")
    s.wait_for(lambda: CHANNEL not in s.a11y.tabs(kelpy)[0], "the channel's tab to close")
    join(s, kelpy)
    joined = f"*** Now talking in {CHANNEL}"
    expected = [f"*** From the log of {datetime.date.today().isoformat()}:", joined,
                "<bob> after the restart", "*** End of the lines from the log", joined]
    s.wait_for(lambda: s.a11y.conversation_lines(kelpy)[:len(expected)] == expected,
               "the last two lines of the log", 
               evidence=lambda: repr(s.a11y.conversation_lines(kelpy)))

if __name__ == "__main__":
    main("scrollback", setup)
