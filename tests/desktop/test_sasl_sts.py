#!/usr/bin/python3
"""SASL with a client certificate and STS, as a user meets them against real servers
(InspIRCd and Atheme, tests/servers/ircservers.py): a certificate file typed into the server
editor signs the program in with SASL EXTERNAL over TLS; a server entry on the plain port of a
server with an STS policy reconnects by itself with TLS and keeps the policy, and its next
plain connection goes to TLS at once. A connection cut in the middle of the SASL exchange
ends cleanly, and the next one signs in. A server entry with a SASL account signs in and has
every capability it asks for acknowledged: a friend's arrival is told at once (MONITOR), an
away user with an account is described so in the nick list, a typed line is shown once when
the server echoes it, and host and real-name changes show no quit or join."""

import atexit
import os
import stat
import sys

import harness
from harness import RecordingProxy, case, check, close_server_dialogs, main, open_server_dialog

sys.path.insert(0, os.path.join(harness.SOURCE_DIR, "tests", "servers"))
import ircservers  # noqa: E402

NICK = "kelpyme"
FRIEND = "annv3"
CHANNEL = "#modern"


def setup(s):
    s.start_buses()
    servers = ircservers.ServerSet()
    atexit.register(servers.stop)
    s.hub = servers.start_inspircd()
    s.services = servers.start_atheme(s.hub)
    s.secure = servers.start_inspircd(sts=True)
    certificate, key, fingerprint = ircservers.make_certificate(s.path(), NICK)
    s.client_pem = s.path("client.pem")
    with open(s.client_pem, "w") as out:
        for part in (certificate, key):
            with open(part) as text:
                out.write(text.read())
    s.services.register(NICK, "correct-horse", fingerprint)
    s.services.register(FRIEND, "friend-horse")
    # Both servers' certificates verify, as a real network's would.
    s.trusted = s.path("trusted.pem")
    with open(s.trusted, "w") as out:
        for server in (s.hub, s.secure):
            with open(server.certificate_file) as text:
                out.write(text.read())


def status_since(s, mark):
    return s.log_lines("Status")[mark:]


def wait_status(s, text, mark, what, timeout=20):
    s.wait_for(lambda: any(text in line for line in status_since(s, mark)), what, timeout,
               evidence=lambda: "\n".join(status_since(s, mark)))


def add_server(s, kelpy, network, port, certificate=None, sasl=None, host="localhost"):
    """A server entry typed into the server editor; sasl: (account, password) on a port
    without TLS."""
    open_server_dialog(s, kelpy, "Add")
    kelpy.type(network)
    kelpy.key("Tab")
    kelpy.type(host)
    kelpy.key("Tab")
    kelpy.type(str(port))
    if sasl:
        kelpy.key("alt+a")
        kelpy.type(sasl[0])
        kelpy.key("alt+d")
        kelpy.type(sasl[1])
        kelpy.key("alt+l")  # allowed without TLS: the test's plain port
        box = s.a11y.find(kelpy, "check box", "Allow SASL without TLS", showing=True)
        # The mnemonic clicks the box a moment later; OK before that would leave it clear.
        s.wait_for(lambda: s.a11y.has_state(box, s.a11y.pyatspi.STATE_CHECKED),
                   "SASL without TLS allowed")
    if certificate:
        kelpy.key("alt+t")
        kelpy.type(certificate)
        s.a11y.find(kelpy, "push button", "Browse...", showing=True)
        s.screenshot("server-dialog-certificate")
    close_server_dialogs(s, kelpy, network)


def connect(s, kelpy):
    mark = len(s.log_lines("Status"))
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    return mark


def disconnect(s, kelpy):
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** Disconnected"], "the disconnect",
               evidence=lambda: repr(s.log_lines("Status")[-5:]))


