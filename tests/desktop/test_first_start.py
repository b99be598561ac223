#!/usr/bin/python3
"""A new user: the first start in an empty home, the splash and the welcome put off (its own
test is test_welcome.py), the menus by their mnemonics,
keys while there is no connection, connecting with the settings the first start wrote, the
error when the options are not filled in, and Exit."""

import os
import re
import stat

from harness import SOURCE_DIR, case, check, check_equal, main

FIRST_START_DEFAULTS = {
    "server": "0",
    "email": "kelpy@example.invalid",
    "fullname": "Quillbury Kelpy v1.0",
    "splashscr": "1",
    "tstamps": "0",
    "reconnect": "1",
    "logstat": "0",
}


def setup(s):
    s.start_buses()
    s.start_ircd()


def splash_goes(s, kelpy, key=None):
    """The splash shows over the window and goes: by itself after two seconds, or at once on
    the key when the key reaches it first (a loaded machine may take longer to get there)."""
    splash = s.a11y.find(kelpy, "dialog", "Welcome to Kelpy", showing=True)
    check("Click or press a key to continue" in (splash.description or ""),
          f"the splash says {splash.description!r}")
    s.screenshot("splash")
    # The key only while the splash is still there: after it the welcome would take it.
    if key and s.a11y.all(kelpy, "dialog", "Welcome to Kelpy", showing=True):
        for window in kelpy.dialog_windows()[:1]:
            s.xdotool("windowfocus", "--sync", window, ok=False)
            kelpy.key(key)
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Welcome to Kelpy", showing=True),
               "the splash window to go", 6)


def welcome_put_off(s, kelpy):
    """The welcome of the new profile follows the splash; Not now (Escape) puts it off."""
    s.a11y.find(kelpy, "dialog", "Start chatting", showing=True)
    kelpy.focus_dialog()
    kelpy.key("Escape")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the welcome to close")
    kelpy.focus()


@case(essential=True)
def first_start_shows_the_window_and_writes_the_defaults(s):
    check(not os.path.exists(s.settings_file()), "the home is not empty")
    kelpy = s.start_kelpy(focus=False)
    s.first = kelpy
    splash_goes(s, kelpy)  # by itself, after two seconds: looked for first
    check_equal(kelpy.title(), "Status - Kelpy", "the window title")
    s.a11y.find(kelpy, "frame", "Status - Kelpy")
    welcome_put_off(s, kelpy)

    values = s.read_settings()
    for name, expected in FIRST_START_DEFAULTS.items():
        check_equal(values.get(name), expected, f"the first start's value {name}")
    check(re.fullmatch(r"kelpy\d+", values.get("nick", "")), f"nick {values.get('nick')!r}")
    check(re.fullmatch(r"kelpy\d+", values.get("alternick", "")), "alternick")
    check_equal(values.get("InstallDir"), s.install_dir(), "the install directory setting")
    check_equal(values.get("logpath"), s.install_dir(), "the log directory")
    mode = stat.S_IMODE(os.stat(s.settings_file()).st_mode)
    check_equal(oct(mode), oct(0o600), "the settings file's permissions")

    with open(os.path.join(SOURCE_DIR, "assets", "servers.txt"), "rb") as shipped:
        with open(os.path.join(s.install_dir(), "servers.txt"), "rb") as copied:
            check_equal(copied.read(), shipped.read(), "the installed servers file")
    for name in ("help/help.html", "dict.dat"):
        check(os.path.isfile(os.path.join(s.install_dir(), name)), f"{name} is not installed")
    s.first_values = values


@case
def status_tab_shows_the_welcome_banner(s):
    lines = s.a11y.conversation_lines(s.first)
    check_equal(lines[-4:], ["===================", "Welcome to Kelpy, version 1.0",
                             "Internet Relay Chat client for the Linux desktop", "-------------------"],
                "the status tab's last lines")
    names, current = s.a11y.tabs(s.first)
    check_equal((names, current), (["Status"], "Status"), "the tabs")


