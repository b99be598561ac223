#!/usr/bin/python3
"""Real failures under the program, with "reconnect" on and a lag check of 2 s that times out
after 2 s. The test's ngircd is killed while the program is in a channel and started again: the
program says so, reports a line typed meanwhile as not sent, and signs on again by itself
(joining the channel again). A
proxy that goes silent without closing is noticed by the lag check. Connections cut in the
middle of a line and in the middle of a TLS record end with a clean status line, no piece of
the cut line, and a new sign-on. A log that reaches the file size limit is reported once, the
program goes on, and logging resumes when the limit is lifted."""

import os
import re
import resource
import time

from harness import RecordingProxy, case, check, check_equal, main

CHANNEL = "#faults"
DISCONNECTED = "*** Disconnected"
NOT_SENT = ("*** Not connected to server", "*** You're not on a channel")


def setup(s):
    s.start_buses()
    s.start_ircd(tls=True)
    s.tls_proxy = RecordingProxy(s, s.ircd_tls_port)
    s.write_profile(reconnect=1, lagcheck=2, lagtimeout=2)


def list_server(s, host, port):
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Test\t{host}\t{port}\t\r\n".encode())


def status(s):
    return s.log_lines("Status")


def welcomes(s):
    return [l for l in status(s) if "Welcome to the Internet Relay Network" in l]


def wait_status(s, line, after, what, timeout=15):
    """Waits for line in the status log after the first after lines; returns its position."""
    def arrived():
        return line in status(s)[after:]

    s.wait_for(arrived, what, timeout, evidence=lambda: repr(status(s)[after:][-8:]))
    return after + status(s)[after:].index(line)


def wait_signed_on(s, before, timeout=15):
    s.wait_for(lambda: len(welcomes(s)) > before, "the program to be welcomed again", timeout,
               evidence=lambda: repr(status(s)[-8:]))


def join(s, kelpy, watcher):
    """Sees the program into the channel and returns its nick: after a lost link it joins
    again by itself once signed on; the first time it is typed."""
    if DISCONNECTED in s.log_lines(CHANNEL):
        def rejoined():
            log = s.log_lines(CHANNEL)
            talking = [i for i, l in enumerate(log) if l == f"*** Now talking in {CHANNEL}"]
            lost = [i for i, l in enumerate(log) if l == DISCONNECTED]
            return talking[-1:] > lost[-1:]

        s.wait_for(rejoined, f"the program to join {CHANNEL} again", 15,
                   evidence=lambda: repr(s.log_lines(CHANNEL)[-5:]))
        return re.search(r"Network (\S+?)!", welcomes(s)[-1]).group(1)
    mark = watcher.mark()
    kelpy.focus()
    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    # The alternate nick, while a connection lost in silence still holds the nick.
    line = watcher.wait_line(
        lambda l: l.startswith((b":kelpyme!", b":kelpyme_!")) and b" JOIN " in l,
        f"kelpyme joining {CHANNEL}", mark)
    return line[1:].split(b"!")[0].decode()  # the program's nick now


def new_watcher(s, name):
    watcher = s.user(name)
    watcher.join(CHANNEL)
    return watcher


