#!/usr/bin/python3
"""A channel: connecting with Alt+F, C, joining by typing, plain lines, commands and /me
arriving byte for byte at another user, keypad Enter, the input history, what assistive
technology reads, the server's answers to commands typed in the channel shown in its tab,
a line typed after leaving the channel, and Exit without QUIT."""

from harness import Talk, case, check, check_equal, main

CHANNEL = "#kelpy"
UTF8_LINE = "zażółć gęślą jaźń ✓"


def setup(s):
    s.add_keys(UTF8_LINE)
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


@case(essential=True)
def connect_with_alt_f_c_and_join_by_typing(s):
    kelpy = s.start_kelpy()
    prefix = s.connect_and_join(kelpy, CHANNEL, s.bob)
    check(prefix.startswith(b":kelpyme!~kident@"), f"the program's prefix {prefix!r}")
    s.talk = Talk(s, kelpy, s.bob, prefix)
    # ngircd offers multi-prefix alone: asked for, and the negotiation ended before the join.
    check_equal(s.proxy.sent()[:6],
                [b"CAP LS 302\n", b"nick kelpyme\n",
                 b"user kident mail.test kelpy :Kelpy Tester\n", b"CAP REQ :multi-prefix\n",
                 b"CAP END\n", f"join {CHANNEL}\n".encode()], "the first lines sent")
    s.wait_for(lambda: s.log_lines(CHANNEL)[:1] == [f"*** Now talking in {CHANNEL}"],
               "the channel's log", evidence=lambda: repr(s.log_lines(CHANNEL)))


@case
def plain_lines_arrive_byte_exact(s):
    for text in ("hello, world: 1 2 3", "  two leading spaces and a : colon",
                 UTF8_LINE):
        s.talk.says_and_expect(text, f"PRIVMSG {CHANNEL} :{text}")
        s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<kelpyme> {text}"],
                   "the echo in the channel's log", evidence=lambda: repr(s.log_lines(CHANNEL)))
    s.talk.kelpy.wait_input("")


@case
def commands_and_me_arrive_byte_exact(s):
    cases = [
        # typed, sent to the server, received by bob (after the program's prefix)
        (f"/topic {CHANNEL} a new topic, for today", f"topic {CHANNEL} :a new topic, for today",
         f"TOPIC {CHANNEL} :a new topic, for today"),
        ("/notice bob just so you know", "notice bob :just so you know",
         "NOTICE bob :just so you know"),
        ("/me waves at everyone", f"PRIVMSG {CHANNEL} :\x01ACTION waves at everyone\x01", None),
        ("/msg bob a private word", "PRIVMSG bob :a private word", None),
    ]
    for typed, to_server, to_bob in cases:
        s.talk.says_and_expect(typed, to_server, to_bob)
    # The echoes of what was sent, in order; the topic is shown when the server's answer
    # arrives, somewhere between them.
    topic = "kelpyme changes topic to 'a new topic, for today'"
    echoes = ["-> -bob- just so you know", "* kelpyme waves at everyone", "-> *bob* a private word"]
    s.wait_for(lambda: topic in s.log_lines(CHANNEL) and
               [l for l in s.log_lines(CHANNEL) if l != topic][-3:] == echoes,
               "the echoes in the channel's log", evidence=lambda: repr(s.log_lines(CHANNEL)))


@case
def keypad_enter_sends_the_line(s):
    s.talk.says_and_expect("sent with the keypad", f"PRIVMSG {CHANNEL} :sent with the keypad",
                           key="KP_Enter")


@case
def history_brings_back_sent_lines(s):
    talk, kelpy = s.talk, s.talk.kelpy
    # Up brings back the last line sent; Enter sends it again.
    before = talk.marks()
    kelpy.key("Up")
    kelpy.wait_input("sent with the keypad")
    kelpy.key("Return")
    talk.expect(before, f"PRIVMSG {CHANNEL} :sent with the keypad",
                f"PRIVMSG {CHANNEL} :sent with the keypad")
    # Three steps back is the /msg line; Down steps forward again, and past the newest line
    # the field is empty.
    kelpy.key("Up", "Up", "Up")
    kelpy.wait_input("/msg bob a private word")
    kelpy.key("Down")
    kelpy.wait_input("sent with the keypad")
    kelpy.key("Down", "Down")
    kelpy.wait_input("")
    talk.says_and_expect("/msg bob again", "PRIVMSG bob :again")


@case
def typed_start_of_an_earlier_line_is_not_completed(s):
    # "h" is the start of "hello, world: 1 2 3", sent before; only "h" is meant.
    s.talk.says_and_expect("h", f"PRIVMSG {CHANNEL} :h")


