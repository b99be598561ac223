"""Real IRC server software for the tests: InspIRCd 3, Atheme services and ZNC, as Debian
packages them, started on free 127.0.0.1 ports from configs written into a temporary folder.
The system services and their config folders are never used.

    with ircservers.ServerSet() as servers:
        hub = servers.start_inspircd()          # IRCv3 capabilities, SASL, TLS, MONITOR
        servers.start_atheme(hub)               # NickServ, SaslServ (PLAIN, EXTERNAL)
        leaf = servers.start_inspircd(link_to=hub)   # a second server of the same network
        hub.split(leaf); hub.join(leaf)         # a real netsplit and netjoin
        bouncer = servers.start_znc(hub.port)   # ZNC with one user and one network

Every program runs in its own process group under a parent-death signal, and stop() (also
reached by leaving the with block through an exception) ends them all. As root the servers
run as "nobody" on a folder that user owns: InspIRCd and ZNC make root wait 30 seconds before
they start. The module is importable by any test: plain Python or tests/desktop.
"""

import base64
import hashlib
import os
import pwd
import resource
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time

IRC_HOST = "127.0.0.1"
START_S = 20  # the longest a server may take to become ready on a loaded machine
PORT_ATTEMPTS = 3  # starts on fresh ports when a port was taken meanwhile
LINK_PASSWORD = "kelpy-link"
SERVICES_NAME = "services.test"

# Modules of the Debian package (/usr/lib/inspircd/modules, without "m_" and ".so"). Every
# server loads them all ("ircv3_sts" only with a policy; <options:allowmismatch> lets such
# servers link).
INSPIRCD_MODULES = [
    # IRCv3 capabilities: account-notify, away-notify and extended-join come with "ircv3";
    # "ircv3_ctctags" offers message-tags.
    "cap", "ircv3", "ircv3_accounttag", "ircv3_batch", "ircv3_capnotify", "ircv3_chghost",
    "ircv3_ctctags", "ircv3_echomessage", "ircv3_invitenotify", "ircv3_labeledresponse",
    "ircv3_msgid", "ircv3_servertime", "ircv3_sts",
    "monitor", "namesx", "uhnames", "setname", "chghost",
    "sasl", "services_account", "svshold",  # what Atheme expects of its uplink
    "ssl_gnutls", "sslinfo",  # TLS, and the client certificate fingerprint for EXTERNAL
    "spanningtree",  # server links: Atheme and the second server
]

ATHEME_MODULES = [
    "protocol/inspircd", "backend/opensex", "crypto/pbkdf2v2",
    "nickserv/main", "nickserv/help", "nickserv/register", "nickserv/identify",
    "nickserv/logout", "nickserv/info", "nickserv/cert", "nickserv/set_core",
    "nickserv/set_password", "nickserv/drop",
    "saslserv/main", "saslserv/plain", "saslserv/external",
]

_ORPHAN_GUARD = ["setpriv", "--pdeathsig", "KILL", "--"]


class ServerError(RuntimeError):
    pass


def free_ports(count):
    """count distinct free ports (held open together, so none is handed out twice)."""
    probes = []
    try:
        for _ in range(count):
            probe = socket.socket()
            probe.bind((IRC_HOST, 0))
            probes.append(probe)
        return [probe.getsockname()[1] for probe in probes]
    finally:
        for probe in probes:
            probe.close()


def make_certificate(folder, name, common_name=IRC_HOST):
    """A self-signed certificate and its key (EC P-256: quick to make) for a server or a
    client; returns (certificate file, key file, SHA-256 fingerprint in lower-case hex)."""
    certificate = os.path.join(folder, f"{name}.crt")
    key = os.path.join(folder, f"{name}.key")
    _run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
          "-nodes", "-days", "30", "-subj", f"/CN={common_name}",
          "-addext", f"subjectAltName=IP:{IRC_HOST},DNS:localhost",
          "-keyout", key, "-out", certificate])
    with open(certificate) as pem:
        der = ssl.PEM_cert_to_DER_cert(pem.read())
    return certificate, key, hashlib.sha256(der).hexdigest()


