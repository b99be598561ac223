#!/usr/bin/python3
"""The first start of a new profile leads somewhere: after the splash a welcome asks for a
nick, a real name and a server (the shipped list by network, with "Add server..."), and
nothing connects before it is answered; File > Connect brings it back. A server added there is
the one chosen. When the server refuses both nicks of the new profile, the nick prompt asks
for another and the program signs on with it. The welcome is not shown again once a
connection has signed on, nor to a profile whose nick is the user's own."""

import os

from harness import case, check, check_equal, main

WELCOME = "Start chatting"


def setup(s):
    s.start_buses()
    s.start_ircd()


def welcome_box(s, kelpy):
    return s.a11y.find(kelpy, "dialog", WELCOME, showing=True)


def field_text(s, box, name):
    node = next(n for n in s.a11y._walk(box) if s.a11y.role(n) == "text" and n.name == name)
    return s.a11y.text(node)


def server_choice(s, box):
    return next(n for n in s.a11y._walk(box) if s.a11y.role(n) == "combo box").name


def no_welcome(s, kelpy):
    """A second of the window alone: no dialog opens."""
    s.settle(1.0)
    check_equal(kelpy.dialog_windows(), [], "dialogs in front of the window")


def exit_program(kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


@case(essential=True)
def fresh_profile_is_welcomed_before_anything_connects(s):
    kelpy = s.start_kelpy(focus=False)
    s.a11y.find(kelpy, "dialog", "Welcome to Kelpy", showing=True)  # the splash first
    box = welcome_box(s, kelpy)
    values = s.read_settings()
    s.start_nick = values["nick"]
    check_equal(field_text(s, box, "Nick"), s.start_nick, "the nick offered")
    check_equal(field_text(s, box, "Real name"), values["fullname"], "the real name offered")
    choice = server_choice(s, box)
    check("irc.libera.chat" in choice, f"the server offered first is {choice!r}")
    s.screenshot("welcome")
    kelpy.focus_dialog()
    kelpy.key("Escape")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the welcome to close")
    s.settle(0.5)
    check_equal(s.proxy.connections, [], "connections made")
    exit_program(kelpy)


@case
def profile_with_its_own_nick_is_not_welcomed(s):
    s.change_settings(nick="ownnick", splashscr=0)
    kelpy = s.start_kelpy()
    no_welcome(s, kelpy)
    exit_program(kelpy)
    s.change_settings(nick=s.start_nick)


@case(essential=True)
def connect_leads_through_the_welcome_and_an_added_server(s):
    kelpy = s.start_kelpy(focus=False)
    welcome_box(s, kelpy)
    kelpy.focus_dialog()
    kelpy.key("Escape")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the welcome to close")
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    box = welcome_box(s, kelpy)
    check_equal(s.proxy.connections, [], "connections made before the welcome was answered")
    kelpy.focus_dialog()
    kelpy.key("alt+a")  # Add server...
    s.a11y.find(kelpy, "dialog", "Server", showing=True)
    kelpy.focus_dialog()
    kelpy.type("Test")
    kelpy.key("Tab")
    kelpy.type("127.0.0.1")
    kelpy.key("Tab")
    kelpy.type(str(s.proxy.port))
    kelpy.key("Return")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Server", showing=True),
               "the server dialog to close")
    s.wait_for(lambda: "127.0.0.1" in server_choice(s, box), "the added server to be chosen",
               evidence=lambda: repr(server_choice(s, box)))
    s.screenshot("welcome-added-server")
    # Both nicks of the new profile are taken on the server.
    alternative = s.read_settings()["alternick"]
    s.user(s.start_nick)
    if alternative.lower() != s.start_nick.lower():
        s.user(alternative)
    kelpy.focus_dialog()
    kelpy.key("Return")  # Connect
    s.a11y.find(kelpy, "label", "Enter a new nick:", showing=True, timeout=15)
    s.screenshot("nick-prompt")
    s.settle(1.0)
    check(s.a11y.all(kelpy, "label", "Enter a new nick:", showing=True),
          "the nick prompt went away by itself")
    kelpy.focus_dialog()
    kelpy.type("freshnick")
    kelpy.key("Return")
    s.wait_for(s.proxy.signed_on, "the server to welcome the new nick", 15, s.proxy.dump)
    sent = [line.rstrip(b"\n") for sent, _ in s.proxy.connections for line in sent.lines()]
    nicks = [line.split(b" ", 1)[1].decode() for line in sent if line[:5].upper() == b"NICK "]
    tried = [s.start_nick] + ([alternative] if alternative.lower() != s.start_nick.lower() else [])
    check_equal(nicks, tried + ["freshnick"], "the nicks tried, in order")
    check_equal(len(s.proxy.connections), 1, "connections made")
    with open(os.path.join(s.install_dir(), "servers.txt"), "rb") as stored:
        check(f"Test\t127.0.0.1\t{s.proxy.port}\t".encode() in stored.read(),
              "the added server is stored")
    check_equal(s.read_settings()["server"], "7", "the server chosen (after the seven shipped)")
    exit_program(kelpy)


@case
def no_welcome_once_a_connection_signed_on(s):
    check_equal(s.read_settings()["nick"], s.start_nick, "the nick kept")
    for user in s.users:  # the nicks are free again
        user.close()
    kelpy = s.start_kelpy()
    no_welcome(s, kelpy)
    before = len(s.proxy.connections)
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: len(s.proxy.connections) > before and s.proxy.signed_on(),
               "Connect to sign on at once", 10, s.proxy.dump)
    exit_program(kelpy)


if __name__ == "__main__":
    main("welcome", setup)
