"""The desktop tests' one place for running Kelpy as a user does.

Every test program gets a Session: a private home (XDG folders, HOME, TMPDIR) in a temporary
folder, its own Xvfb, a D-Bus session with the accessibility bus started before the program,
a real ngircd on a free 127.0.0.1 port, a recording proxy between the program and ngircd (so
a test sees byte for byte what the program sends) and scripted IRC users on their own
sockets. Input is real (xdotool, through XTEST); the window's parts are found over AT-SPI by
their texts. Every wait polls a condition against a deadline while the sockets are served.

A test program lists its cases with @case and ends with harness.main(). Cases run in order on
one session; a failing case leaves a screenshot and the collected streams in the session's
folder, which is then kept. Exit status: 0 all passed, 1 a case failed, 77 (CTest's skip
code) when no X server can be started at all.
"""

import argparse
import importlib.util
import os
import re
import selectors
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SKIP = 77
SCREEN = (1280, 1024)
X_SCREEN = f"{SCREEN[0]}x{SCREEN[1]}x24"
PROGRAM_START_S = 15  # a cold start under a loaded machine; usually about one second
WAIT_S = 10  # the default deadline of one awaited condition

# Started children die with the test program, even when it is killed outright.
_ORPHAN_GUARD = ["setpriv", "--pdeathsig", "KILL", "--"]


class Skip(Exception):
    pass


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}:\n  expected {expected!r}\n  actual   {actual!r}")


def _become_subreaper():
    """Orphaned grandchildren (services a bus started) come back to this process, so that
    the final sweep finds and ends them."""
    try:
        import ctypes

        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except OSError:
        pass


def _own_children():
    me = os.getpid()
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == me:
            pids.append(int(entry))
    return pids


# A separate process that outlives the test program: it reads the process groups of the
# started children, one a line, and when its input ends without "done" (the test program was
# killed outright, so its own clean-up never ran) it ends those groups. It catches what the
# parent-death signal does not: ngircd drops it when it changes to the "nobody" user, and
# helpers that the children start themselves.
_GUARDIAN = """
import os, signal, sys
groups, done = [], False
for line in sys.stdin:
    line = line.strip()
    if line == "done":
        done = True
    elif line.isdigit():
        groups.append(int(line))
if not done:
    for group in groups:
        try:
            os.killpg(group, signal.SIGKILL)
        except OSError:
            pass
"""


