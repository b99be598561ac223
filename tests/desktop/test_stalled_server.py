#!/usr/bin/python3
"""Servers that stop doing their part. One floods the program with PINGs and never reads a
byte of the answers: the window keeps taking keys, and the connection is dropped with a line in
the status tab that says why, after which File offers Connect again. Another answers the
program's lag checks for a while (the lag is the Status tab's tool tip), then goes quiet: the
connection times out with a line that says so."""

import os
import socket
import threading
import time

from harness import case, check, free_port, main

DROPPED = "*** The server stopped reading; connection dropped"


class NonReadingServer:
    """Accepts one connection on a thread, welcomes the program, then sends PINGs until the
    program hangs up (or a minute has passed) without ever reading."""

    def __init__(self):
        self.port = free_port()
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        self.listener.bind(("127.0.0.1", self.port))
        self.listener.listen(1)
        self.sent = 0
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        peer, _ = self.listener.accept()
        peer.settimeout(0.2)  # a full socket is tried again, so the minute holds
        block = b":stall.test 001 kelpyme :Welcome\r\n" + b"PING :" + b"p" * 400 + b"\r\n"
        block += (b"PING :" + b"p" * 400 + b"\r\n") * 40
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            try:
                self.sent += peer.send(block)
            except socket.timeout:
                continue
            except OSError:
                break
            block = (b"PING :" + b"p" * 400 + b"\r\n") * 40
        peer.close()

    def close(self):
        self.listener.close()


class QuietingServer:
    """Accepts one connection on a thread, welcomes the program and answers its PINGs for
    quiet_after seconds; then it reads on but says nothing more."""

    def __init__(self, quiet_after):
        self.port = free_port()
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", self.port))
        self.listener.listen(1)
        self.quiet_after = quiet_after
        self.answered = 0
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        peer, _ = self.listener.accept()
        peer.sendall(b":quiet.test 001 kelpyme :Welcome\r\n")
        quiet_at = time.monotonic() + self.quiet_after
        pending = b""
        while True:
            data = peer.recv(4096)
            if not data:
                break
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                if line.startswith(b"PING :") and time.monotonic() < quiet_at:
                    peer.sendall(b":quiet.test PONG quiet.test :" + line[6:].strip() + b"\r\n")
                    self.answered += 1
        peer.close()


def list_server(s, port):
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Stall\t127.0.0.1\t{port}\t\r\n".encode())


def setup(s):
    s.start_buses()
    s.write_profile(lagcheck=1, lagtimeout=2)
    s.stalled = NonReadingServer()
    list_server(s, s.stalled.port)


@case(essential=True)
def flood_without_reading_is_dropped_and_the_window_answers(s):
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: s.stalled.sent > 1_000_000, "the server to flood the program", 20,
               evidence=lambda: f"{s.stalled.sent} bytes sent")
    kelpy.focus()
    kelpy.type("still here")
    kelpy.wait_input("still here")
    s.wait_for(lambda: DROPPED in s.log_lines("Status"), "the line that says why", 30,
               evidence=lambda: repr(s.log_lines("Status")[-5:]))
    # The two lines are written one after the other: the log may be read between them.
    s.wait_for(lambda: s.log_lines("Status")[-1] == "*** Disconnected", "the connection to end",
               5, evidence=lambda: repr(s.log_lines("Status")[-3:]))
    s.wait_for(lambda: DROPPED in s.a11y.conversation_lines(kelpy), "the line in the status tab",
               evidence=lambda: repr(s.a11y.conversation_lines(kelpy)[-5:]))
    s.screenshot("dropped")
    kelpy.key("alt+f")
    s.a11y.find(kelpy, "menu item", "Connect", showing=True)
    kelpy.key("Escape")
    s.kelpy = kelpy


@case
def lag_is_shown_and_a_quiet_server_times_out(s):
    kelpy = s.kelpy
    quiet = QuietingServer(quiet_after=8)
    list_server(s, quiet.port)
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: quiet.answered >= 1, "the first lag check to be answered", 10)
    tab = s.a11y.find(kelpy, "page tab", "Status", showing=True)
    x, y, w, h = s.a11y.extents(tab)
    kelpy.move_pointer(x + w // 2, y + h // 2)
    tip = s.a11y.find_any(kelpy, ["tool tip"], timeout=10)
    check(tip.name.startswith("Lag: ") and tip.name.endswith(" s"), f"the tool tip: {tip.name!r}")
    s.screenshot("lag")
    kelpy.move_pointer(x + w // 2, y + 200)
    s.wait_for(lambda: "*** Connection timed out" in s.log_lines("Status"),
               "the time-out once the server is quiet", 20,
               evidence=lambda: repr(s.log_lines("Status")[-5:]))
    # The two lines are written one after the other: the log may be read between them.
    s.wait_for(lambda: s.log_lines("Status")[-1] == "*** Disconnected", "the connection to end",
               5, evidence=lambda: repr(s.log_lines("Status")[-3:]))


if __name__ == "__main__":
    main("stalled_server", setup)
