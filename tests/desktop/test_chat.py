#!/usr/bin/python3
"""Everyday chat: coloured text drawn in its colours, a link opened by a click (through the
desktop's opener, here a script that records what it was given), a mail link opened only
after a question and without its attachment field, the link's context menu, a channel name
joined by a double-click, Tab completing the nick that spoke last, reading back while new
lines arrive, Ctrl+F finding an old line, and a desktop notification (from a stand-in
notification service on the
session bus) for a private message while the window is in the background."""

import os
import stat
import sys

from harness import Talk, case, check, check_equal, main

CHANNEL = "#chat"
URL = "http://example.test/" + "path/" * 30 + "end?x=1"
FIND_HIGHLIGHT = (255, 215, 0)  # the find bar's match colour


def setup(s):
    s.start_buses()
    s.notifications = s.path("notifications.txt")
    service = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notification_service.py")
    s.start_child("notifications", [sys.executable, service, s.notifications])
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    # The desktop's opener: Qt runs xdg-open from PATH when there is one (BROWSER otherwise).
    s.opened = s.path("opened.txt")
    tools = s.path("bin")
    os.makedirs(tools)
    opener = os.path.join(tools, "xdg-open")
    with open(opener, "w") as out:
        out.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{s.opened}'\n")
    os.chmod(opener, stat.S_IRWXU)
    s.tools_env = {"PATH": tools + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
                   "BROWSER": opener}
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def opened(s):
    try:
        with open(s.opened) as recorded:
            return recorded.read().splitlines()
    except OSError:
        return []


def text_area(s):
    """The conversation view's text area on the screen (inside the frame, left of the bar)."""
    x, y, w, h = s.a11y.extents(s.a11y.conversation_view(s.kelpy))
    return x + 2, y + 2, w - 22, h - 4


def bottom_row_point(s, dx=30):
    """A point on the view's bottom row of text, dx pixels from the text's left edge."""
    x, y, w, h = text_area(s)
    return x + 3 + dx, y + h - 7


def count_colour(pixels, colour):
    wanted = bytes(colour)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == wanted)


def bob_says(s, text, logged):
    s.bob.send(f"PRIVMSG {CHANNEL} :{text}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> {logged}"], "bob's line to arrive",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-3:]))
    s.settle(0.3)


@case(essential=True)
def connect_and_join(s):
    s.kelpy = s.start_kelpy(env=s.tools_env)
    prefix = s.connect_and_join(s.kelpy, CHANNEL, s.bob)
    s.talk = Talk(s, s.kelpy, s.bob, prefix)
    s.wait_for(lambda: s.log_lines(CHANNEL)[:1] == [f"*** Now talking in {CHANNEL}"],
               "the channel's log", evidence=lambda: repr(s.log_lines(CHANNEL)))


@case
def coloured_line_is_drawn_in_its_colours(s):
    area = text_area(s)
    check_equal(count_colour(s.settled_pixels(area), (255, 0, 0)), 0, "red pixels before")
    # White on red (0 on 4), bold; the log keeps the text without the codes.
    bob_says(s, "\x02\x0300,04" + " RED " * 8 + "\x0f plain", " RED " * 8 + " plain")
    red = count_colour(s.settled_pixels(area), (255, 0, 0))
    check(red > 200, f"the red background is drawn ({red} red pixels)")
    check(all(c not in "".join(s.a11y.conversation_lines(s.kelpy)) for c in "\x02\x03\x0f"),
          "no formatting code in what the view tells")


@case
def clicking_a_link_opens_it(s):
    # The address wraps over several rows: the bottom row is address from its left edge.
    bob_says(s, f"look {URL}", f"look {URL}")
    s.kelpy.click(*bottom_row_point(s))
    s.wait_for(lambda: opened(s) == [URL], "the opener to get the address",
               evidence=lambda: repr(opened(s)))


def shown_windows(s):
    return s.xdotool("search", "--onlyvisible", "--pid", str(s.kelpy.pid), ok=False).split()


