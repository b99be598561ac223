#!/usr/bin/python3
"""The options dialog as a user drives it: opened from the File menu by its mnemonics, a new
server added with the server dialog, the nick typed, OK, Connect: the server receives the new
nick on its new entry. Cancel leaves the settings file as it was. A password that cannot be
sealed (damaged key file) is kept and reported; the files an older version left open are made
private at start."""

import os

from harness import case, check_equal, main


def setup(s):
    s.start_buses()
    s.start_ircd()


def open_options(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()


def wait_closed(s, kelpy, what):
    s.wait_for(lambda: not kelpy.dialog_windows(), what)


def click(s, kelpy, node):
    x, y, w, h = s.a11y.extents(node)
    kelpy.click(x + w // 2, y + h // 2)


@case(essential=True)
def add_the_server_type_a_nick_and_connect(s):
    s.write_profile(nick="oldnick")
    # The user's list names only a server that is not the test's.
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(b"Bogus\t192.0.2.1\t6667\t\r\n")
    kelpy = s.start_kelpy()
    s.first = kelpy
    open_options(s, kelpy)

    click(s, kelpy, s.a11y.find(kelpy, "push button", "Add", showing=True))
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
    kelpy.focus_dialog()
    kelpy.key("alt+w")  # the network list
    kelpy.type("T")     # its item "Test", which lists the test's server
    kelpy.key("alt+n")
    kelpy.key("ctrl+a")
    kelpy.type("newnick")
    kelpy.key("Return")
    wait_closed(s, kelpy, "the options dialog to close")

    values = s.read_settings()
    check_equal(values.get("nick"), "newnick", "the stored nick")
    check_equal(values.get("server"), "1", "the stored server position")
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(s.proxy.signed_on, "the server's welcome", 10, s.proxy.dump)
    check_equal(s.proxy.sent()[:2], [b"CAP LS 302\n", b"nick newnick\n"],
                "the first lines the server received")


@case
def cancel_leaves_the_settings_file_as_it_was(s):
    kelpy = s.first
    with open(s.settings_file(), "rb") as before_file:
        before = before_file.read()
    open_options(s, kelpy)
    kelpy.key("alt+n")
    kelpy.type("changed")
    kelpy.key("Escape")
    wait_closed(s, kelpy, "the options dialog to close")
    s.settle(0.3)
    with open(s.settings_file(), "rb") as after_file:
        check_equal(after_file.read(), before, "the settings file after Cancel")
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.proxy.open == 0, "the connection to close", evidence=s.proxy.dump)


@case
def connect_without_a_nick_opens_the_connection_page(s):
    kelpy = s.first
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")
    s.change_settings(nick="")
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find_any(kelpy, ["alert", "dialog"], "Error!")
    kelpy.focus_dialog()
    kelpy.key("Return")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    s.a11y.find(kelpy, "text", "Nick", showing=True)  # on the page shown
    kelpy.focus_dialog()
    kelpy.key("alt+n")
    kelpy.type("fresh")
    kelpy.key("Return")
    wait_closed(s, kelpy, "the options dialog to close")
    kelpy.focus()
    before = len(s.proxy.connections)
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: len(s.proxy.connections) > before and s.proxy.signed_on(),
               "the server's welcome on a new connection", 10, s.proxy.dump)
    check_equal(s.proxy.connections[-1][0].lines()[:2], [b"CAP LS 302\n", b"nick fresh\n"],
                "the first lines of the new connection")
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


def mode_of(path):
    return os.stat(path).st_mode & 0o777


@case
def a_password_that_cannot_be_sealed_is_kept_and_reported(s):
    # As an older version left things: a plain password in a servers file readable by all, in
    # an open folder; and a damaged key file.
    servers = os.path.join(s.install_dir(), "servers.txt")
    line = f"Test\t127.0.0.1\t{s.proxy.port}\toldpw\r\n".encode()
    with open(servers, "wb") as out:
        out.write(line)
    os.chmod(servers, 0o644)
    os.chmod(s.install_dir(), 0o755)
    with open(os.path.join(s.config_dir(), "servers.key"), "wb") as out:
        out.write(b"short")
    kelpy = s.start_kelpy()
    check_equal(oct(mode_of(servers)), oct(0o600), "the servers file's mode after the start")
    check_equal(oct(mode_of(s.install_dir())), oct(0o700), "the install folder's mode")
    check_equal(oct(mode_of(s.settings_file())), oct(0o600), "the settings file's mode")

    open_options(s, kelpy)
    kelpy.key("Return")
    wait_closed(s, kelpy, "the options dialog to close")
    with open(servers, "rb") as saved:
        check_equal(saved.read(), line, "the servers file after OK (the password kept)")
    kelpy.focus()
    report = "*** Passwords not saved for 127.0.0.1: the key file"
    s.wait_for(lambda: any(l.startswith(report) for l in s.a11y.conversation_lines(kelpy)),
               "the status tab's report", evidence=lambda: s.a11y.conversation_lines(kelpy))
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")


if __name__ == "__main__":
    main("options", setup)