@case
def accessibility_reads_tabs_nicks_and_the_last_line(s):
    kelpy = s.talk.kelpy
    check_equal(s.a11y.tabs(kelpy), (["Status", CHANNEL], CHANNEL), "the tabs and the current one")
    s.wait_for(lambda: s.a11y.conversation_lines(kelpy)[-1:] == ["<kelpyme> h"],
               "the channel's last line", evidence=lambda: repr(s.a11y.conversation_lines(kelpy)))
    nicks = sorted(n.lstrip("@+") for n in s.a11y.nicks(kelpy))
    check_equal(nicks, ["bob", "kelpyme"], "the nick list")


@case
def every_rank_of_a_nick_is_kept(s):
    # With multi-prefix the names reply lists every rank bob holds ("@+bob"): the list shows
    # the highest, and taking the operator rank leaves the voice.
    kelpy = s.talk.kelpy
    mark = s.bob.mark()
    s.bob.send(f"MODE {CHANNEL} +v bob")
    s.bob.wait_line(lambda l: b" MODE " in l and b"+v" in l, "its own voice", mark)
    s.talk.says_and_expect(f"/part {CHANNEL}", f"part {CHANNEL} :Kelpy part",
                           f"PART {CHANNEL} :Kelpy part")
    s.wait_for(lambda: s.a11y.tabs(kelpy)[0] == ["Status"], "the channel's tab to close",
               evidence=lambda: repr(s.a11y.tabs(kelpy)))
    s.talk.says(f"/join {CHANNEL}")
    s.wait_for(lambda: s.a11y.nicks(kelpy) == ["@bob", "kelpyme"], "bob as operator",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))
    s.bob.send(f"MODE {CHANNEL} -o bob")
    s.wait_for(lambda: s.a11y.nicks(kelpy) == ["+bob", "kelpyme"], "bob still voiced",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))
    s.screenshot("voice kept after deop")


@case
def page_keys_scroll_the_conversation(s):
    kelpy = s.talk.kelpy
    # Long lines (the server throttles many short ones) that wrap over many more rows than
    # the view shows, in a window small enough for a few of them to fill it.
    s.xdotool("windowsize", "--sync", kelpy.window, "480", "640")
    long = " ".join(["many words that wrap"] * 18)
    for n in range(6):
        s.bob.send(f"PRIVMSG {CHANNEL} :{n} {long}")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == [f"<bob> 5 {long}"], "bob's lines to arrive",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-3:]))
    view = s.a11y.extents(s.a11y.conversation_view(kelpy))
    at_end = s.settled_pixels(view)
    kelpy.key("Prior")
    s.wait_for(lambda: s.pixels(view) != at_end, "Page Up to scroll the view back")
    kelpy.key("Next")
    s.wait_for(lambda: s.pixels(view) == at_end, "Page Down to bring the end back")


@case
def answers_land_in_the_tab_they_were_asked_in(s):
    cases = [
        # typed, sent to the server, the start of the answer shown in the channel's tab
        ("/whois nobodyhere", "whois nobodyhere", "nobodyhere No such nick"),
        ("/frobnicate now", "frobnicate now", "frobnicate Unknown command"),
        ("/whois bob", "whois bob", "bob has been idle "),
    ]
    for typed, to_server, answer in cases:
        _, sent = s.talk.says(typed)
        s.wait_for(lambda: s.talk.sent_since(sent) == [to_server.encode() + b"\n"],
                   f"the program to send {to_server!r}", evidence=s.proxy.dump)
        s.wait_for(lambda: any(l.lower().startswith(answer.lower())
                               for l in s.log_lines(CHANNEL)),
                   f"{answer!r} in the channel's log", evidence=lambda: repr(s.log_lines(CHANNEL)))
        check(not any(l.lower().startswith(answer.lower()) for l in s.log_lines("Status")),
              f"{answer!r} kept out of the status tab")
    idle = next(l for l in s.log_lines(CHANNEL) if l.startswith("bob has been idle "))
    check(", signed on " in idle and idle.split()[-1].count(":") == 1, f"the idle line {idle!r}")
    s.screenshot("answers in the channel tab")


@case
def line_typed_after_leaving_the_channel_goes_nowhere(s):
    talk = s.talk
    talk.says_and_expect(f"/part {CHANNEL}", f"part {CHANNEL} :Kelpy part",
                         f"PART {CHANNEL} :Kelpy part")
    # The channel's tab closes on the server's answer, and the status tab is current again.
    talk.sync("are you still there?")
    _, sent = talk.says("still there?")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** You're not on a channel"],
               "the notice in the status log", evidence=lambda: repr(s.log_lines("Status")))
    s.settle(0.3)
    check_equal(talk.sent_since(sent), [], "what the program sent after leaving")


@case
def exit_with_alt_f_x_sends_the_quit_message(s):
    kelpy = s.talk.kelpy
    kelpy.menu("alt+f", "Exit", "x")
    check_equal(kelpy.wait_exit(), 0, "the exit status")
    s.wait_for(lambda: s.proxy.open == 0, "the connection to close", evidence=s.proxy.dump)
    check(s.proxy.sent()[-1:] == [b"quit :Kelpy quit\n"], s.proxy.dump())


if __name__ == "__main__":
    main("channel", setup)
