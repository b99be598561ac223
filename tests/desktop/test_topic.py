#!/usr/bin/python3
"""A channel's topic line: the topic shows above the text as soon as the channel is joined and
follows every change; a double click does nothing for a member who is not an operator, and
opens the line for editing for one who is: Enter sends TOPIC, and the line shows what the
server then says; Escape leaves the topic as it was."""

from harness import case, check, check_equal, main

CHANNEL = "#topics"
FIRST_TOPIC = "Read https://kelpy.test/rules before asking"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)  # the channel's first member, its operator
    s.bob.send(f"TOPIC {CHANNEL} :{FIRST_TOPIC}")


def topic_label(s, kelpy, text):
    return s.a11y.find(kelpy, "label", text, showing=True)


def editor_shown(s, kelpy):
    return s.a11y.all(kelpy, "text", f"New topic of {CHANNEL}", showing=True)


def double_click(s, kelpy, node):
    x, y, w, h = s.a11y.extents(node)
    kelpy.move_pointer(x + 20, y + h // 2)
    s.xdotool("click", "--repeat", "2", "--delay", "80", "1")


def topic_lines_sent(s, since):
    return [l for l in s.proxy.sent()[since:] if l.upper().startswith(b"TOPIC ")]


@case(essential=True)
def topic_shows_above_the_text_once_joined(s):
    kelpy = s.start_kelpy()
    s.kelpy = kelpy
    s.connect_and_join(kelpy, CHANNEL, s.bob)
    label = topic_label(s, kelpy, FIRST_TOPIC)
    view = s.a11y.conversation_view(kelpy)
    lx, ly, lw, lh = s.a11y.extents(label)
    vx, vy, vw, vh = s.a11y.extents(view)
    check(ly + lh <= vy + 2, f"the topic line {ly, lh} is above the text view at {vy}")
    s.screenshot("topic-line")


@case
def a_member_who_is_not_an_operator_cannot_edit_it(s):
    kelpy = s.kelpy
    sent = len(s.proxy.sent())
    double_click(s, kelpy, topic_label(s, kelpy, FIRST_TOPIC))
    s.settle(0.8)
    check(not editor_shown(s, kelpy), "the topic line opened for editing without operator rights")
    check_equal(topic_lines_sent(s, sent), [], "TOPIC lines sent")


@case
def someone_elses_change_shows_at_once(s):
    s.bob.send(f"TOPIC {CHANNEL} :Second topic, see #other")
    topic_label(s, s.kelpy, "Second topic, see #other")


@case
def an_operator_edits_it_in_place(s):
    kelpy = s.kelpy
    s.bob.send(f"MODE {CHANNEL} +o kelpyme")
    s.wait_for(lambda: "@kelpyme" in s.a11y.nicks(kelpy), "kelpyme to be an operator",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))
    # Escape gives the edit up.
    sent = len(s.proxy.sent())
    double_click(s, kelpy, topic_label(s, kelpy, "Second topic, see #other"))
    s.wait_for(lambda: editor_shown(s, kelpy), "the topic field to open")
    kelpy.type(" and more")
    kelpy.key("Escape")
    s.wait_for(lambda: not editor_shown(s, kelpy), "the topic field to close")
    topic_label(s, kelpy, "Second topic, see #other")
    # Enter sends the new topic.
    double_click(s, kelpy, topic_label(s, kelpy, "Second topic, see #other"))
    s.wait_for(lambda: editor_shown(s, kelpy), "the topic field to open again")
    s.screenshot("topic-editing")
    kelpy.key("ctrl+a")
    kelpy.type("Fresh topic by kelpyme")
    kelpy.key("Return")
    s.bob.wait_line(lambda l: l.startswith(b":kelpyme!") and
                    f" TOPIC {CHANNEL} :Fresh topic by kelpyme\r".encode() in l, "the new topic")
    check_equal(topic_lines_sent(s, sent), [f"TOPIC {CHANNEL} :Fresh topic by kelpyme\n".encode()],
                "TOPIC lines sent")
    topic_label(s, kelpy, "Fresh topic by kelpyme")
    check(not editor_shown(s, kelpy), "the topic field stayed open")
    s.wait_for(lambda: s.a11y.input_text(kelpy) == "", "the focus back in the empty input box")
    kelpy.type("typed")
    kelpy.wait_input("typed")


if __name__ == "__main__":
    main("topic", setup)
