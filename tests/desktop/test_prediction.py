#!/usr/bin/python3
"""Word prediction: typing the start of a word the dictionary holds shows the completion
pop-up above the input box (seen over AT-SPI and on the screen); Tab, the arrows with Enter
and a click on a row's "yes" picture put the completed word in (Tab completes a nick
instead when the word starts one), Escape closes the pop-up,
and the completed line is what the server receives. A sent line teaches its words, which
the next keystrokes offer."""

from harness import Talk, case, check, check_equal, main

CHANNEL = "#kelpy"
PALE_YELLOW = bytes((255, 255, 224))


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme", whsp_enable=1, whspmax=3, whspteach=1)
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def popups(s, kelpy):
    showing = s.a11y.pyatspi.STATE_SHOWING
    return [node for node in s.a11y._walk(s.a11y.application(kelpy))
            if getattr(node, "name", None) == "whisper" and s.a11y.has_state(node, showing)]


def offered(s, kelpy):
    """The words the shown pop-up offers, top row first; None while none is shown."""
    shown = popups(s, kelpy)
    if not shown:
        return None
    return [node.name for node in s.a11y._walk(shown[0]) if s.a11y.role(node) == "label"]


def wait_offered(s, kelpy, words):
    seen = []

    def shows():
        seen[:] = [offered(s, kelpy)]
        return seen[0] == words

    s.wait_for(shows, f"the pop-up to offer {words!r}",
               evidence=lambda: f"it offers {seen[0]!r}\n" + s.a11y.tree(kelpy))


def yellow_pixels_above_the_box(s, kelpy):
    x, y, w, _ = s.a11y.extents(s.a11y.find(kelpy, "combo box", showing=True))
    box = (x, y - 60, w, 60)
    pixels = s.settled_pixels(box)
    return sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == PALE_YELLOW)


def sends_to_the_server(s, text, expected):
    """Types the rest of a line and sends it; the server receives exactly expected."""
    talk = s.talk
    _, sent = talk.says(text)
    s.wait_for(lambda: talk.sent_since(sent), f"the program to send {expected!r}",
               evidence=s.proxy.dump)
    s.settle(0.1)
    check_equal(talk.sent_since(sent), [expected.encode() + b"\n"], "what the program sent")


@case(essential=True)
def connect_and_join(s):
    kelpy = s.start_kelpy()
    s.talk = Talk(s, kelpy, s.bob, s.connect_and_join(kelpy, CHANNEL, s.bob))


@case
def typing_shows_the_popup_and_tab_takes_a_learned_word(s):
    talk, kelpy = s.talk, s.talk.kelpy
    check_equal(yellow_pixels_above_the_box(s, kelpy), 0, "pale yellow pixels before typing")
    kelpy.type("/w")
    wait_offered(s, kelpy, ["/who", "/whowas", "/whois"])
    check(yellow_pixels_above_the_box(s, kelpy) > 500, "the pale yellow pop-up on the screen")
    kelpy.key("ctrl+a", "BackSpace")
    s.wait_for(lambda: offered(s, kelpy) is None, "the pop-up to close on an empty field")
    # A sent line teaches its words; typing the start of one offers it.
    talk.says_and_expect("kelpiness is catching", f"PRIVMSG {CHANNEL} :kelpiness is catching")
    kelpy.type("kel")
    wait_offered(s, kelpy, ["kelpiness"])
    kelpy.key("Tab")
    kelpy.wait_input("kelpiness ")
    check_equal(offered(s, kelpy), None, "the pop-up after Tab")
    talk.says_and_expect("rocks", f"PRIVMSG {CHANNEL} :kelpiness rocks")


@case
def arrows_and_enter_take_a_row(s):
    talk, kelpy = s.talk, s.talk.kelpy
    kelpy.type("/wh")
    wait_offered(s, kelpy, ["/who", "/whowas", "/whois"])
    kelpy.key("Up", "Up", "Return")  # from the field up: /whois, then /whowas
    kelpy.wait_input("/whowas ")
    sends_to_the_server(s, "bob", "whowas bob")


@case
def a_click_on_yes_takes_its_word(s):
    talk, kelpy = s.talk, s.talk.kelpy
    kelpy.type("/wh")
    wait_offered(s, kelpy, ["/who", "/whowas", "/whois"])
    button = s.a11y.find(kelpy, "push button", "Use /whois", showing=True)
    x, y, w, h = s.a11y.extents(button)
    kelpy.click(x + w // 2, y + h // 2)
    kelpy.wait_input("/whois ")
    check_equal(offered(s, kelpy), None, "the pop-up after the click")
    sends_to_the_server(s, "bob", "whois bob")


@case
def escape_closes_and_the_box_keys_stay(s):
    kelpy = s.talk.kelpy
    kelpy.type("/wh")
    wait_offered(s, kelpy, ["/who", "/whowas", "/whois"])
    kelpy.key("Escape")
    s.wait_for(lambda: offered(s, kelpy) is None, "the pop-up to close on Escape")
    kelpy.wait_input("/wh")
    kelpy.key("Up")  # closed: Up walks the history again
    kelpy.wait_input("/whois bob")
    check_equal(offered(s, kelpy), None, "the pop-up after a line from the history")


@case
def tab_completes_a_nick_before_a_learned_word(s):
    talk, kelpy = s.talk, s.talk.kelpy
    s.marina = s.user("marina")
    s.marina.join(CHANNEL)
    s.wait_for(lambda: "marina" in s.a11y.nicks(kelpy), "marina in the nick list",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))
    kelpy.key("ctrl+a", "BackSpace")  # the line from the history the last case left
    kelpy.wait_input("")
    talk.says_and_expect("maybe later", f"PRIVMSG {CHANNEL} :maybe later")
    kelpy.type("ma")
    wait_offered(s, kelpy, ["maybe"])
    s.screenshot("nick-before-word")
    kelpy.key("Tab")
    kelpy.wait_input("marina: ")
    check_equal(offered(s, kelpy), None, "the pop-up after the nick was completed")
    talk.says_and_expect("hello", f"PRIVMSG {CHANNEL} :marina: hello")
    # The offered words are still there for the taking: the sent line taught "marina:" too,
    # so Up then Enter picks "maybe" from the bottom row.
    kelpy.type("ma")
    wait_offered(s, kelpy, ["marina:", "maybe"])
    kelpy.key("Up", "Return")
    kelpy.wait_input("maybe ")
    talk.says_and_expect("not", f"PRIVMSG {CHANNEL} :maybe not")


if __name__ == "__main__":
    main("prediction", setup)