@case
def link_menu_copies_the_address(s):
    before = len(shown_windows(s))
    s.kelpy.move_pointer(*bottom_row_point(s))
    s.xdotool("click", "3")
    s.wait_for(lambda: len(shown_windows(s)) > before, "the link's menu")
    s.kelpy.key("c")  # Copy link address
    s.wait_for(lambda: s.clipboard() == URL, "the address on the clipboard",
               evidence=lambda: repr(s.clipboard()))
    s.wait_for(lambda: len(shown_windows(s)) == before, "the menu to close")


@case
def drag_from_a_link_selects(s):
    x, y = bottom_row_point(s)
    s.kelpy.drag((x, y), (x + 60, y))
    # The clipboard held the whole address (the menu's copy); now it holds the dragged piece.
    s.wait_for(lambda: len(s.clipboard()) >= 2 and s.clipboard() in URL and s.clipboard() != URL,
               "a piece of the address on the clipboard", evidence=lambda: repr(s.clipboard()))
    s.settle(0.5)
    check_equal(opened(s), [URL], "what the opener got (nothing new)")


@case
def a_mail_link_asks_first(s):
    kelpy = s.kelpy
    link = "mailto:bob@x.test?subject=hi&attach=/etc/passwd"  # on one row
    bob_says(s, link, link)
    shown = "mailto:bob@x.test?subject=hi"
    for answer, expected in (("alt+n", [URL]), ("alt+y", [URL, shown])):
        kelpy.click(*bottom_row_point(s, dx=120))
        question = s.a11y.find_any(kelpy, ["alert", "dialog"], "Open link")
        check(any(text.endswith(shown) for text in s.a11y.names_in(question)),
              f"the question names the link: {s.a11y.names_in(question)!r}")
        s.screenshot("mail-link-question")
        s.settle(0.5)
        check_equal(opened(s), [URL], "what the opener got before the answer")
        kelpy.focus_dialog()
        kelpy.key(answer)
        s.wait_for(lambda: not kelpy.dialog_windows(), "the question to close")
        s.wait_for(lambda: opened(s) == expected, f"the opener after {answer}",
                   evidence=lambda: repr(opened(s)))
    s.settle(0.5)
    kelpy.focus()


@case
def double_click_on_a_channel_joins_it(s):
    name = "#" + "room" * 30
    bob_says(s, f"come {name}", f"come {name}")
    sent = len(s.proxy.sent())
    x, y = bottom_row_point(s)
    s.kelpy.move_pointer(x, y)
    s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    s.wait_for(lambda: f"join {name}\n".encode() in s.proxy.sent()[sent:] or
               f"JOIN {name}\n".encode() in s.proxy.sent()[sent:],
               "the program to join the channel", evidence=s.proxy.dump)
    s.kelpy.focus()


@case
def tab_completes_the_nick_that_spoke_last(s):
    talk, kelpy = s.talk, s.kelpy
    for nick in ("carla", "carmen"):
        user = s.user(nick)
        user.join(CHANNEL)
        s.wait_for(lambda: any(n.lstrip("@+") == nick for n in s.a11y.nicks(kelpy)),
                   f"{nick} in the nick list", evidence=lambda: repr(s.a11y.nicks(kelpy)))
    s.users[-1].send(f"PRIVMSG {CHANNEL} :hello all")  # carmen spoke last
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<carmen> hello all"], "carmen's line",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-3:]))
    kelpy.focus()
    kelpy.type("car")
    kelpy.key("Tab")
    kelpy.wait_input("carmen: ")
    kelpy.key("Tab")
    kelpy.wait_input("carla: ")
    talk.says_and_expect("hi", f"PRIVMSG {CHANNEL} :carla: hi")


def upper_half(area):
    x, y, w, h = area
    return x, y, w, h // 2


