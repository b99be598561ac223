#!/usr/bin/python3
"""Ignore masks and the channel browser as a user drives them: an ignore mask with its types
added on the Options page (the everyone-mask question declined first) silences that user's
messages and joins while others still get through; Commands > Channel list opens the browser,
typing in its filter narrows the rows and Enter joins the channel left."""

from harness import case, check, check_equal, main

CHANNEL = "#kelpy"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)
    s.alice = s.user("alice")
    s.alice.join(CHANNEL)
    # Channels for the browser, each with a user in it.
    s.carol = s.user("carol")
    for channel in ("#linux", "#linux-dev", "#rust"):
        s.carol.join(channel)


def click(s, kelpy, node):
    x, y, w, h = s.a11y.extents(node)
    kelpy.click(x + w // 2, y + h // 2)


def wait_log(s, text, what):
    s.wait_for(lambda: text in s.log_lines(CHANNEL), what,
               evidence=lambda: repr(s.log_lines(CHANNEL)))


def add_ignore_mask(s, kelpy, mask):
    click(s, kelpy, s.a11y.find(kelpy, "push button", "Add", showing=True))
    s.a11y.find(kelpy, "dialog", "Add to ignore list", showing=True)
    kelpy.focus_dialog()
    kelpy.type(mask)
    kelpy.key("Return")


def everyone_question(s, kelpy):
    boxes = [n for role in ("alert", "dialog")
             for n in s.a11y.all(kelpy, role, "Add to ignore list", showing=True)]
    return any("matches everyone" in name for box in boxes for name in s.a11y.names_in(box))


@case(essential=True)
def ignore_mask_set_in_options_takes_effect(s):
    kelpy = s.start_kelpy()
    s.kelpy = kelpy
    s.connect_and_join(kelpy, CHANNEL, s.bob)
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()
    click(s, kelpy, s.a11y.find(kelpy, "page tab", "Info", showing=True))

    # A mask of wildcards alone is asked about; No adds nothing.
    add_ignore_mask(s, kelpy, "*!*@*")
    s.wait_for(lambda: everyone_question(s, kelpy), "the question about the everyone-mask",
               evidence=lambda: s.a11y.tree(kelpy))
    s.screenshot("everyone-question")
    kelpy.key("Escape")
    s.wait_for(lambda: not everyone_question(s, kelpy), "the question to close")
    kelpy.focus_dialog()

    add_ignore_mask(s, kelpy, "b?b!*@*")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Add to ignore list", showing=True),
               "the prompt to close")
    kelpy.focus_dialog()
    click(s, kelpy, s.a11y.find(kelpy, "check box", "Enable Ignores", showing=True))
    click(s, kelpy, s.a11y.find(kelpy, "check box", "Joins/Parts", showing=True))
    s.screenshot("ignore-types")
    click(s, kelpy, s.a11y.find(kelpy, "push button", "OK", showing=True))
    s.wait_for(lambda: not kelpy.dialog_windows(), "the options dialog to close")
    values = s.read_settings()
    check_equal(values.get("ignore", "").strip('"'), "b?b!*@*;mncj ", "the stored ignore list")
    check_equal(values.get("en_ignore"), "1", "the ignore list switched on")

    s.bob.send(f"PRIVMSG {CHANNEL} :you cannot read me")
    s.bob.send(f"PART {CHANNEL}")
    s.bob.join(CHANNEL)
    s.alice.send(f"PRIVMSG {CHANNEL} :but me you can")
    wait_log(s, "<alice> but me you can", "alice's line in the channel's log")
    lines = s.log_lines(CHANNEL)
    check(not any("bob" in line for line in lines[-4:]),
          f"nothing of bob after the ignore: {lines[-4:]!r}")


@case
def join_a_channel_from_the_channel_browser(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+c", "Channel list", "h")
    channels = s.a11y.find_any(kelpy, ["tree table", "tree", "table"], "Channels")
    s.wait_for(lambda: "#rust" in s.a11y.names_in(channels), "the listed channels",
               evidence=lambda: repr(s.a11y.names_in(channels)))
    kelpy.type("linux-")
    s.wait_for(lambda: "#rust" not in s.a11y.names_in(channels) and
               "#linux-dev" in s.a11y.names_in(channels), "the filter to leave #linux-dev",
               evidence=lambda: repr(s.a11y.names_in(channels)))
    s.screenshot("channel-browser")
    mark = s.carol.mark()
    kelpy.key("Return")
    s.carol.wait_line(lambda l: l.startswith(b":kelpyme!") and b" JOIN " in l
                      and b"#linux-dev" in l, "kelpyme joining #linux-dev", mark)


if __name__ == "__main__":
    main("masks_and_list", setup)
