#!/usr/bin/python3
"""Desktop notifications from a notification service that starts after the program (as one
may when a desktop session comes up late) and reads markup in the body: what another user
wrote reaches it escaped, and a burst of private lines updates one notification instead of
raising one per line."""

import html
import os
import re
import sys

from harness import case, check, check_equal, main

CHANNEL = "#note"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.notifications = s.path("notifications.txt")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def notifications(s):
    """Each notification the service was asked for: title, body, actions, replaced id, id."""
    try:
        with open(s.notifications) as shown:
            return [line.split("\t") for line in shown.read().splitlines()]
    except OSError:
        return []


def service_running(s):
    names = s.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                   "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], ok=False)
    return "org.freedesktop.Notifications" in names


@case(essential=True)
def service_starts_after_the_program(s):
    s.kelpy = s.start_kelpy()
    s.connect_and_join(s.kelpy, CHANNEL, s.bob)
    service = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notification_service.py")
    s.start_child("notifications", [sys.executable, service, s.notifications, "--markup",
                                    "--no-click"])
    s.wait_for(lambda: service_running(s), "the notification service on the bus")
    # The window loses the keyboard to the screen's root window: it is in the background.
    root = s.run(["xwininfo", "-root"]).split("Window id: ")[1].split()[0]
    s.xdotool("windowfocus", root)
    s.settle(0.5)


@case(essential=True)
def markup_from_others_is_shown_as_text(s):
    text = '<b>free</b> <a href="http://evil.test/">prize</a> <img src="file:///etc/passwd">'
    s.bob.send(f"PRIVMSG kelpyme :{text}")
    s.wait_for(lambda: notifications(s), "a notification", evidence=lambda: repr(notifications(s)))
    title, body, _actions, replaces, _number = notifications(s)[0]
    check_equal([title, body, replaces], ["bob", html.escape(f"<bob> {text}"), "0"],
                "its title, its body escaped, and that it is new")


def lines_stood_for(body):
    counted = re.search(r"\\n\((\d+) new lines\)$", body)
    return int(counted.group(1)) if counted else 1


@case
def a_burst_updates_one_notification(s):
    first_id = notifications(s)[0][4]
    before = len(notifications(s))
    burst = [f"flood {n}" for n in range(1, 9)]
    for line in burst:
        s.bob.send(f"PRIVMSG kelpyme :{line}")
    s.wait_for(lambda: s.log_lines("bob")[-1:] == ["<bob> flood 8"], "the burst to arrive",
               evidence=lambda: repr(s.log_lines("bob")))
    # The held lines come due a few seconds after the last notification.
    s.wait_for(lambda: "flood 8" in notifications(s)[-1][1],
               "the notification to show the burst's last line", timeout=15,
               evidence=lambda: repr(notifications(s)))
    s.settle(1)
    raised = notifications(s)[before:]
    check(len(raised) <= 2, f"at most two notifications for eight lines: {raised!r}")
    check_equal({n[3] for n in raised}, {first_id}, "the ids replaced (bob's notification)")
    check_equal(sum(lines_stood_for(n[1]) for n in raised), len(burst),
                "the lines the notifications stand for")
    check(raised[-1][1].startswith("&lt;bob&gt; flood 8"), "the newest line, escaped")


if __name__ == "__main__":
    main("notifications", setup)
