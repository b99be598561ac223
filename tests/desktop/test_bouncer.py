#!/usr/bin/python3
"""A bouncer as a user keeps one (tests/servers/ircservers.py: a real ZNC in front of a real
InspIRCd): lines said in the channel while the program was away are played back when it
attaches, with the times they were said, under a "Playback" line and above an end line with
their count and span, and logged once; attaching again while ZNC keeps its buffer shows and
logs nothing twice; a line the user sends from another client of the same ZNC user is shown
as the user's own."""

import atexit
import os
import sys
import time

import harness
from harness import case, check, check_equal, main

sys.path.insert(0, os.path.join(harness.SOURCE_DIR, "tests", "servers"))
import ircservers  # noqa: E402

CHANNEL = "#kelpy"
AWAY_LINES = ("said while you were away", "and a second line")


def setup(s):
    s.start_buses()
    servers = ircservers.ServerSet()
    atexit.register(servers.stop)
    s.hub = servers.start_inspircd()
    s.znc = servers.start_znc(s.hub.port, channels=(CHANNEL,), clear_buffers=False)
    s.talker = s.hub.client("talker")
    s.talker.send(f"JOIN {CHANNEL}")
    s.talker.wait_command("366")


def say_while_away(s):
    """The talker's lines, and the minute (local time) they were said in; seconds before a
    minute's end are waited out, so the two lines and their stamps share one minute."""
    while time.localtime().tm_sec > 50:
        time.sleep(1)
    said_at = time.strftime("%H:%M")
    for text in AWAY_LINES:
        s.talker.send(f"PRIVMSG {CHANNEL} :{text}")
    s.talker.send("PING :delivered")
    s.talker.wait_command("PONG")
    return said_at


def channel_lines(s, kelpy):
    names, current = s.a11y.tabs(kelpy)
    return s.a11y.conversation_lines(kelpy) if current == CHANNEL else []


def connect(kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")


def disconnect(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.log_lines("Status")[-1].endswith("*** Disconnected"), "the disconnect",
               evidence=lambda: repr(s.log_lines("Status")[-5:]))


def count_said(lines, text):
    return sum(1 for line in lines if line.endswith(f"<talker> {text}"))


@case(essential=True)
def lines_said_while_away_are_played_back_once(s):
    said_at = say_while_away(s)
    s.write_profile("kelpyme", tstamps=1)
    # The ZNC user and network with their password in the server entry, as the help says.
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Znc\t127.0.0.1\t{s.znc.port}\t{s.znc.login}\r\n".encode())
    kelpy = s.start_kelpy()
    s.kelpy = kelpy
    connect(kelpy)
    end = "*** End of playback: 2 lines from"
    s.wait_for(lambda: any(end in line for line in channel_lines(s, kelpy)),
               "the playback's end in the channel", timeout=30,
               evidence=lambda: "\n".join(channel_lines(s, kelpy)))
    lines = channel_lines(s, kelpy)
    s.screenshot("playback")
    start = [i for i, line in enumerate(lines) if line.endswith("*** Playback of earlier lines:")]
    check_equal(len(start), 1, "playback lines")
    played = lines[start[0] + 1:start[0] + 3]
    check_equal(played, [f"[{said_at}] <talker> {text}" for text in AWAY_LINES],
                "the played-back lines with the times they were said")
    check(any(line.endswith(f"{end} {said_at} to {said_at}") for line in lines),
          "the end line gives the span")
    logged = s.log_lines(CHANNEL)
    for text in AWAY_LINES:
        check_equal(count_said(logged, text), 1, f"'{text}' in the log")

    # ZNC keeps its buffer: attaching again plays the same lines, which are not shown or
    # logged a second time.
    disconnect(s, kelpy)
    connect(kelpy)
    joined = f"*** Now talking in {CHANNEL}"
    s.wait_for(lambda: sum(line.endswith(joined) for line in channel_lines(s, kelpy)) == 2,
               "the channel joined again", timeout=30,
               evidence=lambda: "\n".join(channel_lines(s, kelpy)))
    marker = "after the second attach"
    s.talker.send(f"PRIVMSG {CHANNEL} :{marker}")
    s.wait_for(lambda: count_said(channel_lines(s, kelpy), marker) == 1, "a live line",
               evidence=lambda: "\n".join(channel_lines(s, kelpy)))
    lines = channel_lines(s, kelpy)
    for text in AWAY_LINES:
        check_equal(count_said(lines, text), 1, f"'{text}' shown")
        check_equal(count_said(s.log_lines(CHANNEL), text), 1, f"'{text}' logged")
    s.screenshot("attached-again")


@case
def own_line_from_another_client_is_own(s):
    kelpy = s.kelpy
    other = ircservers.IrcClient(s.znc.port)
    atexit.register(other.close)
    other.register(s.znc.nick, password=s.znc.login)
    # ZNC still plays its buffer to each client that attaches: the program's second attach
    # above was sent the away lines again, and showed none of them twice.
    other.wait_line(lambda line: line.command == "PRIVMSG" and AWAY_LINES[0] in line.params[-1],
                    "the buffer played to the second client")
    other.send(f"PRIVMSG {CHANNEL} :sent from my phone")
    own = f"<{s.znc.nick}> sent from my phone"
    s.wait_for(lambda: any(line.endswith(own) for line in channel_lines(s, kelpy)),
               "the own line in the channel",
               evidence=lambda: "\n".join(channel_lines(s, kelpy)))
    s.screenshot("own-line-from-another-client")
    other.send("QUIT")


if __name__ == "__main__":
    main("bouncer", setup)