@case(essential=True)
def certificate_signs_in_with_external(s):
    s.write_profile(NICK, en_notify=1, notify=f"{FRIEND} ", not_whois=0)
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb"):
        pass  # the user's own list, empty
    kelpy = s.start_kelpy(env={"SSL_CERT_FILE": s.trusted})
    s.first = kelpy
    add_server(s, kelpy, "Cert", f"+{s.hub.tls_port}", s.client_pem)
    with open(os.path.join(s.install_dir(), "servers.txt"), "rb") as servers:
        check(b"client.pem" not in servers.read(), "the certificate file is sealed")
    mark = connect(s, kelpy)
    wait_status(s, f"You are now logged in as {NICK}", mark, "the sign-in with EXTERNAL")
    check(not any("SASL" in line and "failed" in line for line in status_since(s, mark)),
          "EXTERNAL, the first mechanism, succeeded")
    s.screenshot("signed-in-with-external")
    disconnect(s, kelpy)


@case
def sts_policy_moves_a_plain_server_to_tls(s):
    kelpy = s.first
    add_server(s, kelpy, "Sts", s.secure.port)
    mark = connect(s, kelpy)
    wait_status(s, "*** STS policy of localhost: TLS on port", mark, "the kept policy")
    lines = status_since(s, mark)
    check(f"*** localhost asks for TLS (STS policy): reconnecting on port {s.secure.tls_port}"
          in lines, "the upgrade said why")
    check(f"*** Connecting to localhost ({s.secure.tls_port})" in lines, "the TLS port used")
    policies = os.path.join(s.config_dir(), "sts-policies.txt")
    check(stat.S_IMODE(os.stat(policies).st_mode) == 0o600, "the policy file is private")
    s.screenshot("sts-upgrade")
    disconnect(s, kelpy)

    mark = connect(s, kelpy)
    wait_status(s, "*** STS policy of localhost: TLS on port", mark, "the policy refreshed")
    lines = status_since(s, mark)
    check(any(line.startswith("*** localhost has an STS policy until") for line in lines),
          "the kept policy named")
    check(not any("asks for TLS" in line or f"({s.secure.port})" in line for line in lines),
          f"the plain port was not tried: {lines!r}")
    s.screenshot("sts-kept")


@case
def connection_cut_mid_sasl_ends_cleanly(s):
    kelpy = s.first
    disconnect(s, kelpy)
    proxy = RecordingProxy(s, s.hub.port)
    # By address: the name localhost has the STS policy of the case before.
    add_server(s, kelpy, "Cut", proxy.port, sasl=(NICK, "correct-horse"), host="127.0.0.1")
    proxy.cut_next_inside(b"AUTHENTICATE")  # the server's first answer, cut in two
    mark = connect(s, kelpy)
    wait_status(s, "*** Disconnected", mark, "the connection cut mid-SASL to end")
    check(kelpy.running(), "the program is still running")
    check(any(line.startswith(b"AUTHENTICATE PLAIN") for line in proxy.sent()),
          "the cut came inside the SASL exchange")
    lines = status_since(s, mark)
    check(not any("logged in" in line or "AUTHEN" in line or "\ufffd" in line
                  for line in lines), f"no piece of the cut exchange shown: {lines!r}")
    s.screenshot("cut-mid-sasl")

    proxy.cut_next_inside(None)
    mark = connect(s, kelpy)
    wait_status(s, f"You are now logged in as {NICK}", mark, "the sign-in on the next try")
    disconnect(s, kelpy)


def nick_row_description(s, kelpy, nick):
    """The accessible description of nick's row in the shown nick list; None: not listed."""
    listed = s.a11y.find(kelpy, "list", showing=True)
    for i in range(listed.childCount):
        row = listed.getChildAtIndex(i)
        if (row.name or "").lstrip("~&@%+") == nick:
            return row.description or ""
    return None


def seen_by(client, predicate, since):
    """Whether client (a test IrcClient) has received a line for which predicate holds; never
    blocks for long, so the recording proxy keeps being served meanwhile."""
    try:
        client.wait_line(predicate, "a line", since, timeout=0.05)
        return True
    except Exception:
        return False


