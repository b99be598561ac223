#!/usr/bin/python3
"""Nick colours as a user sees them: in a channel with bob and carol, each of their nicks is
drawn in a colour of its own (read from the text view's attributes over AT-SPI and seen on
the screen), the user's own nick in the line's colour; "Nick colours: Off" on the Colors page
draws every nick in its line's colour again, and the "Dark" preset recolours the lines
already shown."""

import re

from harness import Failure, case, check, check_equal, main

CHANNEL = "#nicks"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.carol = s.user("carol")
    s.bob.join(CHANNEL)
    s.carol.join(CHANNEL)


def click(s, kelpy, node):
    x, y, w, h = s.a11y.extents(node)
    kelpy.click(x + w // 2, y + h // 2)


def colour_at(s, kelpy, offset):
    """The colour the text view reports for the character at offset, and the run it spans."""
    text = s.a11y.conversation_view(kelpy).queryText()
    attributes, start, end = text.getAttributeRun(offset, False)
    for attribute in attributes:
        name, _, value = attribute.partition(":")
        if name.strip() in ("fg-color", "color"):
            numbers = tuple(int(n) for n in re.findall(r"\d+", value)[:3])
            return numbers, (start, end)
    raise Failure(f"no colour at {offset}: {attributes}")


def nick_colours(s, kelpy, said_by):
    """For each nick whose line "<nick> ..." is shown: the colour of the nick and of the rest of
    its line."""
    view = s.a11y.conversation_view(kelpy)
    text = s.a11y.text(view)
    found = {}
    for nick in said_by:
        line_at = text.rfind(f"<{nick}> ")
        check(line_at >= 0, f"{nick}'s line shown: {text!r}")
        nick_colour, _ = colour_at(s, kelpy, line_at + 1)
        line_colour, _ = colour_at(s, kelpy, line_at + len(nick) + 3)
        found[nick] = (nick_colour, line_colour)
    return found


def say_lines(s, kelpy):
    s.bob.send(f"PRIVMSG {CHANNEL} :bob speaks first")
    s.carol.send(f"PRIVMSG {CHANNEL} :and carol answers")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-2:] ==
               ["<bob> bob speaks first", "<carol> and carol answers"], "bob's and carol's lines",
               evidence=lambda: "\n".join(s.log_lines(CHANNEL)))
    kelpy.type("hello both")
    kelpy.key("Return")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<kelpyme> hello both"], "the own line",
               evidence=lambda: "\n".join(s.log_lines(CHANNEL)))


def open_colors_page(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()
    click(s, kelpy, s.a11y.find(kelpy, "page tab", "Colors", showing=True))
    s.a11y.find(kelpy, "list", "Text colors", showing=True)


def choose_in_combo(s, kelpy, current, wanted):
    """Opens the combo box now showing current and picks wanted from its list."""
    click(s, kelpy, s.a11y.find(kelpy, "combo box", current, showing=True))
    click(s, kelpy, s.a11y.find(kelpy, "list item", wanted, showing=True))
    s.a11y.find(kelpy, "combo box", wanted, showing=True)


def press_ok(s, kelpy):
    click(s, kelpy, s.a11y.find(kelpy, "push button", "OK", showing=True))
    s.wait_for(lambda: not kelpy.dialog_windows(), "the options dialog to close")


def count_colour(pixels, colour, tolerance=40):
    return sum(1 for i in range(0, len(pixels), 3)
               if all(abs(pixels[i + k] - colour[k]) <= tolerance for k in range(3)))


@case(essential=True)
def two_nicks_are_drawn_in_colours_of_their_own(s):
    kelpy = s.start_kelpy()
    s.first = kelpy
    s.connect_and_join(kelpy, CHANNEL, s.bob)
    s.wait_for(lambda: f"*** Now talking in {CHANNEL}" in s.log_lines(CHANNEL), "the channel")
    say_lines(s, kelpy)
    s.wait_for(lambda: "<kelpyme> hello both" in s.a11y.text(s.a11y.conversation_view(kelpy)),
               "the own line in the view")
    found = nick_colours(s, kelpy, ["bob", "carol", "kelpyme"])
    bob, carol, own = found["bob"], found["carol"], found["kelpyme"]
    check(bob[0] != bob[1], f"bob's nick in a colour other than his line's: {bob}")
    check(carol[0] != carol[1], f"carol's nick in a colour other than her line's: {carol}")
    check(bob[0] != carol[0], f"bob and carol in different colours: {bob[0]} {carol[0]}")
    check_equal(own[0], own[1], "the own nick in its line's colour")
    # The nick colours are on the screen too.
    box = s.a11y.extents(s.a11y.conversation_view(kelpy))
    pixels = s.settled_pixels(box)
    s.screenshot("nick-colours-on")
    for nick in ("bob", "carol"):
        seen = count_colour(pixels, found[nick][0])
        check(seen >= 5, f"{nick}'s colour {found[nick][0]} on the screen ({seen} pixels)")
    s.nick_colour = bob[0]


@case
def nick_colours_off_draws_nicks_in_their_lines_colour(s):
    kelpy = s.first
    open_colors_page(s, kelpy)
    choose_in_combo(s, kelpy, "Standard", "Off")
    press_ok(s, kelpy)
    check_equal(s.read_settings().get("nickcolours"), "0", "the setting stored")
    s.wait_for(lambda: all(nick == line for nick, line in
                           nick_colours(s, kelpy, ["bob", "carol"]).values()),
               "bob and carol drawn in their lines' colour",
               evidence=lambda: str(nick_colours(s, kelpy, ["bob", "carol"])))
    s.screenshot("nick-colours-off")


@case
def the_dark_preset_recolours_the_lines_shown(s):
    kelpy = s.first
    before = nick_colours(s, kelpy, ["bob"])["bob"][1]
    open_colors_page(s, kelpy)
    choose_in_combo(s, kelpy, "Readable light", "Dark")
    press_ok(s, kelpy)
    s.wait_for(lambda: nick_colours(s, kelpy, ["bob"])["bob"][1] != before,
               "bob's earlier line in the dark table's colour")
    after = nick_colours(s, kelpy, ["bob"])["bob"][1]
    check(min(after) > 150, f"light text on the dark background: {after}")
    s.screenshot("dark-preset")


if __name__ == "__main__":
    main("nick_colours", setup)