def _run(argv):
    done = subprocess.run(argv, capture_output=True, timeout=30)
    if done.returncode != 0:
        raise ServerError(f"{argv[0]} failed: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode(errors="replace")


class IrcClient:
    """A small raw-socket IRC client: sends lines, keeps every line received (answering
    PINGs), and waits for a line that matches."""

    def __init__(self, port, host=IRC_HOST, tls=False, certificate=None, key=None, timeout=10,
                 server_name=None):
        self.timeout = timeout
        sock = socket.create_connection((host, port), timeout=timeout)
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            if certificate:
                context.load_cert_chain(certificate, key)
            sock = context.wrap_socket(sock, server_hostname=server_name)
        self.sock = sock
        self.lines = []
        self._pending = b""
        self.nick = None

    def send(self, line):
        self.sock.sendall(line.encode("utf-8") + b"\r\n")

    def mark(self):
        """A position in what arrived: later waits can look only after it."""
        return len(self.lines)

    def _receive(self, deadline):
        self.sock.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            data = self.sock.recv(65536)
        except (socket.timeout, ssl.SSLWantReadError):
            return
        if not data:
            raise ServerError("the server closed the connection:\n" + self.dump())
        self._pending += data
        *complete, self._pending = self._pending.split(b"\n")
        for raw in complete:
            line = raw.rstrip(b"\r").decode("utf-8", "replace")
            self.lines.append(line)
            if Line(line).command == "PING":
                self.send("PONG :" + Line(line).params[-1])

    def wait_line(self, predicate, what, since=0, timeout=None):
        """The first line after since for which predicate(Line) holds, waiting for it."""
        deadline = time.monotonic() + (timeout or self.timeout)
        checked = since
        while True:
            for index in range(checked, len(self.lines)):
                line = Line(self.lines[index])
                if predicate(line):
                    return line
            checked = max(checked, len(self.lines))
            if time.monotonic() >= deadline:
                raise ServerError(f"waited for {what}; received:\n" + self.dump())
            self._receive(deadline)

    def wait_command(self, command, since=0, timeout=None):
        return self.wait_line(lambda l: l.command == command, command, since, timeout)

    def register(self, nick, caps=(), sasl=None, password=None, user=None):
        """Signs on: CAP LS 302, a request for those of caps the server offers, SASL PLAIN
        with (account, password) when given, then NICK and USER up to the welcome. Returns
        the offered capabilities (name to value)."""
        self.nick = nick
        self.send("CAP LS 302")
        if password is not None:
            self.send(f"PASS :{password}")
        self.send(f"NICK {nick}")
        self.send(f"USER {user or nick} 0 * :Kelpy test user {nick}")
        offered = {}
        since = 0
        while True:
            line = self.wait_line(lambda l: l.command == "CAP" and l.params[1] == "LS",
                                  "CAP LS", since)
            since = self.lines.index(line.raw, since) + 1
            for word in line.params[-1].split():
                name, _, value = word.partition("=")
                offered[name] = value
            if line.params[2] != "*":
                break
        wanted = [cap for cap in caps if cap in offered]
        if sasl:
            wanted.append("sasl")
        if wanted:
            self.send("CAP REQ :" + " ".join(wanted))
            reply = self.wait_line(lambda l: l.command == "CAP" and l.params[1] in ("ACK", "NAK"),
                                   "CAP ACK")
            if reply.params[1] != "ACK":
                raise ServerError(f"capabilities refused: {reply.raw}")
        if sasl:
            result = self.authenticate_plain(*sasl)
            if result.command != "903":
                raise ServerError(f"SASL PLAIN failed: {result.raw}")
        self.send("CAP END")
        self.wait_line(lambda l: l.command == "001", "the welcome (001)", timeout=START_S)
        return offered

    def authenticate_plain(self, account, password):
        """SASL PLAIN (the sasl capability acknowledged); returns the result numeric's line
        (903 success, 904 failure, ...)."""
        token = base64.b64encode(f"{account}\0{account}\0{password}".encode()).decode()
        return self._authenticate("PLAIN", token)

    def authenticate_external(self):
        """SASL EXTERNAL with the client certificate this TLS connection presented."""
        return self._authenticate("EXTERNAL", "+")

    def _authenticate(self, mechanism, token):
        mark = self.mark()
        self.send(f"AUTHENTICATE {mechanism}")
        self.wait_line(lambda l: l.command == "AUTHENTICATE", "AUTHENTICATE +", mark)
        self.send(f"AUTHENTICATE {token}")
        return self.wait_line(lambda l: l.command in ("903", "904", "905", "906", "907"),
                              "the SASL result", mark)

    def dump(self, count=40):
        return "\n".join(self.lines[-count:])

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Line:
    """One received line split into tags, source, command and parameters."""

    def __init__(self, raw):
        self.raw = raw
        self.tags = {}
        rest = raw
        if rest.startswith("@"):
            tags, _, rest = rest.partition(" ")
            for tag in tags[1:].split(";"):
                name, _, value = tag.partition("=")
                self.tags[name] = value
        self.source = ""
        if rest.startswith(":"):
            self.source, _, rest = rest[1:].partition(" ")
        head, colon, trailing = rest.partition(" :")
        words = head.split()
        self.command = words[0].upper() if words else ""
        self.params = words[1:] + ([trailing] if colon else [])

    @property
    def nick(self):
        return self.source.split("!")[0]

    def __repr__(self):
        return self.raw


def _no_core_files():
    # InspIRCd 3.15 ends with SIGSEGV while it unloads its modules on SIGTERM: no core file.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class _Process:
    """One started server, its output in the set's folder."""

    def __init__(self, name, argv, folder, unprivileged):
        self.name = name
        self.output = os.path.join(folder, f"{name}.out")
        prefix = list(_ORPHAN_GUARD)
        if unprivileged:
            prefix[1:1] = ["--reuid", "nobody", "--regid", "nogroup", "--clear-groups"]
        env = dict(os.environ, HOME=folder)
        with open(self.output, "ab") as out:
            self.process = subprocess.Popen(prefix + list(argv), stdin=subprocess.DEVNULL,
                                            stdout=out, stderr=out, env=env, cwd=folder,
                                            start_new_session=True,
                                            preexec_fn=_no_core_files)

    def running(self):
        return self.process.poll() is None

    def stop(self, grace=3.0):
        self._signal(signal.SIGTERM)
        try:
            self.process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
        # Whatever is left in the group (the program, or a helper it started) goes now.
        self._signal(signal.SIGKILL)
        try:
            self.process.wait(2)
        except subprocess.TimeoutExpired:
            pass

    def _signal(self, number):
        try:
            os.killpg(self.process.pid, number)
        except ProcessLookupError:
            pass

    def tail(self, count=30):
        try:
            with open(self.output, "rb") as out:
                text = out.read().decode("utf-8", "replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-count:])


def _wait(condition, what, timeout, evidence=lambda: ""):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() >= deadline:
            raise ServerError(f"waited {timeout} s for {what}\n{evidence()}")
        time.sleep(0.05)


class InspIRCd:
    """One running InspIRCd. port: plain clients; tls_port: TLS clients (certificate in
    certificate_file); server_port: links. Oper name and password: oper_name, oper_password."""

    oper_name = "tester"
    oper_password = "tester-oper"

    def __init__(self, servers, name, sid, process, ports, certificate_file):
        self.servers = servers
        self.name = name
        self.sid = sid
        self.process = process
        self.port, self.tls_port, self.server_port = ports
        self.certificate_file = certificate_file
        self.log_file = os.path.join(servers.folder, f"{name}.log")
        self.link_ports = {}  # the servers this one can CONNECT to, by name

    def log_tail(self, count=15):
        try:
            with open(self.log_file, errors="replace") as log:
                return f"{self.name}:\n" + "".join(log.readlines()[-count:])
        except OSError:
            return f"{self.name}: no log"

    def client(self, nick, **register):
        """A signed-on IrcClient on the plain port."""
        client = IrcClient(self.port)
        self.servers.clients.append(client)
        client.register(nick, **register)
        return client

    def _oper(self):
        client = IrcClient(self.port)
        client.register(f"oper{os.getpid() % 10000}x{len(self.servers.clients)}")
        self.servers.clients.append(client)
        client.send(f"OPER {self.oper_name} {self.oper_password}")
        client.wait_command("381")
        return client

    def linked_servers(self, oper=None):
        """Names of the servers this one sees in the network (LINKS), asked through oper
        (an oper's IrcClient on this server) or a connection of its own."""
        client = oper or self._oper()
        try:
            mark = client.mark()
            client.send("LINKS")
            client.wait_command("365", mark)
            return {Line(l).params[1] for l in client.lines[mark:] if Line(l).command == "364"}
        finally:
            if oper is None:
                client.close()

    def split(self, other, reason="Link broken by the test"):
        """Breaks the link to other (SQUIT): a real netsplit."""
        client = self._oper()
        try:
            client.send(f"SQUIT {other.name} :{reason}")
            _wait(lambda: other.name not in self.linked_servers(client), f"{other.name} to split",
                  START_S, lambda: f"{self.log_tail()}\n{other.log_tail()}")
        finally:
            client.close()

    def join(self, other):
        """Links this server and other (CONNECT from the one that knows the other's port) and
        waits until the link is up: the netjoin."""
        connector, target = (self, other) if other.name in self.link_ports else (other, self)
        client = connector._oper()
        try:
            client.send(f"CONNECT {target.name}")
            _wait(lambda: target.name in connector.linked_servers(client),
                  f"{self.name} and {other.name} to link", START_S,
                  lambda: f"{self.log_tail()}\n{other.log_tail()}")
        finally:
            client.close()


class Atheme:
    """The running services: NickServ and SaslServ on the uplink's network."""

    def __init__(self, process, uplink):
        self.process = process
        self.uplink = uplink

    def register(self, account, password, certificate_fingerprint=None):
        """Registers an account with NickServ (signed on as account, which then leaves); with
        a client certificate's fingerprint (make_certificate) SASL EXTERNAL logs in with it."""
        client = self.uplink.client(account)
        try:
            client.send(f"PRIVMSG NickServ :REGISTER {password} {account}@mail.test")
            self._expect(client, "is now registered")
            if certificate_fingerprint:
                client.send(f"PRIVMSG NickServ :CERT ADD {certificate_fingerprint}")
                self._expect(client, "to your fingerprint list")
        finally:
            client.send("QUIT")
            client.close()

    @staticmethod
    def _expect(client, words):
        mark = client.mark()
        reply = client.wait_line(lambda l: l.command == "NOTICE" and l.nick == "NickServ",
                                 "NickServ's answer", mark)
        if words not in reply.params[-1]:
            raise ServerError(f"NickServ refused: {reply.raw}")


class Znc:
    """A running ZNC with one user and one network. login is what a client sends as its
    server password (PASS) to attach to that network."""

    def __init__(self, process, port, user, network, password, nick):
        self.process = process
        self.port = port
        self.user = user
        self.network = network
        self.password = password
        self.nick = nick
        self.login = f"{user}/{network}:{password}"


def _znc_config(version, port, irc_port, channels, user, network, password, nick,
                clear_buffers):
    """ZNC's config: one listener, one user with one network. ConnectDelay and ServerThrottle
    of 1 s (0 makes ZNC retry a server that is down in a busy loop); no flood queue towards
    the server (its default sends two lines a second after a burst)."""
    flag = "true" if clear_buffers else "false"
    chans = "\n".join(f"      <Chan {c}>\n      </Chan>" for c in channels)
    return f"""Version = {version}
ConnectDelay = 1
ServerThrottle = 1
MaxBufferSize = 10000
<Listener listener>
  Port = {port}
  Host = {IRC_HOST}
  IPv4 = true
  IPv6 = false
  SSL = false
  AllowIRC = true
  AllowWeb = false
</Listener>
<User {user}>
  Pass = plain#{password}
  Admin = true
  Nick = {nick}
  AltNick = {nick}_
  Ident = {user}
  RealName = Kelpy bouncer user
  ChanBufferSize = 500
  QueryBufferSize = 500
  AutoClearChanBuffer = {flag}
  AutoClearQueryBuffer = {flag}
  MultiClients = true
  <Network {network}>
    Server = {IRC_HOST} {irc_port}
    FloodRate = 1000.00
    FloodBurst = 1000
{chans}
  </Network>
</User>
"""


class ServerSet:
    """Owns the temporary folder and every server started from it."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="kelpy-servers-")
        self.unprivileged = os.geteuid() == 0
        self.processes = []
        self.clients = []
        self.start_seconds = {}  # how long each server took to become ready
        if self.unprivileged:
            self._give_to_nobody(self.folder)

    def __enter__(self):
        return self

    def __exit__(self, error_type, *_):
        # A failure keeps the configs, logs and outputs for a look.
        self.stop(keep_folder=True if error_type else None)
        return False

    def path(self, name):
        return os.path.join(self.folder, name)

    def _give_to_nobody(self, path):
        if self.unprivileged:
            user = pwd.getpwnam("nobody")
            os.chown(path, user.pw_uid, user.pw_gid)

    def _write(self, name, text, private=False):
        path = self.path(name)
        with open(path, "w") as out:
            out.write(text)
        os.chmod(path, 0o600 if private else 0o644)
        self._give_to_nobody(path)
        return path

    def _subfolder(self, name):
        path = self.path(name)
        os.makedirs(path, exist_ok=True)
        self._give_to_nobody(path)
        return path

    def _start(self, name, argv):
        process = _Process(name, argv, self.folder, self.unprivileged)
        self.processes.append(process)
        return process

    def _timed(self, name, start):
        begun = time.monotonic()
        result = start()
        self.start_seconds[name] = round(time.monotonic() - begun, 2)
        return result

    # -- InspIRCd --------------------------------------------------------------------------
    def start_inspircd(self, name=None, link_to=None, sts=False):
        """Starts an InspIRCd. With link_to (a running InspIRCd) it joins that server's
        network and is linked before this returns. sts: offer a TLS upgrade policy (the STS
        capability) for the TLS port; off by default, as it sends clients to TLS."""
        number = sum(1 for p in self.processes if p.name.startswith("inspircd")) + 1
        name = name or f"irc{number}.test"
        return self._timed(name, lambda: self._start_inspircd(name, number, link_to, sts))

    def _start_inspircd(self, name, number, link_to, sts):
        certificate, key, _ = make_certificate(self.folder, name)
        for path in (certificate, key):
            self._give_to_nobody(path)
        server = None
        # A port found free can be taken by another test before the server binds it; InspIRCd
        # then runs without that listener, so it is started again on other ports.
        for attempt in range(1, PORT_ATTEMPTS + 1):
            ports = free_ports(3)
            config = self._write(f"{name}.conf", self._inspircd_config(
                name, f"{number}KT", ports, certificate, key, link_to, sts))
            process = self._start(f"inspircd-{name}-{attempt}", [
                "/usr/sbin/inspircd", "--nofork", "--nopid", "--config", config])
            _wait(lambda: not process.running() or "is now running" in process.tail(),
                  f"{name} to start", START_S, process.tail)
            if not process.running():
                raise ServerError(f"{name} did not start:\n{process.tail()}")
            if "failed to bind" not in process.tail(100):
                server = InspIRCd(self, name, f"{number}KT", process, ports, certificate)
                break
            process.stop()
        if server is None:
            raise ServerError(f"{name} could not bind its ports:\n{process.tail()}")
        if link_to is not None:
            server.link_ports[link_to.name] = link_to.server_port
            server.join(link_to)
        return server

    def _inspircd_config(self, name, sid, ports, certificate, key, link_to, sts):
        port, tls_port, server_port = ports
        modules = "\n".join(f'<module name="{m}">' for m in INSPIRCD_MODULES
                            if sts or m != "ircv3_sts")
        links = [(SERVICES_NAME, None)]
        if link_to is not None:
            links.append((link_to.name, link_to.server_port))
        # A server started later links to this one by name: every test server may link to it.
        links += [(f"irc{n}.test", None) for n in range(1, 6) if f"irc{n}.test" != name and
                  (link_to is None or f"irc{n}.test" != link_to.name)]
        link_tags = "\n".join(
            f'<link name="{peer}" ipaddr="{IRC_HOST}" port="{peer_port or 1}" '
            f'allowmask="127.0.0.0/8" timeout="10s" sendpass="{LINK_PASSWORD}" '
            f'recvpass="{LINK_PASSWORD}">'
            for peer, peer_port in links)
        sts_tag = f'<sts host="*" port="{tls_port}" duration="5m" preload="no">' if sts else ""
        return f"""<config format="xml">
<server name="{name}" description="Kelpy test server" id="{sid}" network="KelpyTest">
<admin name="Kelpy Tester" nick="tester" email="tester@mail.test">
<path configdir="{self.folder}" datadir="{self.folder}" logdir="{self.folder}"
      runtimedir="{self.folder}">
<bind address="{IRC_HOST}" port="{port}" type="clients">
<bind address="{IRC_HOST}" port="{tls_port}" type="clients" sslprofile="tls">
<bind address="{IRC_HOST}" port="{server_port}" type="servers">
<sslprofile name="tls" provider="gnutls" certfile="{certificate}" keyfile="{key}"
            hash="sha256" requestclientcert="yes">
<connect name="main" allow="*" maxchans="100" timeout="30" pingfreq="120" hardsendq="4M"
         softsendq="1M" recvq="64K" threshold="100000" commandrate="10000000" fakelag="off"
         localmax="1000" globalmax="1000" resolvehostnames="no" useident="no" limit="5000">
<class name="everything" commands="*" privs="*" usermodes="*" chanmodes="*" snomasks="*">
<type name="NetAdmin" classes="everything" vhost="netadmin.test">
<oper name="{InspIRCd.oper_name}" password="{InspIRCd.oper_password}" host="*@*"
      type="NetAdmin">
<options allowmismatch="yes">
<security hidesplits="no" hideulines="no" flatlinks="no">
<performance clonesonconnect="no">
<dns server="{IRC_HOST}" timeout="1">
<log method="file" type="* -USERINPUT -USEROUTPUT" level="default"
     target="{self.folder}/{name}.log">
{modules}
<ircv3 accountnotify="yes" awaynotify="yes" extendedjoin="yes">
<sasl target="{SERVICES_NAME}" requiressl="no">
<uline server="{SERVICES_NAME}" silent="yes">
{link_tags}
{sts_tag}
"""

    # -- Atheme ----------------------------------------------------------------------------
    def start_atheme(self, uplink):
        """Starts Atheme linked to uplink (a running InspIRCd) and waits until NickServ and
        SaslServ are on the network."""
        return self._timed("atheme", lambda: self._start_atheme(uplink))

    def _start_atheme(self, uplink):
        data = self._subfolder("atheme")
        config = self._write("atheme/atheme.conf", self._atheme_config(uplink))
        process = self._start("atheme", [
            "/usr/bin/atheme-services", "-n", "-c", config, "-D", data,
            "-l", os.path.join(data, "atheme.log"), "-p", os.path.join(data, "atheme.pid")])
        watcher = uplink.client(f"watch{len(self.clients)}")
        try:
            def services_on():
                if not process.running():
                    return True
                mark = watcher.mark()
                watcher.send("ISON NickServ SaslServ")
                reply = watcher.wait_command("303", mark)
                return reply.params[-1].split() == ["NickServ", "SaslServ"]

            _wait(services_on, "Atheme's NickServ and SaslServ", START_S, process.tail)
        finally:
            watcher.close()
        if not process.running():
            raise ServerError(f"Atheme did not start:\n{process.tail()}")
        return Atheme(process, uplink)

    def _atheme_config(self, uplink):
        modules = "\n".join(f'loadmodule "modules/{m}";' for m in ATHEME_MODULES)

        def service(nick, real):
            return (f'{nick.lower()} {{ nick = "{nick}"; user = "{nick}"; '
                    f'host = "{SERVICES_NAME}"; real = "{real}"; }};')

        return f"""{modules}
serverinfo {{
    name = "{SERVICES_NAME}"; desc = "Kelpy test services"; numeric = "00A";
    recontime = 1; netname = "KelpyTest"; hidehostsuffix = "users.test";
    adminname = "Kelpy Tester"; adminemail = "tester@mail.test";
    registeremail = "noreply@mail.test"; mta = "/bin/false"; auth = none;
    loglevel = {{ error; info; admin; network; }};
    maxlogins = 5; maxusers = 50; mdlimit = 30; emaillimit = 10; emailtime = 300;
    casemapping = rfc1459;
}};
uplink "{uplink.name}" {{
    host = "{IRC_HOST}"; port = {uplink.server_port};
    send_password = "{LINK_PASSWORD}"; receive_password = "{LINK_PASSWORD}";
}};
pbkdf2v2 {{ rounds = 10000; }};
{service("NickServ", "Nickname Services")}
{service("SaslServ", "SASL Authentication Agent")}
general {{
    flood_msgs = 1000; flood_time = 10; ratelimit_uses = 1000; ratelimit_period = 60;
    kline_time = 7; commit_interval = 5; default_clone_allowed = 1000;
    default_clone_warn = 1000; uplink_sendq_limit = 1048576; language = "en";
}};
"""

    # -- ZNC -------------------------------------------------------------------------------
    def start_znc(self, irc_port, channels=("#kelpy",), user="kelpy", network="test",
                  password="kelpy-bouncer", nick="kelpyznc", clear_buffers=True):
        """Starts ZNC with one user whose one network is the IRC server on irc_port (plain)
        and waits until that network is signed on and in its channels. ZNC replays the
        channels' buffers to a client that attaches, with server-time and batch when the
        client asks for them; clear_buffers=False keeps a buffer after it was played."""
        return self._timed("znc", lambda: self._start_znc(irc_port, channels, user, network,
                                                          password, nick, clear_buffers))

    def _start_znc(self, irc_port, channels, user, network, password, nick, clear_buffers):
        data = self._subfolder("znc")
        self._subfolder("znc/configs")
        version = _run(["znc", "--version"]).split()[1].split("+")[0]
        for attempt in range(1, PORT_ATTEMPTS + 1):
            (port,) = free_ports(1)
            self._write("znc/configs/znc.conf", _znc_config(
                version, port, irc_port, channels, user, network, password, nick,
                clear_buffers), private=True)
            process = self._start(f"znc-{attempt}", [
                "znc", "--foreground", "--no-color", "--datadir", data])
            # Printed once its listener is bound; a port taken meanwhile ends it instead.
            _wait(lambda: not process.running() or "Staying open" in process.tail(),
                  "ZNC to listen", START_S, process.tail)
            if process.running():
                break
            if "Unable to bind" not in process.tail() or attempt == PORT_ATTEMPTS:
                raise ServerError(f"ZNC did not start:\n{process.tail()}")
        bouncer = Znc(process, port, user, network, password, nick)
        self._wait_znc_joined(bouncer, channels)
        return bouncer

    def _wait_znc_joined(self, bouncer, channels):
        """ZNC's network is on the IRC server and in its channels (asked through ZNC)."""
        client = IrcClient(bouncer.port)
        self.clients.append(client)
        try:
            client.register(bouncer.nick, password=bouncer.login)
            for channel in channels:
                def joined():
                    mark = client.mark()
                    client.send(f"NAMES {channel}")
                    client.wait_command("366", mark)
                    return any(Line(l).command == "353" and bouncer.nick in
                               Line(l).params[-1].replace("@", " ").split()
                               for l in client.lines[mark:])

                _wait(joined, f"ZNC to join {channel}", START_S, bouncer.process.tail)
        finally:
            client.send("QUIT")
            client.close()

    # -- the end ---------------------------------------------------------------------------
    def stop(self, keep_folder=None):
        """Ends every server (also what they started) and removes the folder, unless
        keep_folder or, when that is None, the environment's KELPY_KEEP_SERVERS says to keep
        it."""
        for client in self.clients:
            client.close()
        for process in reversed(self.processes):
            process.stop()
        self.processes = []
        if keep_folder is None:
            keep_folder = bool(os.environ.get("KELPY_KEEP_SERVERS"))
        if keep_folder:
            print(f"server folder kept: {self.folder}", file=sys.stderr)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    def outputs(self):
        """What each server wrote, for a failing test's report."""
        return "\n\n".join(f"== {p.name}\n{p.tail()}" for p in self.processes)
