#!/usr/bin/python3
"""Colours and the background picture as a user sets them: on the Colors page of the options
dialog, "Normal" is given red from the palette, and the next line said in the channel is drawn
in red; then a picture is chosen with the "Bitmap" box and the blend at 0 %, and the
conversation shows the picture, at screen scale, behind its text."""

import os
import struct

from harness import case, check, check_equal, main

CHANNEL = "#colours"
SQUARE = 40  # the test picture's squares, in screen pixels
COLOURS = ((30, 90, 200), (240, 200, 40))


def square_colour(x, y):
    return COLOURS[((x // SQUARE) + (y // SQUARE)) % 2]


def write_checkerboard_bmp(path, width, height):
    """An uncompressed 24-bit BMP of SQUARE-sized squares in the two COLOURS."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = square_colour(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - width * 3))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def click(s, kelpy, node):
    x, y, w, h = s.a11y.extents(node)
    kelpy.click(x + w // 2, y + h // 2)


def open_colors_page(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()
    click(s, kelpy, s.a11y.find(kelpy, "page tab", "Colors", showing=True))
    s.a11y.find(kelpy, "list", "Text colors", showing=True)


def press_ok(s, kelpy):
    click(s, kelpy, s.a11y.find(kelpy, "push button", "OK", showing=True))
    s.wait_for(lambda: not kelpy.dialog_windows(), "the options dialog to close")


def view_box(s, kelpy):
    return s.a11y.extents(s.a11y.conversation_view(kelpy))


def reddish(pixels):
    return sum(1 for i in range(0, len(pixels), 3)
               if pixels[i] > 200 and pixels[i + 1] < 60 and pixels[i + 2] < 60)


def check_squares_behind_the_view(s, kelpy, label):
    """The upper part of the view holds no lines: the picture alone, square by square, each
    square where it lies on the screen."""
    x, y, w, h = view_box(s, kelpy)
    pixels = s.settled_pixels((x, y, w, h // 3))
    wrong = []
    for py in range(10, h // 3 - 10, 17):
        for px in range(10, w - 30, 23):  # clear of the frame and the scroll bar
            sx, sy = x + px, y + py
            if sx % SQUARE in (0, SQUARE - 1) or sy % SQUARE in (0, SQUARE - 1):
                continue
            i = 3 * (py * w + px)
            got = tuple(pixels[i:i + 3])
            if got != square_colour(sx, sy):
                wrong.append(((sx, sy), got, square_colour(sx, sy)))
    if wrong:
        s.collect(label)
    check(not wrong, f"the picture's squares behind the view: {wrong[:5]}")


@case(essential=True)
def normal_lines_take_the_colour_picked_in_the_palette(s):
    kelpy = s.start_kelpy()
    s.first = kelpy
    s.connect_and_join(kelpy, CHANNEL, s.bob)
    s.wait_for(lambda: f"*** Now talking in {CHANNEL}" in s.log_lines(CHANNEL), "the channel")
    box = view_box(s, kelpy)
    check(reddish(s.settled_pixels(box)) == 0, "no red in the channel before")

    open_colors_page(s, kelpy)
    click(s, kelpy, s.a11y.find(kelpy, "list item", "Normal", showing=True))
    click(s, kelpy, s.a11y.find(kelpy, "push button", "Text", showing=True))
    click(s, kelpy, s.a11y.find(kelpy, "push button", "Red", showing=True))
    s.wait_for(lambda: not s.a11y.all(kelpy, "push button", "Red", showing=True),
               "the palette to close")
    press_ok(s, kelpy)

    s.bob.send(f"PRIVMSG {CHANNEL} :this line is said in the colour of Normal")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] ==
               ["<bob> this line is said in the colour of Normal"], "bob's line")
    red = reddish(s.settled_pixels(box))
    if red < 40:
        s.collect("normal-not-red")
    check(red >= 40, f"the new line drawn in red ({red} red pixels in the view)")


@case
def a_chosen_picture_shows_behind_the_text_at_screen_scale(s):
    kelpy = s.first
    write_checkerboard_bmp(os.path.join(s.install_dir(), "squares.bmp"), 1024, 768)
    open_colors_page(s, kelpy)
    click(s, kelpy, s.a11y.find(kelpy, "check box", "Bitmap", showing=True))
    # From the check box: Tab to the picture list, whose item is chosen by typing its name,
    # Tab to the blend, Home for 0 %.
    kelpy.key("Tab")
    kelpy.type("sq")
    s.a11y.find(kelpy, "combo box", "squares.bmp", showing=True)
    kelpy.key("Tab")
    kelpy.key("Home")
    s.a11y.find(kelpy, "label", "Blend: 0%", showing=True)
    press_ok(s, kelpy)
    stored = s.read_settings()
    check_equal((stored.get("bmp"), stored.get("bmpfile"), stored.get("bmpblend")),
                ("1", "squares.bmp", "0"), "the picture settings stored")

    check_squares_behind_the_view(s, kelpy, "picture-missing")
    # Moved, the window shows the part of the picture under its new place.
    gx, gy, _, _ = kelpy.geometry()
    s.xdotool("windowmove", "--sync", kelpy.window, str(gx + 17), str(gy + 29))
    s.wait_for(lambda: kelpy.geometry()[:2] != (gx, gy), "the window to move")
    check_squares_behind_the_view(s, kelpy, "picture-not-following")

    # A line said now lies on the picture.
    s.bob.send(f"PRIVMSG {CHANNEL} :a line over the picture")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<bob> a line over the picture"],
               "bob's second line")
    s.screenshot("picture-behind-text")
    kelpy.focus()
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


if __name__ == "__main__":
    main("colours", setup)