class Guardian:
    def __init__(self):
        self.process = subprocess.Popen([sys.executable, "-c", _GUARDIAN], stdin=subprocess.PIPE,
                                        start_new_session=True)

    def watch(self, group):
        self.process.stdin.write(f"{group}\n".encode())
        self.process.stdin.flush()

    def release(self):
        """Every child has been stopped in order: nothing is left for the guardian to do."""
        self.process.stdin.write(b"done\n")
        self.process.stdin.close()
        self.process.wait(5)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Child:
    """One started program, with its output in the session folder."""

    def __init__(self, name, argv, env, folder, **popen):
        self.name = name
        self.output = os.path.join(folder, f"{name}.out")
        with open(self.output, "ab") as out:
            self.process = subprocess.Popen(
                _ORPHAN_GUARD + list(argv),
                env=env,
                stdin=subprocess.DEVNULL,
                stdout=out,
                stderr=out,
                start_new_session=True,
                **popen,
            )
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def stop(self, grace=3.0):
        if self.running():
            try:
                os.killpg(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(grace)
            except subprocess.TimeoutExpired:
                pass
        # Whatever is left in the group (the program, or a helper it started) goes now.
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(2)
        except subprocess.TimeoutExpired:
            pass

    def tail(self, lines=30):
        try:
            with open(self.output, "rb") as out:
                text = out.read().decode("utf-8", "replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-lines:])


class LineStream:
    """Bytes received on a connection, split into lines that keep their CR LF."""

    def __init__(self):
        self.raw = bytearray()

    def feed(self, data):
        self.raw += data

    def lines(self):
        return [line + b"\n" for line in bytes(self.raw).split(b"\n")[:-1]]


class ScriptedUser:
    """A second IRC user on its own socket: sends what the test says, keeps all it gets."""

    def __init__(self, session, nick, port=None):
        self.session = session
        self.nick = nick
        self.sock = socket.create_connection(("127.0.0.1", port or session.ircd_port), timeout=5)
        self.sock.setblocking(False)
        self.stream = LineStream()
        self._answered_pings = 0
        session._watch(self.sock, self._readable)
        self.send(f"NICK {nick}")
        self.send(f"USER {nick} 0 * :Scripted {nick}")
        self.wait_line(lambda l: l.split(b" ")[1:3] == [b"001", nick.encode()], "welcome")

    def _readable(self):
        try:
            data = self.sock.recv(65536)
        except BlockingIOError:
            return
        if not data:
            self.session._unwatch(self.sock)
            return
        self.stream.feed(data)
        lines = self.stream.lines()
        for line in lines[self._answered_pings :]:
            if line.startswith(b"PING "):
                self.send_bytes(b"PONG " + line[5:])
        self._answered_pings = len(lines)

    def send_bytes(self, data):
        self.sock.setblocking(True)
        try:
            self.sock.sendall(data)
        finally:
            self.sock.setblocking(False)

    def send(self, line):
        self.send_bytes(line.encode("utf-8") + b"\r\n")

    def mark(self):
        """A position in what arrived; waits after it look at later lines only."""
        return len(self.stream.lines())

    def join(self, channel):
        """Joins the channel and waits for the server to confirm it."""
        self.send(f"JOIN {channel}")
        own = f":{self.nick}!".encode()
        self.wait_line(lambda l: l.startswith(own) and b" JOIN " in l, "its own JOIN")

    def wait_line(self, predicate, what, since=0, timeout=WAIT_S):
        found = []

        def arrived():
            found[:] = [l for l in self.stream.lines()[since:] if predicate(l)]
            return bool(found)

        self.session.wait_for(arrived, f"{self.nick} to receive {what}", timeout, self.dump)
        return found[0]

    def dump(self):
        return f"{self.nick} received:\n" + _show_lines(self.stream.lines()[-25:])

    def close(self):
        self.session._unwatch(self.sock)
        self.sock.close()


class RecordingProxy:
    """Stands between the program and ngircd and records what the program sends. It can also
    fail as a network does: go silent (a black hole that keeps the connection open) or cut
    the connection after a number of the server's bytes."""

    def __init__(self, session, upstream_port):
        self.session = session
        self.upstream_port = upstream_port
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.listener.setblocking(False)
        self.port = self.listener.getsockname()[1]
        self.connections = []  # (sent, received) LineStreams of each connection, in order
        self.links = []  # each connection's sockets and state, in the same order
        self.open = 0
        self.cut_new_inside = None  # what cut_inside each new connection starts with
        session._watch(self.listener, self._accept)

    def _accept(self):
        try:
            client, _ = self.listener.accept()
        except BlockingIOError:
            return
        try:
            upstream = socket.create_connection(("127.0.0.1", self.upstream_port), timeout=5)
        except OSError:
            client.close()  # the server is down: the program sees the connection end
            return
        sent, received = LineStream(), LineStream()
        self.connections.append((sent, received))
        link = {"client": client, "upstream": upstream, "closed": False, "cut_after": None,
                "cut_inside": self.cut_new_inside}
        self.links.append(link)
        self.open += 1
        for sock in (client, upstream):
            sock.setblocking(False)

        def close():
            if not link["closed"]:
                link["closed"] = True
                self.open -= 1
            for sock in (client, upstream):
                self.session._unwatch(sock)
                sock.close()

        def forward(source, target, record, from_server):
            def readable():
                try:
                    data = source.recv(65536)
                except BlockingIOError:
                    return
                except OSError:
                    data = b""
                if not data:
                    close()
                    return
                cut = False
                if from_server and link["cut_after"] is not None:
                    data = data[: link["cut_after"]]
                    link["cut_after"] -= len(data)
                    cut = link["cut_after"] == 0
                if from_server and link["cut_inside"] and link["cut_inside"] in data:
                    marker = link["cut_inside"]
                    data = data[: data.index(marker) + len(marker) // 2]
                    cut = True
                record.feed(data)
                target.setblocking(True)
                try:
                    target.sendall(data)
                except OSError:
                    pass
                target.setblocking(False)
                if cut:
                    close()

            return readable

        self.session._watch(client, forward(client, upstream, sent, False))
        self.session._watch(upstream, forward(upstream, client, received, True))

    def inject(self, data):
        """Sends bytes to the program on its newest connection as if the server had sent
        them."""
        client = self.links[-1]["client"]
        client.setblocking(True)
        try:
            client.sendall(data)
        finally:
            client.setblocking(False)

    def go_silent(self):
        """The open connections stop carrying bytes either way, and stay open: neither side
        hears of it. Later connections are served as usual."""
        for link in self.links:
            if not link["closed"]:
                for sock in (link["client"], link["upstream"]):
                    self.session._unwatch(sock)

    def cut_after(self, count):
        """The latest connection passes count more bytes from the server, then closes both
        ways (count 0: at the next bytes the server sends)."""
        self.links[-1]["cut_after"] = count

    def cut_inside(self, marker):
        """The latest connection passes the server's bytes up to the middle of marker (bytes),
        then closes both ways."""
        self.links[-1]["cut_inside"] = marker

    def cut_next_inside(self, marker):
        """Like cut_inside, for every connection made from now on (None: no longer)."""
        self.cut_new_inside = marker

    def sent(self):
        """Every line the program sent, over all its connections."""
        return [line for sent, _ in self.connections for line in sent.lines()]

    def sent_bytes(self, first=0):
        """All bytes the program sent, from its connection number first on."""
        return b"".join(bytes(sent.raw) for sent, _ in self.connections[first:])

    def signed_on(self):
        """The server has welcomed the program on its latest connection."""
        return bool(self.connections) and any(
            l.split(b" ")[1:2] == [b"001"] for l in self.connections[-1][1].lines())

    def dump(self):
        return "the program sent:\n" + _show_lines(self.sent()[-25:])


class Talk:
    """The program and one scripted peer: lines typed in the program, and what the server
    and the peer then receive, byte for byte."""

    def __init__(self, session, kelpy, peer, prefix):
        self.session = session
        self.kelpy = kelpy
        self.peer = peer
        self.prefix = prefix  # the program's ":nick!user@host", as the peer sees it
        self.nick = prefix[1:].split(b"!")[0].decode()

    def marks(self):
        """Where the peer's and the server's streams stand before the next input."""
        return self.peer.mark(), len(self.session.proxy.sent())

    def says(self, text, key="Return"):
        """Types a line and sends it with the key; returns the marks from before."""
        before = self.marks()
        self.kelpy.type(text)
        self.kelpy.key(key)
        return before

    def sent_since(self, sent):
        """Lines the program sent after a mark, but for its answers to the server's PINGs."""
        return [l for l in self.session.proxy.sent()[sent:] if not l.startswith(b"PONG ")]

    def expect(self, before, to_server, to_peer):
        """The program sent exactly to_server (with its LF), and the peer received exactly
        to_peer (after the program's prefix, with the server's CR LF) as the next line."""
        mark, sent = before
        self.session.wait_for(lambda: self.sent_since(sent), f"the program to send {to_server!r}",
                              evidence=self.session.proxy.dump)
        self.session.settle(0.1)
        check_equal(self.sent_since(sent), [to_server.encode() + b"\n"], "what the program sent")
        line = self.peer.wait_line(lambda l: l.startswith(self.prefix + b" "),
                                   "a line from the program", mark)
        check_equal(line, self.prefix + b" " + to_peer.encode() + b"\r\n", "what the peer received")

    def says_and_expect(self, text, to_server, to_peer=None, key="Return"):
        self.expect(self.says(text, key), to_server, to_server if to_peer is None else to_peer)

    def sync(self, word):
        """Returns once the program has handled every server line sent before: the peer's
        private message sent after them has reached the peer's conversation log."""
        self.peer.send(f"PRIVMSG {self.nick} :{word}")
        expected = [f"<{self.peer.nick}> {word}"]
        self.session.wait_for(lambda: self.session.log_lines(self.peer.nick)[-1:] == expected,
                              f"{self.peer.nick}'s message to arrive",
                              evidence=lambda: repr(self.session.log_lines(self.peer.nick)))


def _show_lines(lines):
    return "\n".join("  " + repr(line) for line in lines) or "  (nothing)"


class Kelpy:
    """The running program: its main window, keyboard, mouse and accessible tree."""

    def __init__(self, session, child):
        self.session = session
        self.child = child
        self.pid = child.pid
        self.window = None

    # -- window ------------------------------------------------------------------------
    def wait_window(self, timeout=PROGRAM_START_S):
        """The main window once it is shown: the program's top-level window owned by none."""

        def shown():
            check(self.child.running(), "the program ended:\n" + self.child.tail())
            ids = self.session.xdotool("search", "--onlyvisible", "--pid", str(self.pid), ok=False)
            for wid in ids.split():
                owner = self.session.run(["xprop", "-id", wid, "WM_TRANSIENT_FOR"], ok=False)
                if "not found" in owner:
                    self.window = wid
                    return True
            return False

        self.session.wait_for(shown, "the main window", timeout)
        return self.window

    def dialog_windows(self):
        """The program's shown windows that belong to another (dialogs, message boxes)."""
        ids = self.session.xdotool("search", "--onlyvisible", "--pid", str(self.pid), ok=False)
        return [wid for wid in ids.split()
                if "not found" not in self.session.run(["xprop", "-id", wid, "WM_TRANSIENT_FOR"],
                                                       ok=False)]

    def focus_dialog(self):
        """Gives the keyboard to the dialog in front (there is no window manager to do it)."""
        found = []

        def shown():
            found[:] = self.dialog_windows()
            return bool(found)

        self.session.wait_for(shown, "a dialog window")
        self.session.xdotool("windowfocus", "--sync", found[-1])

    def geometry(self):
        """The main window's place and size on the screen: x, y, width, height."""
        out = self.session.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def title(self):
        return self.session.xdotool("getwindowname", self.window).rstrip("\n")

    def focus(self):
        self.session.xdotool("windowfocus", "--sync", self.window)

    # -- input --------------------------------------------------------------------------
    def key(self, *keys):
        """Presses keys or chords in xdotool's names ("Return", "alt+f", "ctrl+Next")."""
        self.session.xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        missing = {c for c in text if ord(c) > 127} - self.session.typable
        check(not missing, f"add the keys for {''.join(sorted(missing))} with add_keys() "
                           "before the program starts")
        self.session.xdotool("type", "--delay", "25", "--", text)

    def move_pointer(self, x, y):
        """Moves the pointer and waits until it is there (xdotool's wait would never end
        when it is there already)."""
        out = self.session.xdotool("getmouselocation", "--shell")
        at = dict(line.split("=", 1) for line in out.split())
        if (int(at["X"]), int(at["Y"])) != (x, y):
            self.session.xdotool("mousemove", "--sync", str(x), str(y))

    def click(self, x, y):
        self.move_pointer(x, y)
        self.session.xdotool("click", "1")

    def drag(self, start, end, steps=6):
        x0, y0 = start
        x1, y1 = end
        self.move_pointer(x0, y0)
        self.session.xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self.move_pointer(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.session.xdotool("mouseup", "1")

    def wait_input(self, text, timeout=WAIT_S):
        """Waits until the input box's field holds exactly text (read over AT-SPI)."""
        seen = []

        def holds():
            seen[:] = [self.session.a11y.input_text(self)]
            return seen[0] == text

        self.session.wait_for(holds, f"the input box to hold {text!r}", timeout,
                              lambda: f"it holds {seen[0]!r}" if seen else "")

    def menu(self, menu_key, item_name, item_key):
        """Opens a menu by its mnemonic, waits for the item to show, then picks it by its key."""
        self.key(menu_key)
        self.session.a11y.find(self, "menu item", item_name, showing=True)
        self.key(item_key)

    # -- life ---------------------------------------------------------------------------
    def running(self):
        return self.child.running()

    def wait_exit(self, timeout=WAIT_S):
        self.session.wait_for(lambda: not self.child.running(), "the program to end", timeout)
        return self.child.process.returncode


class Accessibility:
    """The AT-SPI side, imported once the session's buses are up."""

    def __init__(self, session):
        self.session = session
        self._pyatspi = None

    @property
    def pyatspi(self):
        if self._pyatspi is None:
            try:
                import pyatspi
            except ImportError as error:
                raise Failure(
                    "pyatspi is missing (Debian package python3-pyatspi, installed by "
                    f"scripts/install-deps.sh); run with /usr/bin/python3: {error}"
                )
            pyatspi.setTimeout(4000, 15000)
            self._pyatspi = pyatspi
        return self._pyatspi

    def application(self, kelpy):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == kelpy.pid:
                    return app
            except Exception:
                continue
        return None

    def _walk(self, node, depth=0):
        if node is None or depth > 25:
            return
        yield node
        try:
            count = node.childCount
        except Exception:
            return
        for i in range(count):
            try:
                child = node.getChildAtIndex(i)
            except Exception:
                continue
            yield from self._walk(child, depth + 1)

    def role(self, node):
        try:
            return node.getRoleName()
        except Exception:
            return ""

    def states(self, node):
        try:
            return node.getState()
        except Exception:
            return None

    def all(self, kelpy, role, name=None, showing=False):
        app = self.application(kelpy)
        found = []
        for node in self._walk(app):
            if self.role(node) != role:
                continue
            if name is not None and _name(node) != name:
                continue
            if showing and not self.has_state(node, self.pyatspi.STATE_SHOWING):
                continue
            found.append(node)
        return found

    def find(self, kelpy, role, name=None, showing=False, timeout=WAIT_S):
        result = []

        def present():
            result[:] = self.all(kelpy, role, name, showing)
            return bool(result)

        label = f"an accessible {role}" + (f" named {name!r}" if name is not None else "")
        self.session.wait_for(present, label, timeout, lambda: self.tree(kelpy))
        return result[0]

    def find_any(self, kelpy, roles, name=None, showing=True, timeout=WAIT_S):
        result = []

        def present():
            result[:] = [n for role in roles for n in self.all(kelpy, role, name, showing)]
            return bool(result)

        label = f"an accessible {' or '.join(roles)}" + (f" named {name!r}" if name else "")
        self.session.wait_for(present, label, timeout, lambda: self.tree(kelpy))
        return result[0]

    def texts_in(self, node):
        """The texts of node and its descendants that offer one (labels, text views, fields)."""
        texts = []
        for part in self._walk(node):
            try:
                texts.append(self.text(part))
            except Exception:
                pass  # no text interface
        return texts

    def names_in(self, node):
        """The names of node and its descendants (a message box's text is its label's name)."""
        return [name for name in map(_name, self._walk(node)) if name]

    def has_state(self, node, state):
        states = self.states(node)
        return states is not None and states.contains(state)

    def text(self, node):
        text = node.queryText()
        return text.getText(0, -1)

    # -- the main window's parts, as assistive technology sees them ------------------------
    def input_text(self, kelpy):
        """The text in the input box's field."""
        box = self.find(kelpy, "combo box", showing=True)
        for node in self._walk(box):
            if self.role(node) == "text" and self.has_state(node, self.pyatspi.STATE_EDITABLE):
                return self.text(node)
        raise Failure("the input box has no editable field\n" + self.tree(kelpy))

    def conversation_view(self, kelpy, timeout=WAIT_S):
        """The shown conversation's text view: the one shown read-only text."""
        views = []

        def shown():
            views[:] = [n for n in self.all(kelpy, "text", showing=True)
                        if not self.has_state(n, self.pyatspi.STATE_EDITABLE)]
            return len(views) == 1

        self.session.wait_for(shown, "one shown read-only text (the conversation's view)",
                              timeout, lambda: self.tree(kelpy))
        return views[0]

    def conversation_lines(self, kelpy):
        """The lines of the shown conversation, as its text view tells them."""
        return self.text(self.conversation_view(kelpy)).split("\n")

    def tabs(self, kelpy):
        """The tab names in order, and the name of the current tab."""
        strip = self.find(kelpy, "page tab list", showing=True)
        names, current = [], None
        for i in range(strip.childCount):
            tab = strip.getChildAtIndex(i)
            if self.role(tab) != "page tab":
                continue
            names.append(_name(tab))
            if self.has_state(tab, self.pyatspi.STATE_SELECTED):
                current = _name(tab)
        return names, current

    def nicks(self, kelpy):
        """The names in the shown nick list."""
        found = self.find(kelpy, "list", showing=True)
        return [_name(found.getChildAtIndex(i)) for i in range(found.childCount)]

    def extents(self, node):
        box = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def tree(self, kelpy):
        """The program's accessible tree, for failure reports."""
        try:
            app = self.application(kelpy)
        except Exception as error:
            return f"accessible tree unavailable: {error}"
        if app is None:
            return "the program is not on the accessibility bus"
        out = []

        def visit(node, depth):
            if depth > 14:
                return
            out.append(f"{'  ' * depth}{self.role(node)} {_name(node)!r}")
            try:
                count = node.childCount
            except Exception:
                return
            for i in range(count):
                try:
                    visit(node.getChildAtIndex(i), depth + 1)
                except Exception:
                    pass

        visit(app, 0)
        return "accessible tree:\n" + "\n".join(out[:150])


def _name(node):
    try:
        return node.name
    except Exception:
        return None


NGIRCD_CONF = """[Global]
Name = {name}
Info = Kelpy desktop test
AdminInfo1 = test
AdminEMail = test@test.local
Listen = 127.0.0.1
Ports = {port}
MotdPhrase = Hello
[Limits]
MaxConnectionsIP = 0
PingTimeout = 300
[Options]
PAM = no
DNS = no
Ident = no
"""


class Session:
    def __init__(self, name, kelpy_path):
        self.name = name
        self.kelpy_path = kelpy_path
        self.folder = tempfile.mkdtemp(prefix=f"kelpy-{name}-")
        self.children = []
        self.selector = selectors.DefaultSelector()
        self.programs = []
        self.ircd_port = None
        self.proxy = None
        self.users = []
        self.typable = set()  # characters beyond ASCII that have keys of their own
        self.a11y = Accessibility(self)
        self.env = self._private_environment()
        self.guardian = Guardian()

    # -- environment ---------------------------------------------------------------------
    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def _private_environment(self):
        # LANGUAGE too: the program speaks English unless a test asks for another language.
        inherited = ("QT_", "XDG_", "DBUS_", "AT_SPI", "GTK_", "WAYLAND_", "SESSION_MANAGER",
                     "DISPLAY", "LANGUAGE")
        env = {k: v for k, v in os.environ.items() if not k.startswith(inherited)}
        for var, sub in (
            ("HOME", "home"),
            ("XDG_CONFIG_HOME", "home/.config"),
            ("XDG_DATA_HOME", "home/.local/share"),
            ("XDG_CACHE_HOME", "home/.cache"),
            ("XDG_RUNTIME_DIR", "runtime"),
            ("TMPDIR", "tmp"),
        ):
            os.makedirs(self.path(sub), mode=0o700, exist_ok=True)
            os.chmod(self.path(sub), 0o700)
            env[var] = self.path(sub)
        env.update(
            {
                "LANG": "C.UTF-8",
                "LC_ALL": "C.UTF-8",
                "QT_QPA_PLATFORM": "xcb",  # ./test.sh exports offscreen for the widget tests
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            }
        )
        return env

    def config_dir(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "Quillbury")

    def settings_file(self):
        return os.path.join(self.config_dir(), "Kelpy.ini")

    def install_dir(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "Quillbury", "Kelpy") + "/"

    def log_dir(self):
        return self.path("logs") + "/"

    def start_child(self, name, argv, env=None, **popen):
        child = Child(name, argv, dict(self.env, **(env or {})), self.folder, **popen)
        self.children.append(child)
        self.guardian.watch(child.pid)  # the child leads its own process group
        return child

    def run(self, argv, ok=True, timeout=20):
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if ok and done.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed ({done.returncode}): {done.stderr.decode()}")
        return done.stdout.decode("utf-8", "replace")

    def xdotool(self, *args, ok=True):
        return self.run(["xdotool", *args], ok=ok)

    # -- the desktop ----------------------------------------------------------------------
    def start_display(self):
        if shutil.which("Xvfb") is None:
            raise Skip("Xvfb is not installed, so no X server can be started")
        read_end, write_end = os.pipe()
        xvfb = self.start_child(
            "xvfb",
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", X_SCREEN, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end],
        )
        os.close(write_end)
        number = _read_with_deadline(read_end, 20)
        os.close(read_end)
        if not number.strip().isdigit():
            xvfb.stop()
            raise Skip("no X server could be started (Xvfb: " + xvfb.tail(5).strip() + ")")
        self.env["DISPLAY"] = ":" + number.strip()

    def add_keys(self, characters):
        """Puts characters that a US keyboard lacks on spare keys, before the program starts.
        (xdotool would otherwise change the key map for each such character while typing, and
        the program may read the map after it has been changed back.)"""
        wanted = sorted({c for c in characters if ord(c) > 127} - self.typable)
        spare = [line.split()[1] for line in self.run(["xmodmap", "-pke"]).splitlines()
                 if line.split("=")[1].strip() == "" and line.split()[1] != "8"]
        check(len(spare) >= len(wanted), f"only {len(spare)} spare keys for {len(wanted)}")
        changes = []
        for code, char in zip(spare, wanted):
            changes += ["-e", f"keycode {code} = U{ord(char):04X} U{ord(char.upper()[0]):04X}"]
        if changes:
            self.run(["xmodmap", *changes])
        self.typable.update(wanted)

    def require_tools(self):
        for tool, package in (("xdotool", "xdotool"), ("xprop", "x11-utils"), ("xclip", "xclip"),
                              ("xmodmap", "x11-xserver-utils"),
                              ("import", "imagemagick"), ("dbus-daemon", "dbus"),
                              ("dbus-send", "dbus")):
            check(shutil.which(tool), f"{tool} is missing (package {package}); "
                                      "scripts/install-deps.sh installs it")
        # Imported only once the session's buses are up; here only looked for.
        check(importlib.util.find_spec("pyatspi"),
              "pyatspi is missing (package python3-pyatspi, installed by scripts/install-deps.sh;"
              f" the tests run under /usr/bin/python3, this is {sys.executable})")

    def start_buses(self):
        """The session bus, then the accessibility bus, both before the program starts."""
        read_end, write_end = os.pipe()
        self.start_child(
            "dbus",
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             f"--address=unix:path={self.path('runtime', 'bus')}",
             f"--print-address={write_end}"],
            pass_fds=[write_end],
        )
        os.close(write_end)
        address = _read_with_deadline(read_end, 10).strip()
        os.close(read_end)
        check(address.startswith("unix:"), "the D-Bus session did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        check(os.path.exists(launcher), "at-spi-bus-launcher is missing (package at-spi2-core)")
        self.start_child("at-spi", [launcher, "--launch-immediately", "--a11y=1"])
        self.wait_for(
            lambda: "org.a11y.Bus" in self.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], ok=False),
            "the accessibility bus", 10,
        )
        # The test's own AT-SPI client joins this session's buses.
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["XDG_RUNTIME_DIR"] = self.env["XDG_RUNTIME_DIR"]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    # -- the server ----------------------------------------------------------------------
    def make_certificates(self):
        """A throw-away authority (self.ca_file) and a server certificate it signed for the
        name "localhost" only; returns the certificate's and the key's paths."""
        folder = self.path("tls")
        os.makedirs(folder, exist_ok=True)
        key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
        with open(os.path.join(folder, "names.cnf"), "w") as out:
            out.write("subjectAltName=DNS:localhost\n")
        for argv in (["req", "-x509", *key, "-keyout", "ca.key", "-out", "ca.crt", "-days", "2",
                      "-subj", "/CN=Kelpy Test Authority"],
                     ["req", *key, "-keyout", "server.key", "-out", "server.csr",
                      "-subj", "/CN=localhost"],
                     ["x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                      "-CAcreateserial", "-out", "server.crt", "-days", "2",
                      "-extfile", "names.cnf"]):
            subprocess.run(["openssl", *argv], cwd=folder, check=True, capture_output=True)
        for name in ("server.key", "server.crt"):  # read after ngircd gives up root rights
            os.chmod(os.path.join(folder, name), 0o644)
        os.chmod(folder, 0o755)
        self.ca_file = os.path.join(folder, "ca.crt")
        return os.path.join(folder, "server.crt"), os.path.join(folder, "server.key")

    def start_ircd(self, tls=False):
        """ngircd on a free port behind the recording proxy; with tls, also a TLS port
        (self.ircd_tls_port) with a certificate from make_certificates."""
        program = shutil.which("ngircd") or shutil.which("ngircd", path="/usr/sbin:/usr/local/sbin")
        check(program, "ngircd is missing; scripts/install-deps.sh installs it")
        tls_section = ""
        if tls:
            certificate, key = self.make_certificates()
        for attempt in range(3):
            port = free_port()
            if tls:
                self.ircd_tls_port = free_port()
                tls_section = (f"[SSL]\nCertFile = {certificate}\nKeyFile = {key}\n"
                               f"Ports = {self.ircd_tls_port}\n")
            conf = self.path(f"ngircd-{attempt}.conf")
            with open(conf, "w") as out:
                out.write(NGIRCD_CONF.format(port=port, name="irc.test.local") + tls_section)
            self.ircd_argv = [program, "-n", "-f", conf]
            self.ircd = self._start_listening_ircd(f"ngircd-{attempt}", port)
            if self.ircd.running():
                self.ircd_port = port
                self.proxy = RecordingProxy(self, port)
                return
        raise Failure("ngircd did not start:\n" + self.ircd.tail())

    def _start_listening_ircd(self, name, port, argv=None):
        ircd = self.start_child(name, argv or self.ircd_argv)

        def listening():
            if not ircd.running():
                return True
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
                return True
            except OSError:
                return False

        self.wait_for(listening, "ngircd to listen", 10)
        return ircd

    def kill_ircd(self):
        """ngircd dies at once (SIGKILL): it says goodbye to no one."""
        os.killpg(self.ircd.pid, signal.SIGKILL)
        self.ircd.process.wait(5)

    def restart_ircd(self):
        """Starts ngircd again on the same ports, as a restarted server comes back."""
        self.ircd = self._start_listening_ircd(f"ngircd-again-{len(self.children)}",
                                               self.ircd_port)
        check(self.ircd.running(), "ngircd did not start again:\n" + self.ircd.tail())

    def user(self, nick, server=None):
        """A scripted user on the session's ngircd, or on another one (start_other_ircd)."""
        person = ScriptedUser(self, nick, server.port if server else None)
        self.users.append(person)
        return person

    def start_other_ircd(self, name):
        """Another ngircd, a network of its own called name, behind a recording proxy of its
        own: returns it with .port (the server's), .proxy, .kill() and .restart()."""
        program = shutil.which("ngircd") or shutil.which("ngircd", path="/usr/sbin:/usr/local/sbin")
        check(program, "ngircd is missing; scripts/install-deps.sh installs it")
        session = self

        class OtherServer:
            def __init__(self):
                self.port = free_port()
                self.conf = session.path(f"ngircd-{name}.conf")
                with open(self.conf, "w") as out:
                    out.write(NGIRCD_CONF.format(port=self.port, name=f"{name.lower()}.test.local"))
                self.restart()
                self.proxy = RecordingProxy(session, self.port)

            def restart(self):
                self.ircd = session._start_listening_ircd(
                    f"ngircd-{name}-{len(session.children)}", self.port,
                    [program, "-n", "-f", self.conf])
                check(self.ircd.running(), f"ngircd {name} did not start:\n" + self.ircd.tail())

            def kill(self):
                os.killpg(self.ircd.pid, signal.SIGKILL)
                self.ircd.process.wait(5)

        return OtherServer()

    # -- the program's files ---------------------------------------------------------------
    def list_test_server(self):
        """A servers file whose first (selected) entry is the test server, behind the proxy."""
        os.makedirs(self.install_dir(), mode=0o700, exist_ok=True)
        if self.proxy is None:
            return  # no server in this session: the program keeps the list it ships
        with open(os.path.join(self.install_dir(), "servers.txt"), "wb") as out:
            out.write(f"Test\t127.0.0.1\t{self.proxy.port}\t\r\n".encode())

    def write_profile(self, nick="kelpyme", **overrides):
        """Settings of a user who has filled in the options and picked the test server: the
        keys the program reads, in the file it reads them from."""
        self.list_test_server()
        os.makedirs(self.log_dir(), exist_ok=True)
        values = {
            "server": 0,
            "nick": nick,
            "alternick": nick + "_",
            "fullname": "Kelpy Tester",
            "email": "kident@mail.test",
            "splashscr": 0,
            "tstamps": 0,
            "reconnect": 0,
            "rejoin": 0,
            "short_jp": 0,
            "show_adr": 0,
            "en_notify": 0,
            "snd_enable": 0,
            "whsp_enable": 0,
            "logchan": 1,
            "logpriv": 1,
            "logstat": 1,
            "logpath": self.log_dir(),
            "dictpath": self.install_dir(),
            "partmsg": "Kelpy part",
            "quitmsg": "Kelpy quit",
        }
        values.update(overrides)
        write_settings(self.settings_file(), self.install_dir(), values)

    def read_settings(self):
        return read_settings(self.settings_file())

    def change_settings(self, **changes):
        change_settings(self.settings_file(), changes)

    def log_lines(self, conversation):
        """Lines of a conversation's log files (one per day), oldest first."""
        pattern = re.compile(re.escape(conversation) + r"\.\d{4}-\d\d-\d\d\.txt$")
        lines = []
        try:
            names = sorted(n for n in os.listdir(self.log_dir()) if pattern.match(n))
        except OSError:
            return lines
        for name in names:
            with open(os.path.join(self.log_dir(), name), "rb") as log:
                lines += log.read().decode("utf-8", "replace").split("\r\n")[:-1]
        return lines

    def clipboard(self):
        return self.run(["xclip", "-o", "-selection", "clipboard"], ok=False)

    # -- the program -----------------------------------------------------------------------
    def start_kelpy(self, focus=True, window=True, env=None):
        """Starts the program (with env changed, for another profile) and waits for its main
        window; focuses it unless a dialog (the splash) is expected in front of it."""
        child = self.start_child(f"kelpy-{len(self.programs) + 1}", [self.kelpy_path], env)
        kelpy = Kelpy(self, child)
        self.programs.append(kelpy)
        if window:
            kelpy.wait_window()
            if focus:
                kelpy.focus()
        return kelpy

    def connect_and_join(self, kelpy, channel, watcher):
        """Connects with the File menu, waits until the server has signed the program on
        and joins a channel by typing; returns the program's prefix as others see it
        (":nick!user@host")."""
        nick = self.read_settings()["nick"]
        kelpy.menu("alt+f", "Connect", "c")
        self.wait_for(lambda: self.proxy.connections, "the program to connect", 10,
                      self.proxy.dump)
        self.wait_for(self.proxy.signed_on, "the server to welcome the program", 10,
                      self.proxy.dump)
        mark = watcher.mark()
        kelpy.type(f"/join {channel}")
        kelpy.key("Return")
        line = watcher.wait_line(
            lambda l: l.startswith(b":" + nick.encode() + b"!") and b" JOIN " in l,
            f"{nick} joining {channel}", mark)
        return line.split(b" ", 1)[0]

    # -- waiting and serving ----------------------------------------------------------------
    def _watch(self, sock, handler):
        self.selector.register(sock, selectors.EVENT_READ, handler)

    def _unwatch(self, sock):
        try:
            self.selector.unregister(sock)
        except (KeyError, ValueError):
            pass

    def pump(self, seconds):
        if not self.selector.get_map():
            time.sleep(seconds)
            return
        for key, _ in self.selector.select(seconds):
            key.data()

    def wait_for(self, condition, what, timeout=WAIT_S, evidence=None):
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return
            if time.monotonic() >= deadline:
                detail = ""
                if evidence is not None:
                    try:
                        detail = "\n" + evidence()
                    except Exception as error:
                        detail = f"\n(evidence unavailable: {error})"
                raise Failure(f"waited {timeout} s for {what}{detail}")
            self.pump(0.05)

    def settle(self, seconds):
        """Serves the sockets for a while: the time in which something must NOT happen."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump(min(0.05, max(0.0, deadline - time.monotonic())))

    # -- evidence and the end -----------------------------------------------------------------
    def screenshot(self, label):
        target = self.path(f"{label}.png")
        if "DISPLAY" in self.env:
            self.run(["import", "-window", "root", target], ok=False)
        return target

    def pixels(self, box):
        """The screen's pixels in box (x, y, width, height), as raw RGB bytes."""
        x, y, w, h = box
        done = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                               "-depth", "8", "rgb:-"],
                              env=self.env, capture_output=True, timeout=20)
        check(done.returncode == 0 and len(done.stdout) == w * h * 3,
              f"could not read the screen: {done.stderr.decode()}")
        return done.stdout

    def settled_pixels(self, box):
        """The pixels in box once two looks in a row agree (the program has drawn)."""
        seen = [self.pixels(box)]

        def still():
            self.settle(0.15)
            seen.append(self.pixels(box))
            return seen[-1] == seen[-2]

        self.wait_for(still, "the screen to settle")
        return seen[-1]

    def collect(self, label):
        """Saves a screenshot and the streams seen so far; returns where they are."""
        shot = self.screenshot(label)
        with open(self.path(f"{label}.txt"), "w") as out:
            if self.proxy:
                out.write(self.proxy.dump() + "\n\n")
            for person in self.users:
                out.write(person.dump() + "\n\n")
            for kelpy in self.programs:
                out.write(f"{kelpy.child.name} output:\n{kelpy.child.tail(60)}\n\n")
        return shot

    def close(self):
        for person in self.users:
            try:
                person.close()
            except OSError:
                pass
        for child in reversed(self.children):
            child.stop()
        # Services a bus started on its own: they came back to this process when their
        # parents ended.
        for _ in range(20):
            orphans = [pid for pid in _own_children() if pid != self.guardian.process.pid]
            if not orphans:
                break
            for pid in orphans:
                try:
                    os.kill(pid, signal.SIGKILL)
                    os.waitpid(pid, os.WNOHANG)
                except (ProcessLookupError, ChildProcessError):
                    pass
            time.sleep(0.05)
        self.guardian.release()
        self.selector.close()


