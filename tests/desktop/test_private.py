#!/usr/bin/python3
"""A private conversation next to a channel: another user's message opens a tab, typed
answers, /me and a command reach that user byte for byte, the tab keys decide where a line
goes, a drag in the text view copies to the clipboard, and assistive technology reads the
tab names and the last line."""

from harness import Talk, case, check_equal, main

CHANNEL = "#kelpy"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


@case(essential=True)
def connect_and_join(s):
    kelpy = s.start_kelpy()
    s.talk = Talk(s, kelpy, s.bob, s.connect_and_join(kelpy, CHANNEL, s.bob))


@case(essential=True)
def private_message_opens_a_tab_and_answers_reach_the_sender(s):
    talk, kelpy = s.talk, s.talk.kelpy
    talk.sync("psst, are you there?")  # opens the tab "bob" behind the channel's
    kelpy.key("ctrl+Next")
    talk.says_and_expect("yes, I am here", "PRIVMSG bob :yes, I am here")
    talk.says_and_expect("/me nods quietly", "PRIVMSG bob :\x01ACTION nods quietly\x01")
    talk.says_and_expect("/notice bob noted", "notice bob :noted", "NOTICE bob :noted")
    s.wait_for(lambda: s.log_lines("bob") == ["<bob> psst, are you there?",
                                              "<kelpyme> yes, I am here",
                                              "* kelpyme nods quietly", "-> -bob- noted"],
               "the private conversation's log", evidence=lambda: repr(s.log_lines("bob")))


@case
def tab_keys_choose_where_lines_go(s):
    talk, kelpy = s.talk, s.talk.kelpy
    # Tabs: Status, #kelpy, bob; bob's is current.
    steps = [
        (["ctrl+Prior"], "with ctrl and page up", CHANNEL),
        (["ctrl+Next"], "with ctrl and page down", "bob"),
        (["Left"], "after the left arrow", CHANNEL),
        (["Right"], "after the right arrow", "bob"),
        (["Right"], "the right arrow on the last tab", "bob"),
        (["Left", "Left", "Left", "Right"], "the left arrow on the first tab", CHANNEL),
    ]
    for keys, text, target in steps:
        kelpy.key(*keys)
        talk.says_and_expect(text, f"PRIVMSG {target} :{text}")
    # In a line being typed the arrows move the caret, and Ctrl+Page Down still steps.
    kelpy.type("abc")
    kelpy.key("Left", "Left")
    kelpy.type("X")
    kelpy.key("ctrl+Next", "End")
    talk.says_and_expect("Y", "PRIVMSG bob :aXbcY")


@case
def drag_in_the_text_view_copies_to_the_clipboard(s):
    kelpy = s.talk.kelpy
    s.talk.sync("copy this line, please")  # the last line in bob's tab, the current one
    # The view keeps its last line at the bottom, right above the input box.
    box_x, box_y, box_w, _ = s.a11y.extents(s.a11y.find(kelpy, "combo box", showing=True))
    row = box_y - 9
    kelpy.drag((box_x + 3, row), (box_x + box_w - 40, row))
    s.wait_for(lambda: s.clipboard() == "<bob> copy this line, please", "the clipboard",
               evidence=lambda: f"it holds {s.clipboard()!r}")
    kelpy.focus()


@case
def accessibility_reads_the_tab_names_and_the_last_line(s):
    kelpy = s.talk.kelpy
    check_equal(s.a11y.tabs(kelpy), (["Status", CHANNEL, "bob"], "bob"), "the tabs")
    check_equal(s.a11y.conversation_lines(kelpy)[-1:], ["<bob> copy this line, please"],
                "the private conversation's last line")
    kelpy.key("ctrl+Prior")
    s.wait_for(lambda: s.a11y.tabs(kelpy)[1] == CHANNEL, "the channel to be current")
    check_equal(s.a11y.conversation_lines(kelpy)[-1:],
                ["<kelpyme> the left arrow on the first tab"], "the channel's last line")


if __name__ == "__main__":
    main("private", setup)
