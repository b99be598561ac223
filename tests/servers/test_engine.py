"""The engine (kelpy_engine_probe: a Network and its Connection, no window) against real
servers: SASL PLAIN and EXTERNAL against Atheme, success, failure and falling back from one
mechanism to the next, and an STS upgrade against InspIRCd's sts module, with the policy kept
for later connections and never taken from a TLS connection that did not verify.

Run by CTest (label "servers"), which names the probe in KELPY_ENGINE_PROBE, or by hand:
KELPY_ENGINE_PROBE=build/tests/servers/kelpy_engine_probe python3 tests/servers/test_engine.py -v
"""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ircservers  # noqa: E402

PROBE = os.environ.get("KELPY_ENGINE_PROBE", "")
HOST = "localhost"  # named, so the TLS handshake sends it (InspIRCd gives the STS duration)

servers = None
hub = services = secure = None


def setUpModule():
    global servers, hub, services, secure
    if not os.access(PROBE, os.X_OK):
        raise unittest.SkipTest("KELPY_ENGINE_PROBE does not name the built probe")
    servers = ircservers.ServerSet()
    try:
        hub = servers.start_inspircd()
        services = servers.start_atheme(hub)
        secure = servers.start_inspircd(sts=True)
    except Exception:
        print(servers.outputs(), file=sys.stderr)
        servers.stop(keep_folder=True)
        raise


def tearDownModule():
    if servers:
        servers.stop()


def pem_of(certificate, key, folder):
    """The client certificate and its key in one PEM file, as the server entry takes it."""
    path = os.path.join(folder, os.path.basename(certificate) + ".pem")
    with open(path, "w") as out:
        for part in (certificate, key):
            with open(part) as text:
                out.write(text.read())
    return path


class EngineTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="kelpy-engine-")
        certificate, key, fingerprint = ircservers.make_certificate(cls.folder, "engine")
        cls.known = pem_of(certificate, key, cls.folder)
        cls.stranger = pem_of(*ircservers.make_certificate(cls.folder, "stranger")[:2],
                              cls.folder)
        services.register("engine", "correct-horse", fingerprint)

    def probe(self, nick, until, folder=None, trust=None, **entry):
        """Runs the probe until a shown line contains until; returns its shown lines."""
        folder = folder or tempfile.mkdtemp(prefix="probe-", dir=self.folder)
        env = dict(os.environ, KELPY_PROBE_DIR=folder, KELPY_PROBE_NICK=nick,
                   KELPY_PROBE_UNTIL=until, KELPY_PROBE_HOST=HOST)
        env.pop("SSL_CERT_FILE", None)
        if trust:
            env["SSL_CERT_FILE"] = trust  # the test server's certificate verifies
        for name, value in entry.items():
            env[f"KELPY_PROBE_{name.upper()}"] = str(value)
        run = subprocess.run([PROBE], env=env, capture_output=True, text=True, timeout=60)
        lines = run.stdout.splitlines()
        self.assertEqual(run.returncode, 0, f"never shown: {until!r}\n" + "\n".join(lines) +
                         run.stderr)
        return lines

    def assertShown(self, text, lines):
        self.assertTrue(any(text in line for line in lines), f"{text!r} not in\n" +
                        "\n".join(lines))

    def test_sasl_against_atheme(self):
        tls = f"+{hub.tls_port}"
        for what, entry, shown in [
            ("PLAIN", dict(account="engine", password="correct-horse"),
             ["You are now logged in as engine"]),
            ("EXTERNAL", dict(certificate=self.known), ["You are now logged in as engine"]),
            ("EXTERNAL refused, then PLAIN",
             dict(certificate=self.stranger, account="engine", password="correct-horse"),
             ["*** SASL EXTERNAL failed; trying PLAIN", "You are now logged in as engine"]),
        ]:
            with self.subTest(what):
                lines = self.probe(f"ok{len(what)}", "SASL authentication successful",
                                   trust=hub.certificate_file, ports=tls, **entry)
                for text in shown:
                    self.assertShown(text, lines)
        for what, entry, tried in [
            ("PLAIN, wrong password", dict(account="engine", password="wrong-horse"), "PLAIN"),
            ("EXTERNAL, unknown certificate", dict(certificate=self.stranger), "EXTERNAL"),
        ]:
            with self.subTest(what):
                # Signed on without an account, after the server's words and what they mean.
                lines = self.probe(f"no{len(what)}", "Welcome to the",
                                   trust=hub.certificate_file, ports=tls, **entry)
                failed = lines.index("|SASL authentication failed")
                self.assertEqual(lines[failed + 1], f"|*** SASL sign-in failed (tried {tried}); "
                                 "signing on without an account")

    def test_sts_upgrade_and_kept_policy(self):
        folder = tempfile.mkdtemp(prefix="sts-", dir=self.folder)
        policy_file = os.path.join(folder, "config", "sts-policies.txt")
        lines = self.probe("stsfirst", "*** STS policy of localhost: TLS on port", folder,
                           trust=secure.certificate_file, ports=secure.port)
        self.assertShown(f"*** localhost asks for TLS (STS policy): reconnecting on port "
                         f"{secure.tls_port}", lines)
        self.assertShown(f"*** Connecting to localhost ({secure.tls_port})", lines)
        self.assertEqual(stat.S_IMODE(os.stat(policy_file).st_mode), 0o600)
        with open(policy_file) as policies:
            self.assertTrue(policies.read().startswith(f"localhost\t{secure.tls_port}\t"))
        # The next plain connection goes to TLS at once.
        lines = self.probe("stsagain", "*** STS policy of localhost: TLS on port", folder,
                           trust=secure.certificate_file, ports=secure.port)
        self.assertShown("*** localhost has an STS policy until", lines)
        self.assertFalse(any("asks for TLS" in line for line in lines), "\n".join(lines))
        self.assertFalse(any(f"({secure.port})" in line for line in lines), "\n".join(lines))

    def test_no_policy_from_an_unverified_connection(self):
        folder = tempfile.mkdtemp(prefix="unverified-", dir=self.folder)
        with open(secure.certificate_file) as pem:
            der = ircservers.ssl.PEM_cert_to_DER_cert(pem.read())
        fingerprint = ircservers.hashlib.sha256(der).hexdigest()
        lines = self.probe("stsnot", "not kept: its certificate was not verified", folder,
                           ports=f"+{secure.tls_port}", fingerprint=fingerprint)
        self.assertShown("accepted by its fingerprint", lines)
        self.assertFalse(os.path.exists(os.path.join(folder, "config", "sts-policies.txt")))


if __name__ == "__main__":
    unittest.main()
