#!/usr/bin/python3
"""The window as a desktop user meets it: the title names the conversation shown, a tab's
close cross and a middle click close it as "Close tab" does (a channel is left, a private
tab closes without a word), and F11 switches full screen on and back."""

from harness import Talk, case, check, check_equal, main

CHANNEL = "#kelpy"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def tab_box(s, kelpy, name):
    strip = s.a11y.find(kelpy, "page tab list", showing=True)
    for i in range(strip.childCount):
        tab = strip.getChildAtIndex(i)
        if s.a11y.role(tab) == "page tab" and tab.name == name:
            return s.a11y.extents(tab)
    raise AssertionError(f"no tab {name!r} in {s.a11y.tabs(kelpy)}")


def wait_title(s, kelpy, title):
    s.wait_for(lambda: kelpy.title() == title, f"the title {title!r}",
               evidence=lambda: f"the title is {kelpy.title()!r}")


def wait_tabs(s, kelpy, names):
    s.wait_for(lambda: s.a11y.tabs(kelpy)[0] == names, f"the tabs {names}",
               evidence=lambda: repr(s.a11y.tabs(kelpy)))


@case(essential=True)
def title_names_the_conversation_shown(s):
    kelpy = s.start_kelpy()
    wait_title(s, kelpy, "Status - Kelpy")
    s.talk = Talk(s, kelpy, s.bob, s.connect_and_join(kelpy, CHANNEL, s.bob))
    # Once connected the title names the network too.
    wait_title(s, kelpy, f"{CHANNEL} - Test - Kelpy")
    s.talk.sync("hello there")  # opens bob's tab behind the channel's
    kelpy.key("ctrl+Next")
    wait_title(s, kelpy, "bob - Test - Kelpy")
    kelpy.key("ctrl+Prior", "ctrl+Prior")
    wait_title(s, kelpy, "Status - Test - Kelpy")


@case
def close_cross_closes_a_private_tab_without_a_word(s):
    kelpy = s.talk.kelpy
    wait_tabs(s, kelpy, ["Status", CHANNEL, "bob"])
    sent = len(s.proxy.sent())
    x, y, w, h = tab_box(s, kelpy, "bob")
    kelpy.move_pointer(x + w - 10, y + h // 2 + 1)  # the cross, lit under the pointer
    s.settle(0.3)
    s.screenshot("close-cross-lit")
    kelpy.click(x + w - 10, y + h // 2 + 1)
    wait_tabs(s, kelpy, ["Status", CHANNEL])
    s.settle(0.5)
    check_equal(s.talk.sent_since(sent), [], "what closing the private tab sent")
    # The status tab has no cross: a click at the same place of it only shows it.
    x, y, w, h = tab_box(s, kelpy, "Status")
    kelpy.click(x + w - 10, y + h // 2 + 1)
    s.wait_for(lambda: s.a11y.tabs(kelpy)[1] == "Status", "the status tab to show")
    check_equal(s.a11y.tabs(kelpy)[0], ["Status", CHANNEL], "the tabs")


@case
def middle_click_leaves_a_channel(s):
    kelpy = s.talk.kelpy
    sent = len(s.proxy.sent())
    x, y, w, h = tab_box(s, kelpy, CHANNEL)
    kelpy.move_pointer(x + w // 3, y + h // 2)
    s.xdotool("click", "2")
    s.wait_for(lambda: s.talk.sent_since(sent), "the program to leave the channel",
               evidence=s.proxy.dump)
    check_equal(s.talk.sent_since(sent)[0].split(b" :")[0], f"PART {CHANNEL}".encode(),
                "what the middle click sent")
    wait_tabs(s, kelpy, ["Status"])  # gone once the server confirmed
    # A middle click on the status tab closes nothing.
    x, y, w, h = tab_box(s, kelpy, "Status")
    kelpy.move_pointer(x + w // 2, y + h // 2)
    s.xdotool("click", "2")
    s.settle(0.5)
    check_equal(s.a11y.tabs(kelpy)[0], ["Status"], "the tabs after a middle click on Status")


@case
def f11_switches_full_screen_and_back(s):
    # Xvfb has no window manager to make the window fill the screen; what the program does
    # itself is seen: the menu bar goes, and returns with the window's place and size.
    kelpy = s.talk.kelpy
    kelpy.focus()
    before = kelpy.geometry()
    kelpy.key("F11")
    s.wait_for(lambda: not s.a11y.all(kelpy, "menu bar", showing=True), "the menu bar to hide")
    kelpy.key("F11")
    s.a11y.find(kelpy, "menu bar", showing=True)
    check_equal(kelpy.geometry(), before, "the window's place and size")
    check(kelpy.running(), "the program runs on")


if __name__ == "__main__":
    main("tabs", setup)