@case
def reading_back_keeps_the_view_still(s):
    kelpy = s.kelpy
    # A window small enough for these lines to fill pages.
    s.xdotool("windowsize", "--sync", kelpy.window, "480", "640")
    long = " ".join(["a long line that wraps over rows"] * 12)
    for n in range(8):  # few lines (the server paces a sender) that fill pages
        s.bob.send(f"PRIVMSG {CHANNEL} :{n} {long}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> 7 {long}"], "bob's lines",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-2:]))
    kelpy.focus()
    kelpy.key("Prior")  # Page Up from the input box
    area = upper_half(text_area(s))
    reading = s.settled_pixels(area)
    for n in range(2):
        s.bob.send(f"PRIVMSG {CHANNEL} :while you read {n}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<bob> while you read 1"], "new lines",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-2:]))
    button = s.a11y.find(kelpy, "push button", "New lines below", showing=True)
    check(s.settled_pixels(area) == reading, "the lines being read stay where they were")
    x, y, w, h = s.a11y.extents(button)
    kelpy.click(x + w // 2, y + h // 2)
    s.wait_for(lambda: not s.a11y.all(kelpy, "push button", "New lines below", showing=True),
               "the button to go once the newest line is shown")
    check(s.settled_pixels(area) != reading, "the view moved to the newest lines")
    # Back at the end, the view follows again; the keyboard stayed in the input box.
    bob_says(s, "following again", "following again")
    check(not s.a11y.all(kelpy, "push button", "New lines below", showing=True),
          "no button while following")
    s.talk.says_and_expect("still typing here", f"PRIVMSG {CHANNEL} :still typing here")


@case
def ctrl_f_finds_an_old_line(s):
    kelpy = s.kelpy
    bob_says(s, "the needle is here", "the needle is here")
    long = " ".join(["plenty of words that wrap"] * 16)
    for n in range(5):
        s.bob.send(f"PRIVMSG {CHANNEL} :{n} {long}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> 4 {long}"], "bob's lines",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-2:]))
    area = text_area(s)
    check_equal(count_colour(s.settled_pixels(area), FIND_HIGHLIGHT), 0, "highlight before")
    kelpy.focus()
    kelpy.key("ctrl+f")
    s.a11y.find(kelpy, "text", "Find", showing=True)
    kelpy.type("NEEDLE")
    s.wait_for(lambda: count_colour(s.pixels(area), FIND_HIGHLIGHT) > 20,
               "the match to be shown highlighted")
    kelpy.key("Escape")
    s.wait_for(lambda: count_colour(s.pixels(area), FIND_HIGHLIGHT) == 0,
               "the highlight to go with the bar")


def notifications(s):
    try:
        with open(s.notifications) as shown:
            return [line.split("\t") for line in shown.read().splitlines()]
    except OSError:
        return []


@case
def private_message_in_the_background_notifies(s):
    kelpy = s.kelpy
    # The window loses the keyboard to the screen's root window: it is in the background.
    root = s.run(["xwininfo", "-root"]).split("Window id: ")[1].split()[0]
    s.xdotool("windowfocus", root)
    s.settle(0.5)
    s.bob.send("PRIVMSG kelpyme :psst, a word")
    s.wait_for(lambda: notifications(s), "a notification", evidence=lambda: repr(notifications(s)))
    check_equal(notifications(s)[0][:2], ["bob", "&lt;bob&gt; psst, a word"],
                "its title and text (escaped)")
    # The service reports a click: the window shows bob's conversation.
    s.wait_for(lambda: s.a11y.tabs(kelpy)[1] == "bob", "bob's tab to be shown",
               evidence=lambda: repr(s.a11y.tabs(kelpy)))
    # In the foreground, a new line notifies nothing.
    kelpy.focus()
    s.settle(0.3)
    s.bob.send("PRIVMSG kelpyme :and another")
    s.wait_for(lambda: s.log_lines("bob")[-1:] == ["<bob> and another"], "bob's second line",
               evidence=lambda: repr(s.log_lines("bob")))
    s.settle(0.5)
    check_equal(len(notifications(s)), 1, "notifications shown")


if __name__ == "__main__":
    main("chat", setup)