def shown_status_lines(s, kelpy):
    """The status tab's lines as the window shows them (the tab is clicked first)."""
    tab = s.a11y.find(kelpy, "page tab", "Status", showing=True)
    x, y, w, h = s.a11y.extents(tab)
    kelpy.click(x + w // 2, y + h // 2)
    s.wait_for(lambda: s.a11y.tabs(kelpy)[1] == "Status", "the status tab to be selected")
    return s.a11y.conversation_lines(kelpy)


def check_no_piece(s, marker):
    """No log holds any part of a line the cut connection carried."""
    for name in sorted(os.listdir(s.log_dir())):
        with open(os.path.join(s.log_dir(), name), "rb") as log:
            text = log.read().decode("utf-8", "replace")
        check(marker not in text and "\ufffd" not in text,
              f"a piece of the cut line in {name}: {text[-400:]!r}")


@case(essential=True)
def killed_server_is_noticed_and_rejoined_after_its_restart(s):
    list_server(s, "127.0.0.1", s.ircd_port)  # a server that is down refuses the connection
    kelpy = s.start_kelpy(env={"SSL_CERT_FILE": s.ca_file})
    s.kelpy = kelpy
    watcher = new_watcher(s, "watcher")
    kelpy.menu("alt+f", "Connect", "c")
    wait_signed_on(s, 0)
    join(s, kelpy, watcher)
    before = len(status(s))
    begun = time.monotonic()
    s.kill_ircd()
    wait_status(s, DISCONNECTED, before, "the program to notice the server is gone", 5)
    noticed = time.monotonic() - begun
    kelpy.focus()
    kelpy.type("typed while the server is down")
    kelpy.key("Return")
    s.wait_for(lambda: s.a11y.conversation_lines(kelpy)[-1] in NOT_SENT,
               "the tab to say the line was not sent",
               evidence=lambda: repr(s.a11y.conversation_lines(kelpy)[-4:]))
    s.screenshot("typed-while-down")
    s.settle(6)  # a reconnect attempt or two against the closed port
    check(kelpy.running(), "the program is still running")
    s.restart_ircd()
    restarted = time.monotonic()
    wait_signed_on(s, 1, timeout=30)  # the waits between tries grow: 2, 4, 8 s
    back = time.monotonic() - restarted
    watcher = new_watcher(s, "watcher2")
    join(s, kelpy, watcher)
    mark = watcher.mark()
    kelpy.type("back again")
    kelpy.key("Return")
    line = watcher.wait_line(lambda l: b" PRIVMSG " in l, "the program's line", mark)
    check(line.endswith(b" PRIVMSG #faults :back again\r\n"), f"the line that arrived: {line!r}")
    check(b"typed while" not in bytes(watcher.stream.raw), "the unsent line never went out")
    print(f"  noticed the kill in {noticed:.1f} s, signed on {back:.1f} s after the restart")
    s.watcher = watcher


@case(essential=True)
def silent_proxy_times_out_and_reconnects(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    wait_status(s, DISCONNECTED, len(status(s)) - 1, "the disconnect")
    list_server(s, "127.0.0.1", s.proxy.port)
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    wait_signed_on(s, len(welcomes(s)))
    join(s, kelpy, s.watcher)
    connections = len(s.proxy.connections)
    before = len(status(s))
    s.proxy.go_silent()
    begun = time.monotonic()
    at = wait_status(s, "*** Connection timed out", before, "the lag check's time-out", 15)
    timed_out = time.monotonic() - begun
    check_equal(status(s)[at + 1], DISCONNECTED, "the line after the time-out")
    s.wait_for(lambda: len(s.proxy.connections) > connections and s.proxy.signed_on(),
               "the program to sign on again through the proxy", 15, s.proxy.dump)
    print(f"  timed out {timed_out:.1f} s after the link went silent")


def check_cut_connection(s, proxy, marker, cut):
    """Cuts the latest connection with cut() while a line from the watcher comes, then waits
    for the clean end and the new sign-on; no part of the marker in the line may show."""
    kelpy = s.kelpy
    join(s, kelpy, s.watcher)
    connections = len(proxy.connections)
    before, welcomed = len(status(s)), len(welcomes(s))
    cut()
    s.watcher.send(f"PRIVMSG {CHANNEL} :{marker} and the rest of a longer line")
    marker = marker[: len(marker) // 2]
    begun = time.monotonic()
    wait_status(s, DISCONNECTED, before, "the cut connection to end", 10)
    wait_signed_on(s, welcomed)
    check(len(proxy.connections) > connections, "the program connected again")
    print(f"  signed on again {time.monotonic() - begun:.1f} s after the cut")
    check(kelpy.running(), "the program is still running")
    check_no_piece(s, marker)
    shown = shown_status_lines(s, kelpy)
    check(not any(marker in l or "\ufffd" in l for l in shown),
          f"a piece of the cut line is shown: {shown[-10:]!r}")
    check_equal(status(s)[before:].count(DISCONNECTED), 1, "disconnected lines after the cut")


@case
def connection_cut_mid_line_ends_cleanly_and_reconnects(s):
    check_cut_connection(s, s.proxy, "HALFLINE", lambda: s.proxy.cut_inside(b"HALFLINE"))
    s.screenshot("cut-mid-line")


@case
def connection_cut_mid_tls_record_ends_cleanly_and_reconnects(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    wait_status(s, DISCONNECTED, len(status(s)) - 1, "the disconnect")
    list_server(s, "localhost", f"+{s.tls_proxy.port}")
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    wait_signed_on(s, len(welcomes(s)))
    check(s.tls_proxy.connections, "the program came through the TLS proxy")
    # The next record from the server (the watcher's line, or a PONG before it) is cut
    # after its header and five bytes of its payload.
    check_cut_connection(s, s.tls_proxy, "HALFRECORD", lambda: s.tls_proxy.cut_after(10))
    s.screenshot("cut-mid-tls-record")


@case
def full_log_is_reported_once_and_resumes(s):
    kelpy = s.kelpy
    nick = join(s, kelpy, s.watcher)
    log = [n for n in os.listdir(s.log_dir()) if n.startswith(CHANNEL + ".")]
    check(len(log) == 1, f"one log of the channel: {log!r}")
    path = os.path.join(s.log_dir(), log[0])
    limit = os.path.getsize(path) + 100
    unlimited = resource.prlimit(kelpy.pid, resource.RLIMIT_FSIZE)
    resource.prlimit(kelpy.pid, resource.RLIMIT_FSIZE, (limit, unlimited[1]))
    filler = "x" * 120  # every line is longer than the room left
    for n in range(3):
        s.watcher.send(f"PRIVMSG {CHANNEL} :line {n} while the log is full {filler} end")
    # The server passes on a burst slowly; its private line comes after them, to a new log.
    s.watcher.send(f"PRIVMSG {nick} :after the burst")
    s.wait_for(lambda: s.log_lines("watcher2")[-1:] == ["<watcher2> after the burst"]
               or not kelpy.running(), "the line after the burst", 15)
    check(kelpy.running(), "the program outlived the file size limit:\n" + kelpy.child.tail())
    check(os.path.getsize(path) <= limit, "the log stayed within the limit")
    resource.prlimit(kelpy.pid, resource.RLIMIT_FSIZE, unlimited)
    s.watcher.send(f"PRIVMSG {CHANNEL} :logged again")
    s.wait_for(lambda: s.log_lines(CHANNEL)[-1:] == ["<watcher2> logged again"],
               "the next line in the log", 15, evidence=lambda: repr(s.log_lines(CHANNEL)[-3:]))
    check(not any("while the log is full" in l for l in s.log_lines(CHANNEL)),
          f"no line, nor part of one, logged over the limit: {s.log_lines(CHANNEL)[-4:]!r}")
    shown = shown_status_lines(s, kelpy)
    lost = [l for l in shown if l.startswith("*** Lines are not logged: ") and CHANNEL in l]
    check_equal(lost, [f"*** Lines are not logged: {path} (File too large)"], "the notice")
    resumed = [l for l in shown if l.startswith("*** Logging to ") and CHANNEL in l]
    check_equal(resumed, [f"*** Logging to {path} resumed"], "the notice when it resumed")
    s.screenshot("log-full")


if __name__ == "__main__":
    main("faults", setup)
