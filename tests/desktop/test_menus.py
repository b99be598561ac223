#!/usr/bin/python3
"""The menus: a Commands menu item through its prompt reaching the server (Join adding the
"#" to a bare name), the nick list's
context menu (Op, and Kick with a reason typed in its prompt) reaching another user, the
same menu opened by a long press, a
channel's Close tab, a favourite sentence added and put into the input box, the input box's
edit menu greying Paste while the clipboard is empty, and the nick prompt that opens when
the server refuses both nicks."""

from harness import case, check, check_equal, main

CHANNEL = "#menus"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")


def sent_lines(s):
    return [line.rstrip(b"\n") for line in s.proxy.sent()]


def shown_windows(s, kelpy):
    return s.xdotool("search", "--onlyvisible", "--pid", str(kelpy.pid), ok=False).split()


def right_click(s, kelpy, node):
    """Right-clicks the node and waits for the pop-up menu's window."""
    x, y, w, h = s.a11y.extents(node)
    before = len(shown_windows(s, kelpy))
    kelpy.move_pointer(x + min(20, w // 2), y + h // 2)
    s.xdotool("click", "3")
    s.wait_for(lambda: len(shown_windows(s, kelpy)) > before, "the context menu")


@case(essential=True)
def commands_join_through_its_prompt(s):
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(s.proxy.signed_on, "the server to welcome the program", 10, s.proxy.dump)
    kelpy.menu("alt+c", "Join", "j")
    kelpy.focus_dialog()
    s.a11y.find(kelpy, "label", "Enter channel to join:", showing=True)
    kelpy.type(CHANNEL.lstrip("#"))  # the prompt adds the "#"
    kelpy.key("Return")
    s.wait_for(lambda: f"JOIN {CHANNEL}".encode() in sent_lines(s), "JOIN from the prompt",
               evidence=s.proxy.dump)
    s.wait_for(lambda: CHANNEL in s.a11y.tabs(kelpy)[0], "the channel's tab")
    s.kelpy = kelpy


@case
def nick_list_op_and_kick_with_reason(s):
    kelpy = s.kelpy
    mark = s.bob.mark()
    s.bob.send(f"JOIN {CHANNEL}")
    s.wait_for(lambda: "bob" in s.a11y.nicks(kelpy), "bob in the nick list")
    nick_list = s.a11y.find(kelpy, "list", showing=True)
    bob = next(nick_list.getChildAtIndex(i) for i in range(nick_list.childCount)
               if nick_list.getChildAtIndex(i).name == "bob")
    right_click(s, kelpy, bob)
    kelpy.key("o")
    s.bob.wait_line(lambda l: f"MODE {CHANNEL} +o bob".encode() in l, "bob made operator", mark)
    s.wait_for(lambda: "@bob" in s.a11y.nicks(kelpy), "@bob in the nick list")
    nick_list = s.a11y.find(kelpy, "list", showing=True)
    bob = next(nick_list.getChildAtIndex(i) for i in range(nick_list.childCount)
               if nick_list.getChildAtIndex(i).name == "@bob")
    right_click(s, kelpy, bob)
    kelpy.key("r")
    kelpy.focus_dialog()
    kelpy.type("too loud")
    kelpy.key("Return")
    s.bob.wait_line(lambda l: f"KICK {CHANNEL} bob :too loud".encode() in l, "bob kicked", mark)


@case
def long_press_on_a_nick_opens_its_menu(s):
    kelpy = s.kelpy
    s.bob.send(f"JOIN {CHANNEL}")
    s.wait_for(lambda: "bob" in s.a11y.nicks(kelpy), "bob back in the nick list")
    nick_list = s.a11y.find(kelpy, "list", showing=True)
    bob = next(nick_list.getChildAtIndex(i) for i in range(nick_list.childCount)
               if nick_list.getChildAtIndex(i).name == "bob")
    x, y, w, h = s.a11y.extents(bob)
    before = len(shown_windows(s, kelpy))
    kelpy.move_pointer(x + min(20, w // 2), y + h // 2)
    s.xdotool("mousedown", "1")
    s.wait_for(lambda: len(shown_windows(s, kelpy)) > before, "the menu after a long press")
    s.xdotool("mouseup", "1")
    kelpy.key("w")
    s.wait_for(lambda: b"WHOIS bob" in sent_lines(s), "WHOIS from the nick list",
               evidence=s.proxy.dump)


@case
def favourite_added_and_inserted(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+a", "Add", "a")
    kelpy.focus_dialog()
    kelpy.type("see you later")
    kelpy.key("Return")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the prompt to close")
    kelpy.focus()
    kelpy.key("alt+a")
    s.a11y.find(kelpy, "menu item", "see you later", showing=True)
    kelpy.key("Up", "Return")
    kelpy.wait_input("see you later ")
    with open(s.path(s.install_dir(), "favorites.txt"), "rb") as saved:
        check(saved.read() == b"see you later\r\n", "favorites.txt holds the sentence")


def input_field(s, kelpy):
    box = s.a11y.find(kelpy, "combo box", showing=True)
    return next(n for n in s.a11y._walk(box) if s.a11y.role(n) == "text")


@case
def edit_menu_greys_paste_with_an_empty_clipboard(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.key("ctrl+a", "BackSpace")
    kelpy.wait_input("")
    windows = len(shown_windows(s, kelpy))
    right_click(s, kelpy, input_field(s, kelpy))
    kelpy.key("p")  # a greyed item ignores its key: the menu stays open
    s.settle(0.3)
    check(len(shown_windows(s, kelpy)) > windows, "the menu stays open: Paste is greyed")
    kelpy.key("Escape")
    s.wait_for(lambda: len(shown_windows(s, kelpy)) == windows, "the menu to close")
    kelpy.wait_input("")
    check(s.clipboard() == "", "the clipboard stayed empty")
    with open(s.path("clip.txt"), "w") as clip:
        clip.write("pasted words")
    # xclip stays to serve the selection: a child the session ends with the rest.
    s.start_child("xclip", ["xclip", "-quiet", "-selection", "clipboard", s.path("clip.txt")])
    s.wait_for(lambda: s.clipboard() == "pasted words", "the clipboard to hold the text")
    right_click(s, kelpy, input_field(s, kelpy))
    kelpy.key("p")
    kelpy.wait_input("pasted words")
    kelpy.key("ctrl+a", "BackSpace")
    kelpy.wait_input("")


@case
def channel_close_tab_parts_and_closes_on_confirmation(s):
    kelpy = s.kelpy
    kelpy.focus()
    right_click(s, kelpy, s.a11y.conversation_view(kelpy))
    kelpy.key("l")
    s.wait_for(lambda: any(l.startswith(f"PART {CHANNEL}".encode()) for l in sent_lines(s)),
               "PART from Close tab", evidence=s.proxy.dump)
    s.wait_for(lambda: CHANNEL not in s.a11y.tabs(kelpy)[0], "the channel's tab to close")


@case
def nick_prompt_when_both_nicks_are_taken(s):
    s.kelpy.menu("alt+f", "Exit", "x")
    s.kelpy.wait_exit()
    s.user("taken")
    s.user("taken_")
    s.change_settings(nick="taken", alternick="taken_")
    kelpy = s.start_kelpy()
    first = len(s.proxy.connections)
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find(kelpy, "label", "Enter a new nick:", showing=True)
    kelpy.focus_dialog()
    kelpy.type("freshnick")
    kelpy.key("Return")
    s.wait_for(s.proxy.signed_on, "the server to welcome the new nick", 10, s.proxy.dump)
    s.kelpy_after_prompt = kelpy
    sent = [line.rstrip(b"\n") for sent, _ in s.proxy.connections[first:]
            for line in sent.lines()]
    nicks = [line.split(b" ", 1)[1] for line in sent if line[:5].upper() == b"NICK "]
    check(nicks == [b"taken", b"taken_", b"freshnick"],
          f"the nicks tried in order, got {nicks}")


@case
def nick_typed_after_the_server_stopped_waiting_connects_again(s):
    """ngircd gives a connection without an accepted nick 20 seconds: the prompt is still up
    when it closes the link, and the nick typed then is used by a new connection at once."""
    kelpy = s.kelpy_after_prompt
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** Disconnected"], "the disconnect",
               evidence=lambda: repr(s.log_lines("Status")))
    kelpy.focus()
    first = len(s.proxy.connections)
    drops = s.log_lines("Status").count("*** Disconnected")
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find(kelpy, "label", "Enter a new nick:", showing=True)
    s.wait_for(lambda: s.log_lines("Status").count("*** Disconnected") > drops,
               "the server to give up waiting for a nick", 40,
               evidence=lambda: repr(s.log_lines("Status")[-5:]))
    check(s.a11y.all(kelpy, "label", "Enter a new nick:", showing=True), "the prompt closed")
    kelpy.focus_dialog()
    kelpy.type("latenick")
    kelpy.key("Return")
    s.wait_for(lambda: len(s.proxy.connections) > first + 1 and s.proxy.signed_on(),
               "a new connection signed on with the nick typed", 15, s.proxy.dump)
    sent = [line.rstrip(b"\n") for line in s.proxy.connections[-1][0].lines()]
    nicks = [line.split(b" ", 1)[1] for line in sent if line[:5].upper() == b"NICK "]
    check_equal(nicks, [b"latenick"], "the nicks the new connection asked for")


if __name__ == "__main__":
    main("menus", setup)
