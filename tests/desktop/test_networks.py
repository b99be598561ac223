#!/usr/bin/python3
"""Two networks in one window, each on a real ngircd of its own: File > Connect to opens one
and then the other while the first stays connected; the same channel joined on both is two
tabs, each status tab named after its network and each tab described by its network; lines
typed in a tab reach only that tab's server, a user on each side talks back into the right
tab; one server killed leaves the other chatting; Exit sends QUIT to both. A network given a
nick of its own and "Connect at start" in the server editor connects by itself at the next
start, under that nick, while the other network waits."""

import os

from harness import case, check, check_equal, main

CHANNEL = "#both"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.other = s.start_other_ircd("Other")
    s.write_profile(nick="kelpyme")
    # Two networks in the server list; the selected server is the first network's.
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Test\t127.0.0.1\t{s.proxy.port}\t\r\n"
                  f"Other\t127.0.0.1\t{s.other.proxy.port}\t\r\n".encode())
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)
    s.carl = s.user("carl", s.other)
    s.carl.join(CHANNEL)


def connect_to(s, kelpy, network, key, proxy):
    """File > Connect to > network, by the keys a user presses; waits for the sign-on."""
    count = len(proxy.connections)
    kelpy.key("alt+f")
    s.a11y.find(kelpy, "menu item", "Connect to", showing=True)
    kelpy.key("t")
    s.a11y.find(kelpy, "menu item", network, showing=True)
    kelpy.key(key)
    s.wait_for(lambda: len(proxy.connections) > count, f"a connection to {network}", 10, proxy.dump)
    s.wait_for(proxy.signed_on, f"{network} to welcome the program", 10, proxy.dump)


def join(s, kelpy, user):
    mark = user.mark()
    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    user.wait_line(lambda l: l.startswith(b":kelpyme!") and b" JOIN " in l, "the program's JOIN",
                   mark)


def says(s, kelpy, text, hearer, not_hearer):
    """Types text into the current tab: hearer gets it, not_hearer gets nothing from us."""
    quiet = not_hearer.mark()
    mark = hearer.mark()
    kelpy.type(text)
    kelpy.key("Return")
    hearer.wait_line(lambda l: l.startswith(b":kelpyme!") and l.endswith(
        f"PRIVMSG {CHANNEL} :{text}\r\n".encode()), f"{text!r}", mark)
    s.settle(0.3)
    check_equal([l for l in not_hearer.stream.lines()[quiet:] if l.startswith(b":kelpyme!")],
                [], f"what the other network's user got from {text!r}")


def shown_lines(s, kelpy):
    return s.a11y.conversation_lines(kelpy)


def wait_shown(s, kelpy, text):
    s.wait_for(lambda: any(text in line for line in shown_lines(s, kelpy)), f"{text!r} shown",
               evidence=lambda: "\n".join(shown_lines(s, kelpy)[-10:]))


@case(essential=True)
def both_networks_connect_through_the_file_menu(s):
    s.kelpy = s.start_kelpy()
    connect_to(s, s.kelpy, "Test", "t", s.proxy)
    join(s, s.kelpy, s.bob)
    connect_to(s, s.kelpy, "Other", "o", s.other.proxy)
    check(not [l for l in s.proxy.sent() if l.lower().startswith(b"quit")],
          "the first network stayed connected")
    join(s, s.kelpy, s.carl)
    s.wait_for(lambda: s.a11y.tabs(s.kelpy) == (["Test", CHANNEL, "Other", CHANNEL], CHANNEL),
               "a tab row of both networks", evidence=lambda: repr(s.a11y.tabs(s.kelpy)))
    strip = s.a11y.find(s.kelpy, "page tab list", showing=True)
    # Each tab's description names its network first, its activity after it.
    described = [strip.getChildAtIndex(i).description.split(", ")[0]
                 for i in range(strip.childCount)]
    check_equal(described, ["Test", "Test", "Other", "Other"], "the tabs' networks")
    check("Other" in s.kelpy.title(), f"the title names the network: {s.kelpy.title()!r}")
    s.screenshot("two-networks")


