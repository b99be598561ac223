#!/usr/bin/python3
"""The window on the desktop: where it opens, the full-screen button, the place it keeps
between runs, Help > Contents in a window of its own, and two profiles side by side."""

import html
import os
import re

from harness import SCREEN, case, check, check_equal, main


def setup(s):
    s.start_buses()
    s.write_profile()


def words(text):
    return " ".join(html.unescape(text).split())


def close_to(actual, expected, what, slack=2):
    check(all(abs(a - e) <= slack for a, e in zip(actual, expected)),
          f"{what}: expected about {expected}, got {actual}")


@case(essential=True)
def opens_centred_at_a_size_that_fits(s):
    kelpy = s.kelpy = s.start_kelpy()
    x, y, w, h = kelpy.geometry()
    check(0 < w <= SCREEN[0] and 0 < h <= SCREEN[1], f"the window is {w} x {h}")
    # A first start: landscape, about two thirds of the screen.
    close_to((w, h), (SCREEN[0] * 2 // 3, SCREEN[1] * 2 // 3), "the window's size", slack=4)
    close_to((x, y), ((SCREEN[0] - w) // 2, (SCREEN[1] - h) // 2), "the window's place")
    # The input box is on the screen, within the window.
    bx, by, bw, bh = s.a11y.extents(s.a11y.find(kelpy, "combo box", showing=True))
    check(x <= bx and bx + bw <= x + w and y <= by and by + bh <= y + h <= SCREEN[1],
          f"the input box at {(bx, by, bw, bh)} in the window at {(x, y, w, h)}")
    s.normal = (x, y, w, h)


@case
def full_screen_button_hides_the_menus_and_comes_back(s):
    # Xvfb has no window manager to make the window fill the screen; what the program does
    # itself is seen: the menu bar goes, and returns with the window's place and size.
    kelpy = s.kelpy

    def press_the_button():
        button = s.a11y.find(kelpy, "push button", "Full screen", showing=True)
        bx, by, bw, bh = s.a11y.extents(button)
        kelpy.click(bx + bw // 2, by + bh // 2)

    press_the_button()
    s.wait_for(lambda: not s.a11y.all(kelpy, "menu bar", showing=True), "the menu bar to hide")
    press_the_button()
    s.a11y.find(kelpy, "menu bar", showing=True)
    check_equal(kelpy.geometry(), s.normal, "the window's place and size")


@case
def place_and_size_are_kept_for_the_next_run(s):
    kelpy = s.kelpy
    kelpy.focus()
    s.xdotool("windowmove", "--sync", kelpy.window, "100", "60")
    s.xdotool("windowsize", "--sync", kelpy.window, "600", "700")
    s.wait_for(lambda: kelpy.geometry() == (100, 60, 600, 700), "the window to move",
               evidence=lambda: repr(kelpy.geometry()))
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")
    s.kelpy = s.start_kelpy()
    close_to(s.kelpy.geometry(), (100, 60, 600, 700), "the window at the next start")


@case
def help_contents_opens_the_help_in_its_own_window(s):
    kelpy = s.kelpy
    kelpy.menu("alt+h", "Contents", "c")
    window = s.a11y.find_any(kelpy, ["dialog", "frame"], "Kelpy Help")
    with open(os.path.join(s.install_dir(), "help", "help.html"), encoding="utf-8") as page:
        first_paragraph = words(re.sub(r"<[^>]+>", "", re.search(r"<p>(.*?)</p>", page.read(),
                                                                  re.S).group(1)))
    check(len(first_paragraph) > 20, f"the help page's first paragraph: {first_paragraph!r}")
    texts = [words(t) for t in s.a11y.texts_in(window)]
    check(any(first_paragraph in t for t in texts),
          f"the help window shows {[t[:80] for t in texts]}, not {first_paragraph[:80]!r}")
    kelpy.focus_dialog()
    kelpy.key("Escape")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the help window to close")


@case
def another_profile_runs_beside_the_first(s):
    first = s.kelpy
    other_config = s.path("home", "other-config")
    os.makedirs(other_config, mode=0o700)
    second = s.start_kelpy(env={"XDG_CONFIG_HOME": other_config}, focus=False)
    check(first.running(), "the first copy ended")
    s.wait_for(lambda: os.path.isfile(os.path.join(other_config, "Quillbury", "Kelpy.ini")),
               "the other profile's settings file")
    # Its first start shows the splash, which goes by itself, then the welcome of a new
    # profile, put off here.
    s.a11y.find(second, "dialog", "Start chatting", showing=True)
    second.focus_dialog()
    second.key("Escape")
    s.wait_for(lambda: not second.dialog_windows(), "the welcome to go", 6)
    second.focus()
    second.menu("alt+f", "Exit", "x")
    check_equal(second.wait_exit(), 0, "the second copy's exit status")


@case
def same_profile_started_again_leaves_one_copy(s):
    first = s.kelpy
    again = s.start_kelpy(window=False)
    check_equal(again.wait_exit(), 0, "the exit status of the copy started again")
    check(first.running(), "the first copy ended")
    first.focus()
    first.menu("alt+f", "Exit", "x")
    check_equal(first.wait_exit(), 0, "the exit status")


if __name__ == "__main__":
    main("window", setup)