def _read_with_deadline(fd, seconds):
    sel = selectors.DefaultSelector()
    sel.register(fd, selectors.EVENT_READ)
    data = b""
    deadline = time.monotonic() + seconds
    while not data.endswith(b"\n") and time.monotonic() < deadline:
        if sel.select(max(0.0, deadline - time.monotonic())):
            chunk = os.read(fd, 4096)
            if not chunk:
                break
            data += chunk
    sel.close()
    return data.decode(errors="replace")


# -- the settings file (an INI file under [SOFTWARE], as the program's store writes it) --------
_SETTINGS_PREFIX = "Quillbury\\Kelpy\\"
_INSTALL_DIR_KEY = "Apps\\Quillbury%20Kelpy\\InstallDir"


def _plain(value):
    text = str(value)
    # A list of the program's (each item followed by a space) goes in quotes, as the store
    # writes a value with spaces at its ends.
    if text != text.strip() and re.fullmatch(r"[^,;\"\\=\r\n]+", text):
        return f'"{text}"'
    # Plain values only: the store reads commas as lists and quotes as quoting.
    check(re.fullmatch(r"[^,;\"\\=\s]?([^,;\"\\=]*[^,;\"\\=\s])?", text),
          f"unsupported settings value {text!r}")
    return text


def write_settings(path, install_dir, values):
    lines = ["[SOFTWARE]", f"{_INSTALL_DIR_KEY}={install_dir}"]
    lines += [f"{_SETTINGS_PREFIX}{name}={_plain(value)}" for name, value in sorted(values.items())]
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    os.chmod(path, 0o600)


