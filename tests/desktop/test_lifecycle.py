#!/usr/bin/python3
"""Conversations outlive the connection. The test's ngircd is killed while the program is in
two channels (one with a key): every tab stays with its lines, marked not joined, and the
status tab shows one "Reconnecting in N s" line per try, each wait longer than the one before
(the proxy accepts each try and closes it, as the server is down). Once ngircd is back the
program signs on, joins both channels again (the key first) and says "*** Reconnected" in each,
without changing the selected tab. A kick with an empty reason keeps the channel's tab, and
Rejoin in the tab's own menu joins it again."""

import re

from harness import case, check, check_equal, main

KEYED = "#life"
OTHER = "#other"
NICK = "kelpyme"
RECONNECTING = re.compile(r"^\*\*\* Reconnecting in (\d+) s$")


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick=NICK, reconnect=1)


def status(s):
    return s.log_lines("Status")


def welcomes(s):
    return [l for l in status(s) if "Welcome to the Internet Relay Network" in l]


def waits(s, after):
    return [int(m.group(1)) for m in map(RECONNECTING.match, status(s)[after:]) if m]


def tab(s, kelpy, name):
    return s.a11y.find(kelpy, "page tab", name, showing=True)


def not_joined(s, kelpy, name):
    """Whether the tab's description says it is not joined (it may name its activity too)."""
    return "not joined" in (tab(s, kelpy, name).description or "").split(", ")


def right_click(s, kelpy, node):
    """Right-clicks the node and waits for the pop-up menu's window."""
    def shown():
        return s.xdotool("search", "--onlyvisible", "--pid", str(kelpy.pid), ok=False).split()

    x, y, w, h = s.a11y.extents(node)
    before = len(shown())
    kelpy.move_pointer(x + w // 2, y + h // 2)
    s.xdotool("click", "3")
    s.wait_for(lambda: len(shown()) > before, "the context menu")


def joined_by_program(line):
    return line.startswith(f":{NICK}!".encode()) and b" JOIN " in line


@case(essential=True)
def server_restart_keeps_tabs_and_rejoins(s):
    watcher = s.user("watcher")
    watcher.join(KEYED)
    watcher.send(f"MODE {KEYED} +k sekrit")
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(s.proxy.signed_on, "the server to welcome the program", 10, s.proxy.dump)
    mark = watcher.mark()
    kelpy.type(f"/join {KEYED} sekrit")
    kelpy.key("Return")
    watcher.wait_line(joined_by_program, f"the program joining {KEYED}", mark)
    kelpy.type(f"/join {OTHER}")
    kelpy.key("Return")
    s.wait_for(lambda: s.a11y.tabs(kelpy) == (["Status", KEYED, OTHER], OTHER), "both tabs")

    before = len(status(s))
    s.kill_ircd()
    s.wait_for(lambda: len(waits(s, before)) >= 3, "three reconnect tries", 25,
               evidence=lambda: repr(status(s)[before:]))
    tries = waits(s, before)
    check(tries[0] <= 2 and all(a < b for a, b in zip(tries, tries[1:])),
          f"each wait longer than the one before: {tries}")
    check_equal(s.a11y.tabs(kelpy), (["Status", KEYED, OTHER], OTHER), "tabs while down")
    check_equal(s.log_lines(KEYED).count("*** Disconnected"), 1,
                "Disconnected lines in the channel's tab, whatever the number of tries")
    check(not_joined(s, kelpy, KEYED), "the kept tab's description says it is not joined")
    check_equal(s.a11y.nicks(kelpy), [], f"the nick list of {OTHER} while down")
    s.screenshot("tabs-kept-while-down")

    welcomed = len(welcomes(s))
    sent_before = len(s.proxy.sent())
    s.restart_ircd()
    s.wait_for(lambda: len(welcomes(s)) > welcomed, "the program to sign on again", 40,
               evidence=lambda: repr(status(s)[-6:]))
    for channel in (KEYED, OTHER):
        s.wait_for(lambda: s.log_lines(channel)[-2:] ==
                   ["*** Reconnected", f"*** Now talking in {channel}"],
                   f"{channel} joined again", evidence=lambda: repr(s.log_lines(channel)[-4:]))
    joins = [l for l in s.proxy.sent()[sent_before:] if l.startswith(b"JOIN ")]
    check_equal(joins, [f"JOIN {KEYED},{OTHER} sekrit\n".encode()], "the rejoin line")
    check_equal(s.a11y.tabs(kelpy), (["Status", KEYED, OTHER], OTHER), "tabs after the rejoin")
    s.wait_for(lambda: s.a11y.nicks(kelpy) == [f"@{NICK}"], f"the nick list of {OTHER}")
    check(not not_joined(s, kelpy, KEYED), "the rejoined tab's description says it is joined")
    s.kelpy = kelpy
    s.screenshot("rejoined")


@case
def kick_keeps_the_tab_and_its_menu_rejoins(s):
    kelpy = s.kelpy
    op = s.user("op")
    op.join(KEYED)
    mark = op.mark()
    kelpy.focus()
    kelpy.type(f"/mode {KEYED} +o op")  # the program made the channel anew: it is operator
    kelpy.key("Return")
    op.wait_line(lambda l: f"MODE {KEYED} +o op".encode() in l, "its operator status", mark)
    op.send(f"KICK {KEYED} {NICK} :")
    s.wait_for(lambda: s.log_lines(KEYED)[-1:] == [f"You were kicked from {KEYED} by op"],
               "the kick in the channel's tab", evidence=lambda: repr(s.log_lines(KEYED)[-3:]))
    check_equal(s.a11y.tabs(kelpy)[0], ["Status", KEYED, OTHER], "tabs after the kick")
    check(not_joined(s, kelpy, KEYED), "the kicked tab's description says it is not joined")
    s.screenshot("kicked")
    mark = op.mark()
    right_click(s, kelpy, tab(s, kelpy, KEYED))
    s.screenshot("tab-menu")
    kelpy.key("j")
    op.wait_line(joined_by_program, "the program joining again from the tab's menu", mark)
    s.wait_for(lambda: not not_joined(s, kelpy, KEYED), "the tab joined again")


if __name__ == "__main__":
    main("lifecycle", setup)
