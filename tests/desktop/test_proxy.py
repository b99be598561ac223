#!/usr/bin/python3
"""A server reached through a proxy set in the server editor, as a user sets it: Options, Edit,
the proxy's kind, host and port (and user name and password). Through a SOCKS5 proxy the
program signs on and chats, and the proxy is handed the server's name, not an address the
program looked up (the name is one no name service knows, which only the test's proxy resolves,
so the connection works only when the program leaves the lookup to the proxy); through an HTTP
CONNECT proxy that wants a password the program reaches the TLS port and the certificate is
checked against the server's own name; a proxy that refuses gives one status line naming the
proxy and the reason. The proxies are small ones written here, each on a thread of its own."""

import base64
import os
import socket
import struct
import threading

from harness import case, check, check_equal, main

CHANNEL = "#proxied"
# A name no name service resolves (.invalid is reserved); the test's proxies take it for
# 127.0.0.1.
UNKNOWN_NAME = "irc.proxied.invalid"


def read_exactly(sock, count):
    data = b""
    while len(data) < count:
        more = sock.recv(count - len(data))
        if not more:
            raise ConnectionError("closed")
        data += more
    return data


def relay(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    for sock in (source, target):
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class ThreadedProxy:
    """A proxy that accepts on 127.0.0.1 and serves each client on a thread: kind "socks5"
    or "http", optionally wanting a user name and password, or refusing every request with a
    SOCKS5 reply code. requests keeps what each client asked for: for SOCKS5 (address type,
    host, port), for HTTP (request line, authorisation header)."""

    def __init__(self, kind, user=None, password=None, refuse=None):
        self.kind, self.user, self.password, self.refuse = kind, user, password, refuse
        self.requests = []
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=(client,), daemon=True).start()

    def _serve(self, client):
        client.settimeout(10)
        try:
            target = self._socks(client) if self.kind == "socks5" else self._http(client)
            if target is None:
                client.close()
                return
            host, port = target
            if host.endswith(".invalid"):
                host = "127.0.0.1"
            upstream = socket.create_connection((host, port), timeout=5)  # looked up here
        except (OSError, ConnectionError):
            client.close()
            return
        client.sendall(b"\x05\x00\x00\x01\x7f\x00\x00\x01\x00\x00" if self.kind == "socks5"
                       else b"HTTP/1.1 200 Connection established\r\n\r\n")
        for sock in (client, upstream):
            sock.settimeout(None)
        threading.Thread(target=relay, args=(upstream, client), daemon=True).start()
        relay(client, upstream)

    def _socks(self, client):
        version, count = read_exactly(client, 2)
        methods = read_exactly(client, count)
        wanted = 2 if self.user else 0
        if version != 5 or wanted not in methods:
            client.sendall(b"\x05\xff")
            return None
        client.sendall(bytes([5, wanted]))
        if self.user:
            _, length = read_exactly(client, 2)
            user = read_exactly(client, length)
            password = read_exactly(client, read_exactly(client, 1)[0])
            accepted = (user, password) == (self.user.encode(), self.password.encode())
            client.sendall(b"\x01\x00" if accepted else b"\x01\x01")
            if not accepted:
                return None
        _, command, _, kind = read_exactly(client, 4)
        if kind == 3:
            host = read_exactly(client, read_exactly(client, 1)[0]).decode()
        else:
            host = socket.inet_ntop(socket.AF_INET if kind == 1 else socket.AF_INET6,
                                    read_exactly(client, 4 if kind == 1 else 16))
        port = struct.unpack("!H", read_exactly(client, 2))[0]
        self.requests.append((kind, host, port))
        if self.refuse:
            client.sendall(bytes([5, self.refuse, 0, 1, 0, 0, 0, 0, 0, 0]))
            return None
        return host, port

    def _http(self, client):
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            header += read_exactly(client, 1)
        lines = header.decode("latin-1").split("\r\n")
        authorisation = next((l.split(":", 1)[1].strip() for l in lines
                              if l.lower().startswith("proxy-authorization:")), None)
        self.requests.append((lines[0], authorisation))
        expected = "Basic " + base64.b64encode(f"{self.user}:{self.password}".encode()).decode()
        if self.user and authorisation != expected:
            client.sendall(b"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n")
            return None
        host, port = lines[0].split(" ")[1].rsplit(":", 1)
        return host.strip("[]"), int(port)


def setup(s):
    s.start_buses()
    s.start_ircd(tls=True)
    s.socks = ThreadedProxy("socks5")
    s.http = ThreadedProxy("http", user="alice", password="pr0xy-s3cret")
    s.refusing = ThreadedProxy("socks5", refuse=5)


def status_has(s, predicate, what, timeout=15):
    s.wait_for(lambda: any(predicate(l) for l in s.log_lines("Status")), what, timeout,
               evidence=lambda: "\n".join(s.log_lines("Status")[-15:]))


