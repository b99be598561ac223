#!/usr/bin/python3
"""A real netsplit and netjoin between two linked InspIRCd servers (tests/servers/ircservers.py),
which send no batches: the program is on the hub, a user of the leaf is in the same channel.
The link broken: one summary line in the channel and the user gone from the nick list; the link
made again: one summary line and the user back in the list, with the op the server gives
back."""

import atexit
import os
import sys

import harness
from harness import case, check, main

sys.path.insert(0, os.path.join(harness.SOURCE_DIR, "tests", "servers"))
import ircservers  # noqa: E402

NICK = "kelpyme"
CHANNEL = "#split"


def setup(s):
    s.start_buses()
    servers = ircservers.ServerSet()
    atexit.register(servers.stop)
    s.hub = servers.start_inspircd()
    s.leaf = servers.start_inspircd(link_to=s.hub)
    s.write_profile(NICK)
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Split\t127.0.0.1\t{s.hub.port}\t\r\n".encode())
    s.far = s.leaf.client("faraway")
    s.far.send(f"JOIN {CHANNEL}")
    s.far.wait_command("366")


def far_listed(s, kelpy):
    """The leaf's user is in the shown nick list (with whatever rank: it made the channel)."""
    return any(name.lstrip("~&@%+") == "faraway" for name in s.a11y.nicks(kelpy))


def summaries(s, word):
    return [line for line in s.log_lines(CHANNEL) if line.startswith(f"*** {word}")]


def wait_summary(s, word):
    s.wait_for(lambda: summaries(s, word), f"the {word.lower()} summary", 30,
               evidence=lambda: "\n".join(s.log_lines(CHANNEL)[-10:]))
    return summaries(s, word)


@case(essential=True)
def split_and_join_summed_up(s):
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: any("Welcome to the" in line for line in s.log_lines("Status")), "the sign-on",
               20, evidence=lambda: "\n".join(s.log_lines("Status")))
    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    s.wait_for(lambda: far_listed(s, kelpy), "the leaf's user in the nick list",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))

    s.hub.split(s.leaf)
    servers = f"{s.hub.name} {s.leaf.name}"
    check(wait_summary(s, "Netsplit") == [f"*** Netsplit ({servers}): 1 left: faraway"],
          f"one netsplit line: {summaries(s, 'Netsplit')!r}")
    check(not any("Quit" in line for line in s.log_lines(CHANNEL)), "no quit line of its own")
    s.wait_for(lambda: not far_listed(s, kelpy), "the user gone from the list",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))
    s.screenshot("netsplit")

    s.hub.join(s.leaf)
    check(wait_summary(s, "Netjoin") == [f"*** Netjoin ({servers}): 1 joined: faraway"],
          f"one netjoin line: {summaries(s, 'Netjoin')!r}")
    # The server gives the channel's maker its op back, the nick as the line's last word.
    s.wait_for(lambda: "@faraway" in s.a11y.nicks(kelpy), "the user back in the list, op",
               evidence=lambda: repr(s.a11y.nicks(kelpy)))
    s.screenshot("netjoin")


if __name__ == "__main__":
    main("netsplit", setup)
