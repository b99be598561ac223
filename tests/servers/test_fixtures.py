"""Proves the server fixtures (ircservers.py) with a raw-socket client: InspIRCd's
capabilities, an Atheme account used with SASL PLAIN, a netsplit between two linked
InspIRCd servers, and ZNC playing back a line said while no client was attached.

Run by CTest (label "servers"), or by hand: python3 tests/servers/test_fixtures.py -v
"""

import datetime
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ircservers  # noqa: E402

servers = None
hub = leaf = services = bouncer = None


def setUpModule():
    global servers, hub, leaf, services, bouncer
    servers = ircservers.ServerSet()
    try:
        hub = servers.start_inspircd(sts=True)
        services = servers.start_atheme(hub)
        leaf = servers.start_inspircd(link_to=hub)
        bouncer = servers.start_znc(hub.port)
    except Exception:
        print(servers.outputs(), file=sys.stderr)
        servers.stop(keep_folder=True)
        raise
    print(f"\nstart-up seconds: {servers.start_seconds}", file=sys.stderr)


def tearDownModule():
    servers.stop()  # KELPY_KEEP_SERVERS=1 keeps the servers' configs, logs and outputs


def parse_time(value):
    return datetime.datetime.strptime(value, "%Y-%m-%dT%H:%M:%S.%fZ").replace(
        tzinfo=datetime.timezone.utc)


class ServerTests(unittest.TestCase):
    def test_capabilities_offered(self):
        client = ircservers.IrcClient(hub.port)
        offered = client.register("capper", caps=["server-time", "multi-prefix"])
        self.addCleanup(client.close)
        for cap in ["account-notify", "account-tag", "away-notify", "batch", "cap-notify",
                    "chghost", "echo-message", "extended-join", "invite-notify",
                    "labeled-response", "message-tags", "multi-prefix", "server-time",
                    "setname", "userhost-in-names"]:
            self.assertIn(cap, offered)
        self.assertEqual(set(offered["sasl"].split(",")), {"PLAIN", "EXTERNAL"})
        self.assertEqual(offered["sts"], f"port={hub.tls_port}")
        isupport = " ".join(l for l in client.lines if " 005 " in l)
        for token in ["MONITOR=", "NAMESX", "UHNAMES"]:
            self.assertIn(token, isupport)
        # The acknowledged server-time stamps what follows.
        mark = client.mark()
        client.send("PING :stamp")
        pong = client.wait_command("PONG", mark)
        self.assertIn("time", pong.tags)

    def test_tls_port_serves_its_certificate_and_policy(self):
        # The policy's duration is given to a TLS client that names a host (SNI) only.
        for server_name, policy in [(None, None), ("localhost", "duration=300")]:
            with self.subTest(server_name=server_name):
                client = ircservers.IrcClient(hub.tls_port, tls=True, server_name=server_name)
                self.addCleanup(client.close)
                offered = client.register(f"secure{len(policy or '')}")
                self.assertEqual(offered.get("sts"), policy)
                presented = client.sock.getpeercert(binary_form=True)
                with open(hub.certificate_file) as pem:
                    self.assertEqual(presented, ircservers.ssl.PEM_cert_to_DER_cert(pem.read()))

    def test_sasl_with_a_registered_account(self):
        certificate, key, fingerprint = ircservers.make_certificate(servers.folder, "saslie")
        stranger = ircservers.make_certificate(servers.folder, "stranger")[:2]
        services.register("saslie", "correct-horse", fingerprint)
        plain = ircservers.IrcClient.authenticate_plain
        external = ircservers.IrcClient.authenticate_external
        for what, port, certificate_files, authenticate, result in [
            ("PLAIN", hub.port, (None, None), lambda c: plain(c, "saslie", "correct-horse"), "903"),
            ("PLAIN, wrong password", hub.port, (None, None),
             lambda c: plain(c, "saslie", "wrong-horse"), "904"),
            ("EXTERNAL", hub.tls_port, (certificate, key), external, "903"),
            ("EXTERNAL, unknown certificate", hub.tls_port, stranger, external, "904"),
        ]:
            with self.subTest(what):
                client = ircservers.IrcClient(port, tls=port == hub.tls_port,
                                              certificate=certificate_files[0],
                                              key=certificate_files[1])
                self.addCleanup(client.close)
                client.send("CAP LS 302")
                client.send("CAP REQ :sasl")
                client.wait_line(lambda l: l.command == "CAP" and l.params[1] == "ACK", "ACK")
                reply = authenticate(client)
                self.assertEqual(reply.command, result)
                if result == "903":
                    logged_in = client.wait_command("900")
                    self.assertEqual(logged_in.params[2], "saslie")

    def test_netsplit_and_netjoin(self):
        here = hub.client("splitwatch")
        there = leaf.client("splitaway")
        for client in (here, there):
            client.send("JOIN #split")
            client.wait_command("366")
        here.wait_line(lambda l: l.command == "JOIN" and l.nick == "splitaway", "the far join")
        mark = here.mark()
        hub.split(leaf)
        quit_line = here.wait_line(lambda l: l.command == "QUIT" and l.nick == "splitaway",
                                   "the split's QUIT", mark)
        self.assertEqual(quit_line.params[-1], f"{hub.name} {leaf.name}")
        mark = here.mark()
        hub.join(leaf)
        here.wait_line(lambda l: l.command == "JOIN" and l.nick == "splitaway", "the netjoin",
                       mark)

    def test_znc_plays_back_with_server_time(self):
        talker = hub.client("talker")
        talker.send("JOIN #kelpy")
        talker.wait_command("366")
        talker.send("PRIVMSG #kelpy :said while you were away")
        talker.send("PING :delivered")
        talker.wait_command("PONG")
        attached = datetime.datetime.now(datetime.timezone.utc)

        client = ircservers.IrcClient(bouncer.port)
        self.addCleanup(client.close)
        offered = client.register(bouncer.nick, caps=["server-time", "batch"],
                                  password=bouncer.login)
        self.assertIn("server-time", offered)
        line = client.wait_line(lambda l: l.command == "PRIVMSG" and l.nick == "talker",
                                "the played-back line")
        self.assertEqual(line.params, ["#kelpy", "said while you were away"])
        self.assertLessEqual(parse_time(line.tags["time"]), attached)
        opened = client.wait_line(lambda l: l.command == "BATCH" and l.params[0].startswith("+"),
                                  "the playback batch")
        self.assertEqual(opened.params[1:], ["znc.in/playback", "#kelpy"])
        self.assertEqual(line.tags["batch"], opened.params[0][1:])


if __name__ == "__main__":
    unittest.main()