@case
def lines_reach_only_their_own_server(s):
    says(s, s.kelpy, "hello other", s.carl, s.bob)
    s.carl.send(f"PRIVMSG {CHANNEL} :carl on other")
    wait_shown(s, s.kelpy, "<carl> carl on other")
    s.kelpy.key("ctrl+Prior")
    s.kelpy.key("ctrl+Prior")  # the first network's channel
    s.wait_for(lambda: s.a11y.tabs(s.kelpy)[1] == CHANNEL and "Other" not in s.kelpy.title(),
               "the first network's channel selected", evidence=s.kelpy.title)
    says(s, s.kelpy, "hello test", s.bob, s.carl)
    s.bob.send(f"PRIVMSG {CHANNEL} :bob on test")
    wait_shown(s, s.kelpy, "<bob> bob on test")
    check(not any("carl on other" in line for line in shown_lines(s, s.kelpy)),
          "the other network's line stayed in its own tab")


@case
def one_server_killed_leaves_the_other_chatting(s):
    s.other.kill()
    s.kelpy.key("ctrl+Next")  # the other network's status tab
    s.wait_for(lambda: s.a11y.tabs(s.kelpy)[1] == "Other", "the other network's status tab",
               evidence=lambda: repr(s.a11y.tabs(s.kelpy)))
    wait_shown(s, s.kelpy, "*** Disconnected")
    s.kelpy.key("ctrl+Prior")
    says(s, s.kelpy, "still here", s.bob, s.carl)
    s.bob.send(f"PRIVMSG {CHANNEL} :still with you")
    wait_shown(s, s.kelpy, "<bob> still with you")


@case
def exit_sends_quit_to_both(s):
    s.other.restart()
    s.carl = s.user("carl2", s.other)
    connect_to(s, s.kelpy, "Other", "o", s.other.proxy)
    first, second = len(s.proxy.sent()), len(s.other.proxy.sent())
    s.kelpy.menu("alt+f", "Exit", "x")
    s.kelpy.wait_exit()
    s.settle(0.5)  # the proxies take in what came just before the end
    for proxy, mark, name in ((s.proxy, first, "Test"), (s.other.proxy, second, "Other")):
        quits = [l for l in proxy.sent()[mark:] if l.lower().startswith(b"quit")]
        check_equal(quits, [b"quit :Kelpy quit\n"], f"the QUIT {name} received")


@case
def a_network_marked_in_the_server_editor_connects_at_start(s):
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()
    kelpy.key("alt+w")  # the network list
    kelpy.type("O")     # "Other"
    button = s.a11y.find(kelpy, "push button", "Edit", showing=True)
    x, y, w, h = s.a11y.extents(button)
    kelpy.click(x + w // 2, y + h // 2)
    s.a11y.find(kelpy, "dialog", "Server", showing=True)
    kelpy.focus_dialog()
    box = s.a11y.find(kelpy, "check box", "Connect at start", showing=True)
    kelpy.key("alt+i")
    kelpy.type("othernick")
    kelpy.key("alt+e")
    s.wait_for(lambda: s.a11y.has_state(box, s.a11y.pyatspi.STATE_CHECKED), "the box ticked")
    s.screenshot("network-settings")
    kelpy.key("Return")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Server", showing=True),
               "the server dialog to close")
    kelpy.focus_dialog()
    kelpy.key("alt+w")
    kelpy.type("T")  # the selected server stays the first network's
    kelpy.key("Return")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the settings dialog to close")
    kelpy.focus()
    kelpy.menu("alt+f", "Exit", "x")
    kelpy.wait_exit()

    test_connections = len(s.proxy.connections)
    other_connections = len(s.other.proxy.connections)
    s.start_kelpy()
    s.wait_for(lambda: len(s.other.proxy.connections) > other_connections and
               s.other.proxy.signed_on(), "the marked network to connect at start", 15,
               s.other.proxy.dump)
    sent = s.other.proxy.connections[-1][0].lines()
    check(b"nick othernick\n" in sent, f"the network's own nick: {sent[:4]!r}")
    s.settle(1.0)
    check_equal(len(s.proxy.connections), test_connections, "connections to the unmarked network")


if __name__ == "__main__":
    main("networks", setup)