@case
def about_box_names_the_program_and_opens_the_help(s):
    kelpy = s.first
    button = s.a11y.find(kelpy, "push button", "Full screen", showing=True)
    kelpy.menu("alt+h", "About", "a")
    box = s.a11y.find(kelpy, "dialog", "About Kelpy", showing=True)
    texts = [n.name for n in s.a11y._walk(box) if s.a11y.role(n) == "label"]
    for expected in ("Kelpy", "Version 1.0", "Internet Relay Chat client for the Linux desktop",
                     "Kelpy help"):
        check(expected in texts, f"the about box shows {texts}, not {expected!r}")
    s.screenshot("about-box")
    kelpy.focus_dialog()
    kelpy.type("abc")  # the box has no field: nothing may reach the window behind it
    x, y, w, h = s.a11y.extents(button)
    kelpy.click(x + w // 2, y + h // 2)  # nor may a click
    check(kelpy.dialog_windows(), "the about box closed on a click outside it")
    link = next(n for n in s.a11y._walk(box) if n.name == "Kelpy help")
    x, y, w, h = s.a11y.extents(link)
    kelpy.click(x + w // 2, y + h // 2)
    s.a11y.find_any(kelpy, ["dialog", "frame"], "Kelpy Help")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "About Kelpy", showing=True),
               "the about box to give way to the help")
    kelpy.focus_dialog()
    kelpy.key("Escape")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the help window to close")
    kelpy.focus()
    check_equal(s.a11y.input_text(kelpy), "", "the input box after typing in the about box")
    check(s.a11y.all(kelpy, "menu bar", showing=True), "the full-screen button took the click")
    kelpy.type("ok")
    s.wait_for(lambda: s.a11y.input_text(kelpy) == "ok", "typed text in the input box", 3)


@case
def exit_with_the_file_menu_ends_the_program(s):
    kelpy = s.first
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


@case(essential=True)
def second_start_keeps_the_settings(s):
    # The user picks the test server and turns on the status log.
    s.list_test_server()
    os.makedirs(s.log_dir(), exist_ok=True)
    s.change_settings(logstat=1, logpath=s.log_dir())
    expected = dict(s.first_values, logstat="1", logpath=s.log_dir())
    kelpy = s.start_kelpy(focus=False)
    s.second = kelpy
    splash_goes(s, kelpy, "Return")
    welcome_put_off(s, kelpy)  # the nick is still the made-up one
    check_equal(s.read_settings(), expected, "the settings after the second start")


@case
def keys_while_disconnected_send_nothing(s):
    kelpy = s.second
    for text, key in (("hello", "Return"), ("/join #nowhere", "Return"), ("/me waves", "KP_Enter")):
        kelpy.type(text)
        kelpy.key(key)
    kelpy.key("Up", "Down", "ctrl+Prior", "ctrl+Next", "Left", "Right", "Prior", "Next",
              "Return", "KP_Enter")
    expected = ["*** You're not on a channel", "* /join: not connected to server",
                "* /me: not connected to server"]
    s.wait_for(lambda: s.log_lines("Status")[-3:] == expected, "the notices in the status log",
               evidence=lambda: repr(s.log_lines("Status")))
    s.settle(0.3)
    check(kelpy.running(), "the program ended")
    check_equal(s.proxy.connections, [], "connections made")


@case(essential=True)
def connect_with_the_first_start_profile(s):
    kelpy = s.second
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find(kelpy, "dialog", "Start chatting", showing=True)
    kelpy.focus_dialog()
    kelpy.key("Return")  # Connect, with the test server the list holds
    s.wait_for(s.proxy.signed_on, "the server's welcome", 10, s.proxy.dump)
    kelpy.focus()  # no window manager gives it back when the welcome closes
    nick = s.first_values["nick"]
    check_equal(s.proxy.sent()[:3],
                [b"CAP LS 302\n", f"nick {nick}\n".encode(),
                 b"user kelpy example.invalid kelpy :Quillbury Kelpy v1.0\n"],
                "the sign-on lines")
    s.a11y.find(kelpy, "menu item", "Disconnect")


@case
def disconnect_with_the_file_menu_sends_the_quit_message(s):
    kelpy = s.second
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.proxy.open == 0, "the connection to close", evidence=s.proxy.dump)
    check(b"quit :Quillbury Kelpy v1.0\n" in s.proxy.sent(), s.proxy.dump())
    s.a11y.find(kelpy, "menu item", "Connect")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** Disconnected"],
               "*** Disconnected in the status log", evidence=lambda: repr(s.log_lines("Status")))
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


@case
def connect_without_a_nick_asks_for_the_options(s):
    s.change_settings(nick="", splashscr=0)
    kelpy = s.start_kelpy()
    before = len(s.proxy.connections)
    kelpy.menu("alt+f", "Connect", "c")
    box = s.a11y.find_any(kelpy, ["alert", "dialog"], "Error!")
    texts = [s.a11y.role(n) + ":" + (n.name or "") for n in s.a11y._walk(box)]
    check("label:First fill in an user options!" in texts, f"the message box holds {texts}")
    kelpy.focus_dialog()
    kelpy.key("Return")
    # Then the options, where the nick is filled in; cancelled here.
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()
    kelpy.key("Escape")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the message box and the options to close")
    s.a11y.find(kelpy, "menu item", "Connect")
    s.settle(0.3)
    check_equal(s.proxy.sent_bytes(before), b"", "what the program sent")
    check_equal(s.log_lines("Status")[-1:], ["*** Disconnected"], "the status log's last line")
    kelpy.focus()
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


if __name__ == "__main__":
    main("first_start", setup)