def change_settings(path, changes):
    """Sets some of the program's values in an existing settings file, keeping the rest."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    for name, value in changes.items():
        key = f"{_SETTINGS_PREFIX}{name}="
        line = key + _plain(value)
        at = next((i for i, l in enumerate(lines) if l.startswith(key)), None)
        if at is None:
            lines.insert(lines.index("[SOFTWARE]") + 1, line)
        else:
            lines[at] = line
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def read_settings(path):
    """The program's own values ("nick", "server", ...) and "InstallDir", as texts."""
    values = {}
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            key, sep, value = line.rstrip("\n").partition("=")
            if not sep:
                continue
            if key.startswith(_SETTINGS_PREFIX):
                values[key[len(_SETTINGS_PREFIX):]] = value
            elif key == _INSTALL_DIR_KEY:
                values["InstallDir"] = value
    return values


# -- cases and the runner -----------------------------------------------------------------------
_cases = []


def open_server_dialog(s, kelpy, button):
    """Options, then the Server dialog through button ("Add" or "Edit"), focused."""
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    node = s.a11y.find(kelpy, "push button", button, showing=True)
    x, y, w, h = s.a11y.extents(node)
    kelpy.click(x + w // 2, y + h // 2)
    s.a11y.find(kelpy, "dialog", "Server", showing=True)
    kelpy.focus_dialog()


def close_server_dialogs(s, kelpy, network_key):
    """OK in the server dialog, then the network whose name starts with network_key in the
    settings dialog's list, and OK there."""
    kelpy.key("Return")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Server", showing=True),
               "the server dialog to close")
    kelpy.focus_dialog()
    kelpy.key("alt+w")  # the network list
    kelpy.type(network_key)
    kelpy.key("Return")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the settings dialog to close")