def words_after(lines, marker):
    return {word for line in lines if marker in line
            for word in line.split(marker, 1)[1].strip().lstrip(":").split()}


@case
def modern_capabilities_on_a_real_server(s):
    kelpy = s.first
    proxy = RecordingProxy(s, s.hub.port)
    add_server(s, kelpy, "Modern", proxy.port, sasl=(NICK, "correct-horse"), host="127.0.0.1")
    mark = connect(s, kelpy)
    wait_status(s, f"You are now logged in as {NICK}", mark, "the sign-in")
    wait_status(s, "Welcome to the", mark, "the welcome")
    sent = [l.decode("utf-8", "replace").rstrip() for l in proxy.connections[-1][0].lines()]
    received = [l.decode("utf-8", "replace").rstrip() for l in proxy.connections[-1][1].lines()]
    asked = words_after([l for l in sent if l.startswith("CAP REQ")], "CAP REQ")
    acknowledged = words_after([l for l in received if " CAP " in l], " ACK ")
    check(asked and asked == acknowledged,
          f"asked for {sorted(asked)}, acknowledged {sorted(acknowledged)}")
    for capability in ("away-notify", "account-notify", "extended-join", "echo-message",
                       "server-time", "multi-prefix", "userhost-in-names", "chghost", "sasl"):
        check(capability in acknowledged, f"{capability} acknowledged")
    s.wait_for(lambda: any(l.startswith(b"MONITOR + " + FRIEND.encode()) for l in proxy.sent()),
               "the notify list sent as a MONITOR list", evidence=proxy.dump)

    mark = len(s.log_lines("Status"))
    friend = s.hub.client(FRIEND, caps=("chghost",), sasl=(FRIEND, "friend-horse"))
    wait_status(s, f"*** {FRIEND} is on IRC", mark, "the arrival told by MONITOR", timeout=8)

    kelpy.type(f"/join {CHANNEL}")
    kelpy.key("Return")
    s.wait_for(lambda: nick_row_description(s, kelpy, NICK) is not None, "the channel's list")
    friend.send(f"JOIN {CHANNEL}")
    s.wait_for(lambda: nick_row_description(s, kelpy, FRIEND) is not None, "the friend listed")
    friend.send("AWAY :out for lunch")
    s.wait_for(lambda: nick_row_description(s, kelpy, FRIEND) == f"away: out for lunch; account "
               f"{FRIEND}", "the friend described as away, with the account",
               evidence=lambda: repr(nick_row_description(s, kelpy, FRIEND)))
    s.screenshot("away-user-in-the-nick-list")

    said = "hello from a modern client"
    since = friend.mark()
    kelpy.type(said)
    kelpy.key("Return")
    s.wait_for(lambda: seen_by(friend, lambda l: l.command == "PRIVMSG" and l.params[-1] == said,
                               since), "the line at the friend")
    own = f"<{NICK}> {said}"
    s.wait_for(lambda: own in s.log_lines(CHANNEL), "the echoed line shown")
    s.settle(1)
    check(s.log_lines(CHANNEL).count(own) == 1, "the typed line shown once")

    before = len(s.log_lines(CHANNEL))
    friend.send("SETNAME :Ann Renamed")
    oper = s.hub._oper()
    oper.send(f"CHGHOST {FRIEND} renamed.example")
    s.wait_for(lambda: seen_by(friend, lambda l: l.command == "CHGHOST", since),
               "the host change made")
    s.settle(1)
    check(nick_row_description(s, kelpy, FRIEND) is not None, "the friend still listed")
    changes = s.log_lines(CHANNEL)[before:]
    check(not any("Quit" in line or "has joined" in line or "Joins:" in line
                  for line in changes), f"no quit or join for the changes: {changes!r}")
    disconnect(s, kelpy)


if __name__ == "__main__":
    main("sasl_sts", setup)
