#!/usr/bin/python3
"""Secure connections as a user meets them: a server entry whose port is written "+port"
connects over TLS to ngircd with a certificate from a throw-away authority the program is
told to trust, and signs on; a server named by an address its certificate does not name is
refused with the reason in the status tab, and the question that follows accepts the
certificate for that server, which then signs on and keeps the fingerprint (sealed)."""

import os

from harness import case, check, main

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
    s.write_profile()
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
    kelpy.focus()
    kelpy.menu("alt+f", "Connect", "c")
    s.a11y.find_any(kelpy, ["alert", "dialog"], "Certificate not trusted")
    refusal = "*** Certificate of 127.0.0.1 not trusted (wrong host)"
    s.wait_for(lambda: refusal in s.log_lines("Status"), "the reason in the status log",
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


if __name__ == "__main__":
    main("secure", setup)
