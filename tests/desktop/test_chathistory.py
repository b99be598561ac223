#!/usr/bin/python3
"""A server that keeps history (IRCv3 chathistory), scripted after the examples of that
extension's document, since no packaged server offers it. Joining its channel shows the latest
lines as playback; Page Up at the top of the view asks for the page before the oldest line,
shows a "Loading history…" row while the server takes its time, and puts the older lines above;
so does Ctrl+Home. What the program asked is checked byte for byte."""

import os
import socket
import threading
import time

from harness import case, check, check_equal, free_port, main

CHANNEL = "#hist"
LINES = 200  # the channel's history: "history line 000" .. "history line 199"
LIMIT = 50  # the server's CHATHISTORY limit
ANSWER_DELAY_S = 2.0  # before each BEFORE answer, so the loading row can be seen
LOADING = "Loading history…"


def stamp(number):
    return time.strftime("%Y-%m-%dT%H:%M:%S.000Z", time.gmtime(1_700_000_000 + number * 60))


class HistoryServer:
    """One client: capabilities, sign-on with CHATHISTORY in 005, the channel, and the
    LATEST and BEFORE answers as batches of the channel's history (msgids h0 .. h199)."""

    def __init__(self):
        self.port = free_port()
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", self.port))
        self.listener.listen(1)
        self.requests = []  # the CHATHISTORY lines received
        self.received = []  # every line received, for the evidence
        self.batches = 0
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _history_batch(self, numbers):
        self.batches += 1
        ref = f"b{self.batches}"
        out = [f":hist.test BATCH +{ref} chathistory {CHANNEL}"]
        for n in numbers:
            out.append(f"@batch={ref};msgid=h{n};time={stamp(n)} :talker!t@host PRIVMSG "
                       f"{CHANNEL} :history line {n:03d}")
        out.append(f":hist.test BATCH -{ref}")
        return out

    def _answer(self, words):
        if words[0] == "CAP" and words[1] == "LS":
            return [":hist.test CAP * LS :server-time batch message-tags draft/chathistory"]
        if words[0] == "CAP" and words[1] == "REQ":
            return [":hist.test CAP * ACK :" + " ".join(words[2:]).lstrip(":")]
        if words[0] == "USER":
            return [":hist.test 001 kelpyme :Welcome",
                    f":hist.test 005 kelpyme CHATHISTORY={LIMIT} :are supported by this server",
                    ":hist.test 422 kelpyme :MOTD File is missing"]
        if words[0] == "JOIN":
            return [f":kelpyme!k@host JOIN {CHANNEL}",
                    f":hist.test 353 kelpyme = {CHANNEL} :kelpyme talker",
                    f":hist.test 366 kelpyme {CHANNEL} :End of /NAMES list."]
        if words[0] == "PING":
            return [":hist.test PONG hist.test :" + words[-1].lstrip(":")]
        if words[0] != "CHATHISTORY":
            return []
        count = min(int(words[4]), LIMIT)
        if words[1] == "LATEST":
            return self._history_batch(range(LINES - count, LINES))
        if words[1] == "BEFORE" and words[3].startswith("msgid=h"):
            time.sleep(ANSWER_DELAY_S)
            before = int(words[3][len("msgid=h"):])
            return self._history_batch(range(max(0, before - count), before))
        return [f":hist.test FAIL CHATHISTORY INVALID_PARAMS {words[1]} :Not scripted"]

    def _serve(self):
        peer, _ = self.listener.accept()
        pending = b""
        while True:
            data = peer.recv(4096)
            if not data:
                break
            pending += data
            *lines, pending = pending.split(b"\n")
            for raw in lines:
                line = raw.decode("utf-8", "replace").strip()
                if not line:
                    continue
                self.received.append(line)
                if line.upper().startswith("CHATHISTORY"):
                    self.requests.append(line)
                words = line.split(" ")
                words[0] = words[0].upper()
                answer = self._answer(words)
                if answer:
                    peer.sendall(("\r\n".join(answer) + "\r\n").encode())
        peer.close()


def setup(s):
    s.start_buses()
    s.write_profile()
    s.server = HistoryServer()
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"History\t127.0.0.1\t{s.server.port}\t\r\n".encode())


def shown_lines(s, kelpy):
    return s.a11y.conversation_lines(kelpy)


def page_up_until_loading(s, kelpy):
    """Page Up until the view is at its top and the loading row shows."""
    for _ in range(30):
        kelpy.key("Prior")
        if s.a11y.all(kelpy, "label", LOADING, showing=True):
            return
        time.sleep(0.1)
    s.a11y.find(kelpy, "label", LOADING, showing=True, timeout=1)


@case(essential=True)
def joining_shows_the_latest_lines(s):
    kelpy = s.start_kelpy()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: any("MOTD File is missing" in line for line in shown_lines(s, kelpy)),
               "the sign-on", evidence=lambda: repr(s.server.received))
    kelpy.focus()
    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    s.wait_for(lambda: any("history line 199" in line for line in shown_lines(s, kelpy)),
               "the latest lines", evidence=lambda: repr(shown_lines(s, kelpy)[-5:]))
    check_equal(s.server.requests, [f"CHATHISTORY LATEST {CHANNEL} * {LIMIT}"], "the request")
    lines = shown_lines(s, kelpy)
    check(any("history line 150" in line for line in lines), "the oldest of the latest lines")
    check(not any("history line 149" in line for line in lines), "no line before them yet")
    s.kelpy = kelpy


@case(essential=True)
def page_up_at_the_top_fetches_the_page_before(s):
    kelpy = s.kelpy
    page_up_until_loading(s, kelpy)
    s.screenshot("loading")
    check_equal(s.server.requests[-1], f"CHATHISTORY BEFORE {CHANNEL} msgid=h150 {LIMIT}",
                "the request for the page before")
    s.wait_for(lambda: any("history line 100" in line for line in shown_lines(s, kelpy)),
               "the older lines", evidence=lambda: repr(shown_lines(s, kelpy)[:5]))
    s.wait_for(lambda: not s.a11y.all(kelpy, "label", LOADING, showing=True),
               "the loading row to go")
    lines = [line for line in shown_lines(s, kelpy) if "history line" in line]
    check_equal(len(lines), 100, "history lines shown, none twice")
    check(lines[0].endswith("history line 100") and lines[-1].endswith("history line 199"),
          f"in order: {lines[0]!r} .. {lines[-1]!r}")
    s.screenshot("older-page")


@case
def ctrl_home_fetches_the_next_page(s):
    kelpy = s.kelpy
    kelpy.key("ctrl+Home")
    s.a11y.find(kelpy, "label", LOADING, showing=True)
    check_equal(s.server.requests[-1], f"CHATHISTORY BEFORE {CHANNEL} msgid=h100 {LIMIT}",
                "the request for the next page")
    s.wait_for(lambda: any("history line 050" in line for line in shown_lines(s, kelpy)),
               "the next older lines", evidence=lambda: repr(shown_lines(s, kelpy)[:5]))
    lines = [line for line in shown_lines(s, kelpy) if "history line" in line]
    check_equal(len(lines), 150, "history lines shown")
    s.screenshot("next-page")


if __name__ == "__main__":
    main("chathistory", setup)