def case(function=None, *, essential=False):
    """Marks a test case; an essential one that fails skips the cases after it."""

    def mark(f):
        f.essential = essential
        _cases.append(f)
        return f

    return mark(function) if function else mark


def main(name, setup):
    """Runs the module's cases in order on one session made ready by setup(session)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--kelpy", default=os.environ.get("KELPY_PROGRAM", ""))
    parser.add_argument("--keep", action="store_true", help="keep the session folder")
    args = parser.parse_args()
    if not args.kelpy or not os.access(args.kelpy, os.X_OK):
        print(f"FAIL: the built program is not given or not runnable: {args.kelpy!r}")
        sys.exit(1)

    def stop(signum, _frame):
        raise SystemExit(f"stopped by signal {signum}")

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(signum, stop)
    signal.alarm(240)  # a test program that hangs ends itself, and its children with it
    _become_subreaper()

    started = time.monotonic()
    session = Session(name, os.path.abspath(args.kelpy))
    failed = []
    try:
        try:
            session.start_display()
        except Skip as reason:
            print(f"SKIP: {reason}")
            sys.exit(SKIP)
        try:
            session.require_tools()
            setup(session)
        except Exception:
            print("FAIL: setting up the session\n" + traceback.format_exc())
            session.collect("setup")
            failed.append("setup")
        skipping = None
        for test in _cases if not failed else []:
            label = test.__name__
            if skipping:
                print(f"NOT RUN {label} (after {skipping} failed)")
                failed.append(label)
                continue
            begun = time.monotonic()
            try:
                test(session)
                print(f"PASS {label} ({time.monotonic() - begun:.1f} s)", flush=True)
            except Exception as error:
                shot = session.collect(label)
                kind = "" if isinstance(error, Failure) else traceback.format_exc()
                print(f"FAIL {label} ({time.monotonic() - begun:.1f} s): {error}\n{kind}"
                      f"  evidence: {shot} and {label}.txt", flush=True)
                failed.append(label)
                if test.essential:
                    skipping = label
    finally:
        session.close()
        if failed or args.keep:
            print(f"session folder kept: {session.folder}")
        else:
            shutil.rmtree(session.folder, ignore_errors=True)
    print(f"{name}: {len(_cases) - len(failed)} passed, {len(failed)} failed "
          f"in {time.monotonic() - started:.1f} s")
    sys.exit(1 if failed else 0)
