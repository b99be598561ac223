#!/usr/bin/python3
"""A link that may have died while nobody looked: when the computer wakes from sleep (logind's
PrepareForSleep ending) or the network changes (NetworkManager's StateChanged), both told on
the system bus, the program checks its connection at once with a PING instead of waiting for
a minute of silence."""

import os

from harness import case, check, main

CHANNEL = "#wake"
LOGIN = ["/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForSleep"]
NETWORK = ["/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager.StateChanged"]


def setup(s):
    s.start_buses()
    # A bus of the test's own stands in for the system bus.
    read_end, write_end = os.pipe()
    s.start_child("system-bus",
                  ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                   f"--address=unix:path={s.path('runtime', 'system_bus')}",
                   f"--print-address={write_end}"], pass_fds=[write_end])
    os.close(write_end)
    s.system_bus = os.read(read_end, 4096).decode().strip()
    os.close(read_end)
    check(s.system_bus.startswith("unix:"), "the stand-in system bus did not start")
    s.start_ircd()
    s.write_profile(nick="kelpyme")
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def signal(s, where, *args):
    s.run(["dbus-send", f"--bus={s.system_bus}", "--type=signal", *where, *args])


def pings(s):
    return s.proxy.sent_bytes().count(b"PING :kelpy-lag-")


@case(essential=True)
def connect(s):
    s.kelpy = s.start_kelpy(env={"DBUS_SYSTEM_BUS_ADDRESS": s.system_bus})
    s.connect_and_join(s.kelpy, CHANNEL, s.bob)
    s.settle(1.0)  # the program has joined its match rules on the bus
    check(pings(s) == 0, "no lag check before anything happened")


@case
def waking_from_sleep_checks_the_link(s):
    signal(s, LOGIN, "boolean:true")  # going to sleep: nothing to check yet
    s.settle(0.5)
    check(pings(s) == 0, "no check when the computer goes to sleep")
    signal(s, LOGIN, "boolean:false")
    s.wait_for(lambda: pings(s) == 1, "a PING once the computer woke up", evidence=s.proxy.dump)


@case
def a_new_network_checks_the_link(s):
    s.settle(0.5)  # the server has answered the last check
    signal(s, NETWORK, "uint32:70")
    s.wait_for(lambda: pings(s) == 2, "a PING after the network changed", evidence=s.proxy.dump)


if __name__ == "__main__":
    main("wake", setup)
