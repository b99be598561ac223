#!/usr/bin/python3
"""Secure connections as a user meets them: a server entry whose port is written "+port"
connects over TLS to ngircd with a certificate from a throw-away authority the program is
told to trust, and signs on; a server named by an address its certificate does not name is
refused with the reason in the status tab, and the question that follows accepts the
certificate for that server, which then signs on and keeps the fingerprint (sealed). A server
entry with a SASL account on a plain port signs on without SASL (nothing of the account is
sent) until its "Allow SASL without TLS" box is ticked."""

import os

from harness import case, check, check_equal, close_server_dialogs, main, open_server_dialog

CHANNEL = "#secure"


def setup(s):
    s.start_buses()
    s.start_ircd(tls=True)


def list_server(s, host):
    with open(os.path.join(s.install_dir(), "servers.txt"), "wb") as out:
        out.write(f"Test\t{host}\t+{s.ircd_tls_port}\t\r\n".encode())


def join_and_see(s, kelpy, watcher, channel):
    """Types /join and waits until the watcher, already there, sees the program arrive."""
    mark = watcher.mark()
    kelpy.focus()
    kelpy.type(f"/join {channel}")
    kelpy.key("Return")
    watcher.wait_line(lambda l: l.startswith(b":kelpyme!") and b" JOIN " in l,
                      f"kelpyme joining {channel} over TLS", mark)


@case(essential=True)
def tls_port_connects_and_signs_on(s):
    s.write_profile(reconnect=1)
    list_server(s, "localhost")
    kelpy = s.start_kelpy(env={"SSL_CERT_FILE": s.ca_file})
    s.first = kelpy
    watcher = s.user("watcher")
    watcher.join(CHANNEL)
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: any(" 001 " in l or "Welcome" in l for l in s.log_lines("Status")),
               "the server's welcome in the status log", 15,
               evidence=lambda: repr(s.log_lines("Status")))
    join_and_see(s, kelpy, watcher, CHANNEL)
    check(not any("not trusted" in l for l in s.log_lines("Status")),
          "a verified certificate raises no complaint")
    check(not s.proxy.connections, "the plain port was never used")


@case
def wrong_host_is_refused_then_accepted_when_asked(s):
    kelpy = s.first
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** Disconnected"], "the disconnect",
               evidence=lambda: repr(s.log_lines("Status")))
    list_server(s, "127.0.0.1")  # the certificate names localhost only
    refusal = "*** Certificate of 127.0.0.1 not trusted (wrong host)"
    given_up = ("*** Connection given up: the certificate was refused; no reconnect until you "
                "connect again")
    # Refused: with reconnect on, no try follows, so the question is not asked again.
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find_any(kelpy, ["alert", "dialog"], "Certificate not trusted")
    kelpy.focus_dialog()
    kelpy.key("alt+n")
    s.wait_for(lambda: given_up in s.log_lines("Status"), "the line that says why tries stop",
               evidence=lambda: repr(s.log_lines("Status")))
    s.settle(5)  # the first reconnect would have come after about 2 s
    check_equal(kelpy.dialog_windows(), [], "windows in front after the refusal")
    check_equal(s.log_lines("Status").count(refusal), 1, "certificate complaints")
    check(not any(l.startswith("*** Reconnecting") for l in s.log_lines("Status")),
          "a reconnect was scheduled")
    s.screenshot("certificate-refused")
    # The user's Connect asks again, and the certificate is accepted this time.
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find_any(kelpy, ["alert", "dialog"], "Certificate not trusted")
    s.wait_for(lambda: s.log_lines("Status").count(refusal) == 2, "the reason in the status log",
               evidence=lambda: repr(s.log_lines("Status")))
    check(any(l.startswith("*** SHA-256 fingerprint: ") for l in s.log_lines("Status")),
          "the fingerprint is shown")
    kelpy.focus_dialog()
    kelpy.key("alt+y")
    s.wait_for(lambda: not kelpy.dialog_windows(), "the question to close")
    watcher = s.users[0]
    watcher.join("#accepted")
    join_and_see(s, kelpy, watcher, "#accepted")
    with open(os.path.join(s.install_dir(), "servers.txt"), "rb") as stored:
        line = stored.read()
    check(line.startswith(b"Test\t127.0.0.1\t+") and b"\t$sealed2$" in line,
          f"the accepted fingerprint is stored sealed with the server: {line!r}")


def connect_plain(s, kelpy):
    before = len(s.proxy.connections)
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    s.wait_for(lambda: len(s.proxy.connections) > before and s.proxy.signed_on(),
               "the welcome on the plain port", 15, s.proxy.dump)
    return s.proxy.connections[-1][0].lines()


@case
def sasl_stays_off_a_plain_connection_until_allowed(s):
    kelpy = s.first
    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.log_lines("Status")[-1:] == ["*** Disconnected"], "the disconnect",
               evidence=lambda: repr(s.log_lines("Status")))
    open_server_dialog(s, kelpy, "Add")
    box = s.a11y.find(kelpy, "check box", "Allow SASL without TLS", showing=True)
    check(not s.a11y.has_state(box, s.a11y.pyatspi.STATE_CHECKED), "the box starts unticked")
    check(any("unencrypted" in (label.name or "") for label in s.a11y.all(kelpy, "label")),
          "the warning beside the box")
    kelpy.type("Plain")
    kelpy.key("Tab")
    kelpy.type("127.0.0.1")
    kelpy.key("Tab")
    kelpy.type(str(s.proxy.port))
    kelpy.key("alt+a")
    kelpy.type("acct")
    kelpy.key("alt+d")
    kelpy.type("secret")
    s.screenshot("server-dialog-sasl")
    close_server_dialogs(s, kelpy, "P")
    sent = connect_plain(s, kelpy)
    # CAP LS still opens the sign-on (the server may have an STS policy), but sasl is not
    # asked for.
    check(not any(l.startswith(b"AUTHENTICATE") or (l.startswith(b"CAP REQ") and b"sasl" in l)
                  for l in sent), f"no SASL on the plain port: {sent[:4]!r}")
    check(not any(b"secret" in l or b"acct" in l for l in s.proxy.sent()),
          "nothing of the SASL account was sent")
    s.wait_for(lambda: any(l.startswith("*** SASL not used: the connection is not encrypted")
                           for l in s.log_lines("Status")),
               "the reason in the status tab", evidence=lambda: repr(s.log_lines("Status")))
    s.screenshot("sasl-not-used")

    kelpy.focus()
    kelpy.menu("alt+f", "Disconnect", "d")
    s.wait_for(lambda: s.proxy.open == 0, "the connection to close", evidence=s.proxy.dump)
    open_server_dialog(s, kelpy, "Edit")
    box = s.a11y.find(kelpy, "check box", "Allow SASL without TLS", showing=True)
    kelpy.key("alt+l")
    s.wait_for(lambda: s.a11y.has_state(box, s.a11y.pyatspi.STATE_CHECKED), "the box ticked")
    close_server_dialogs(s, kelpy, "P")
    mark = len(s.log_lines("Status"))
    sent = connect_plain(s, kelpy)
    check(sent[:1] == [b"CAP LS 302\n"], f"negotiation opens the sign-on: {sent[:3]!r}")
    # ngircd knows no SASL: once allowed, the account is offered and the status tab says so.
    s.wait_for(lambda: "*** The server does not offer SASL" in s.log_lines("Status")[mark:],
               "SASL tried once allowed", evidence=lambda: repr(s.log_lines("Status")[mark:]))


if __name__ == "__main__":
    main("secure", setup)