def edit_server(s, kelpy, server, ports, proxy_item, proxy_port, user="", password=""):
    """Options, Edit on the one server: its name and ports, the proxy's kind (its item, chosen by
    typing its first letter), host and port, user name and password; OK in both dialogs."""
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    node = s.a11y.find(kelpy, "push button", "Edit", showing=True)
    x, y, w, h = s.a11y.extents(node)
    kelpy.click(x + w // 2, y + h // 2)
    s.a11y.find(kelpy, "dialog", "Server", showing=True)
    kelpy.focus_dialog()
    s.a11y.find(kelpy, "label", "Proxy", showing=True)
    fields = (("alt+s", server), ("alt+p", ports), ("alt+h", "127.0.0.1"),
              ("alt+o", str(proxy_port)), ("alt+u", user), ("alt+r", password))
    for key, text in fields:
        if key == "alt+h":
            kelpy.key("alt+x")
            kelpy.type(proxy_item[0])
            # A combo box is named by its current item here.
            s.a11y.find(kelpy, "combo box", proxy_item, showing=True)
        kelpy.key(key)
        kelpy.key("ctrl+a")
        kelpy.key("BackSpace")
        if text:
            kelpy.type(text)
    s.screenshot(f"server-dialog-{proxy_item[0]}")
    kelpy.key("Return")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Server", showing=True),
               "the server dialog to close")
    kelpy.focus_dialog()
    kelpy.key("alt+n")  # away from the Edit button, which Return would press again
    kelpy.key("Return")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the settings dialog to close")


def disconnect(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** Disconnected"], "the disconnect",
               evidence=lambda: repr(s.log_lines("Status")[-5:]))


def stored_server_line(s):
    with open(os.path.join(s.install_dir(), "servers.txt"), "rb") as stored:
        return stored.read()


@case(essential=True)
def socks5_proxy_gets_the_name_and_the_user_chats(s):
    s.write_profile()
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Test\t{UNKNOWN_NAME}\t{s.proxy.port}\t\r\n".encode())
    kelpy = s.start_kelpy(env={"SSL_CERT_FILE": s.ca_file})
    s.first = kelpy
    edit_server(s, kelpy, UNKNOWN_NAME, str(s.proxy.port), "SOCKS5", s.socks.port)
    line = stored_server_line(s)
    check(line.startswith(f"Test\t{UNKNOWN_NAME}\t".encode()) and b"\t$sealed2$" in line
          and b"127.0.0.1" not in line, f"the proxy is stored sealed: {line!r}")

    watcher = s.user("watcher")
    watcher.join(CHANNEL)
    kelpy.focus()
    prefix = s.connect_and_join(kelpy, CHANNEL, watcher)
    check_equal(s.socks.requests, [(3, UNKNOWN_NAME, s.proxy.port)],
                "what the proxy was asked for (the name, not an address)")
    status_has(s, lambda l: l == f"*** Connecting through proxy 127.0.0.1:{s.socks.port} (SOCKS5)",
               "the proxy named in the status tab")

    mark = watcher.mark()
    kelpy.type("hello through the proxy")
    kelpy.key("Return")
    watcher.wait_line(lambda l: l.startswith(prefix) and
                      l.endswith(f"PRIVMSG {CHANNEL} :hello through the proxy\r\n".encode()),
                      "the program's message", mark)
    watcher.send(f"PRIVMSG {CHANNEL} :heard you")
    s.wait_for(lambda: any("heard you" in l for l in s.log_lines(CHANNEL)),
               "the answer in the channel", evidence=lambda: repr(s.log_lines(CHANNEL)[-5:]))
    s.screenshot("chat-through-socks5")
    disconnect(s, kelpy)


@case
def http_proxy_with_a_password_carries_tls(s):
    kelpy = s.first
    edit_server(s, kelpy, "localhost", f"+{s.ircd_tls_port}", "HTTP CONNECT", s.http.port,
                "alice", "pr0xy-s3cret")
    line = stored_server_line(s)
    check(b"alice" not in line and b"pr0xy" not in line,
          f"the proxy's user name and password are stored sealed: {line!r}")
    before = len(s.log_lines("Status"))
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    status_has(s, lambda l: " 001 " in l or "Welcome" in l, "the welcome over TLS")
    check_equal(s.http.requests[-1],
                (f"CONNECT localhost:{s.ircd_tls_port} HTTP/1.1",
                 "Basic " + base64.b64encode(b"alice:pr0xy-s3cret").decode()),
                "what the HTTP proxy was asked for")
    shown = s.log_lines("Status")[before:]
    check(not any("not trusted" in l for l in shown),
          f"the certificate is checked against the server's name and verifies: {shown!r}")
    check(not any("pr0xy" in l for l in shown), "the password never shows")
    s.screenshot("tls-through-http")
    disconnect(s, kelpy)


@case
def refusing_proxy_gives_one_clear_line(s):
    kelpy = s.first
    edit_server(s, kelpy, "localhost", str(s.proxy.port), "SOCKS5", s.refusing.port)
    before = len(s.log_lines("Status"))
    connections = len(s.proxy.connections)
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    refusal = (f"*** Proxy 127.0.0.1:{s.refusing.port} (SOCKS5) refused to connect to "
               f"localhost:{s.proxy.port}: connection refused by the server")
    status_has(s, lambda l: l == refusal, "the refusal in the status tab")
    s.settle(1)
    shown = s.log_lines("Status")[before:]
    check_equal(sum(l.startswith("*** Proxy") for l in shown), 1, "proxy lines shown")
    check_equal(len(s.proxy.connections), connections, "connections that reached the server")
    s.screenshot("proxy-refused")
    # The window still answers: the input box takes keys.
    kelpy.focus()
    kelpy.type("still here")
    kelpy.wait_input("still here")


if __name__ == "__main__":
    main("proxy", setup)
