#!/usr/bin/python3
"""Reading a busy channel: each tab tells how much happened in it (events, messages, a
highlight or private message) in its look and to screen readers, Ctrl+Alt+A goes to the
liveliest tab, a muted tab stays quiet, the unread marker shows where reading stopped and
goes once the user writes, and the mentions pane leads to each highlight and private
message."""

from harness import Talk, case, check, check_equal, main

CHANNEL = "#kelpy"
OTHER = "#other"
# "hlights" is a list of words each followed by a space: the word after the last is none.
HIGHLIGHTS = "kelpyfan end"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme", en_hlights=1, hlights=HIGHLIGHTS)
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def tab(s, kelpy, name):
    return s.a11y.find(kelpy, "page tab", name, showing=True)


def described(s, kelpy, name):
    return (tab(s, kelpy, name).description or "").split(", ")


def wait_described(s, kelpy, name, part):
    s.wait_for(lambda: part in described(s, kelpy, name), f"{name}'s tab to say {part!r}",
               evidence=lambda: repr(described(s, kelpy, name)))


def wait_current(s, kelpy, name):
    s.wait_for(lambda: s.a11y.tabs(kelpy)[1] == name, f"the tab {name} selected",
               evidence=lambda: repr(s.a11y.tabs(kelpy)))


def wait_logged(s, conversation, line):
    s.wait_for(lambda: line in s.log_lines(conversation), f"{line!r} in {conversation}",
               evidence=lambda: repr(s.log_lines(conversation)[-4:]))


def say_in_channel(s, text):
    s.bob.send(f"PRIVMSG {CHANNEL} :{text}")
    wait_logged(s, CHANNEL, f"<bob> {text}")


@case(essential=True)
def activity_levels_show_on_the_tabs(s):
    kelpy = s.start_kelpy()
    s.talk = Talk(s, kelpy, s.bob, s.connect_and_join(kelpy, CHANNEL, s.bob))
    kelpy.type(f"/join {OTHER}")
    kelpy.key("Return")
    s.wait_for(lambda: s.a11y.tabs(kelpy) == (["Status", CHANNEL, OTHER], OTHER),
               f"{OTHER} joined and shown", evidence=lambda: repr(s.a11y.tabs(kelpy)))
    amy = s.user("amy")
    amy.join(CHANNEL)
    wait_described(s, kelpy, CHANNEL, "new events")
    say_in_channel(s, "hello all")
    wait_described(s, kelpy, CHANNEL, "new messages")
    s.screenshot("tab-with-messages")
    amy.send(f"PART {CHANNEL}")  # an event after a message leaves the tab at messages
    s.talk.sync("psst")  # bob's private tab opens behind the one shown
    wait_described(s, kelpy, "bob", "highlighted")
    check("new messages" in described(s, kelpy, CHANNEL), f"{CHANNEL} still at messages: "
          f"{described(s, kelpy, CHANNEL)}")
    say_in_channel(s, "kelpyfan, look here")
    wait_described(s, kelpy, CHANNEL, "highlighted")
    s.screenshot("tabs-highlighted")
    check_equal(described(s, kelpy, OTHER), [""], "the shown tab's description")


@case(essential=True)
def ctrl_alt_a_goes_to_the_liveliest_tab(s):
    kelpy = s.talk.kelpy
    # Both others are highlighted: the first after the shown one (round the row) goes first.
    kelpy.key("ctrl+alt+a")
    wait_current(s, kelpy, "bob")
    check_equal(described(s, kelpy, "bob"), [""], "bob's description once shown")
    kelpy.key("ctrl+alt+a")
    wait_current(s, kelpy, CHANNEL)


@case
def a_muted_tab_stays_quiet(s):
    kelpy = s.talk.kelpy
    def windows():
        return s.xdotool("search", "--onlyvisible", "--pid", str(kelpy.pid), ok=False).split()

    before = len(windows())
    x, y, w, h = s.a11y.extents(tab(s, kelpy, CHANNEL))
    kelpy.move_pointer(x + w // 3, y + h // 2)
    s.xdotool("click", "3")
    s.wait_for(lambda: len(windows()) > before, "the tab's menu")
    s.screenshot("tab-menu-mute")
    kelpy.key("y")
    kelpy.key("ctrl+Next")  # to #other
    wait_current(s, kelpy, OTHER)
    say_in_channel(s, "kelpyfan: quiet now")
    wait_described(s, kelpy, CHANNEL, "muted")
    s.settle(0.3)
    check_equal(described(s, kelpy, CHANNEL), ["muted"], "the muted tab's description")


@case
def unread_marker_shows_where_reading_stopped(s):
    kelpy = s.talk.kelpy
    # #kelpy was left for #other before "kelpyfan: quiet now" came.
    kelpy.key("ctrl+Prior")
    wait_current(s, kelpy, CHANNEL)
    view = s.a11y.conversation_view(kelpy)
    check_equal(view.description, "Unread lines start at: <bob> kelpyfan: quiet now",
                "the view's description")
    s.screenshot("unread-marker")
    x, y, w, h = s.a11y.extents(view)
    red = bytes([220, 40, 40])
    shown = s.settled_pixels((x, y, w, h))
    check(red * 8 in shown, "a red marker line across the view")
    s.talk.says_and_expect("thanks, read it", f"PRIVMSG {CHANNEL} :thanks, read it")
    s.wait_for(lambda: not s.a11y.conversation_view(kelpy).description,
               "the marker gone once the user wrote",
               evidence=lambda: repr(s.a11y.conversation_view(kelpy).description))
    check(red * 8 not in s.settled_pixels((x, y, w, h)), "no marker line left")


@case
def mentions_pane_leads_to_each_mention(s):
    kelpy = s.talk.kelpy
    kelpy.key("ctrl+Next")
    wait_current(s, kelpy, OTHER)
    kelpy.key("ctrl+alt+m")
    roles = ["table cell", "tree item"]
    s.a11y.find_any(kelpy, roles, "<bob> psst")
    names = s.a11y.names_in(s.a11y.find_any(kelpy, ["tree table", "tree", "table"], "Mentions"))
    for expected in [CHANNEL, "bob", "<bob> kelpyfan, look here", "<bob> kelpyfan: quiet now"]:
        check(expected in names, f"{expected!r} in the mentions pane: {names}")
    s.screenshot("mentions-pane")
    # The keyboard: the first mention (bob's private message) with Home and Enter.
    kelpy.key("Home", "Return")
    wait_current(s, kelpy, "bob")
    # The pointer: a double click on the channel's highlight.
    cell = s.a11y.find_any(kelpy, roles, "<bob> kelpyfan, look here")
    x, y, w, h = s.a11y.extents(cell)
    kelpy.move_pointer(x + w // 3, y + h // 2)
    s.xdotool("click", "--repeat", "2", "1")
    wait_current(s, kelpy, CHANNEL)
    s.screenshot("mention-chosen")


if __name__ == "__main__":
    main("reading", setup)
