#!/usr/bin/python3
"""A file offered by another user over DCC: the question names the sender, the safe file name
and the size; the user accepts it with the keyboard; the Transfers window shows it done and the
file is in the download folder under its safe name. A sender that sends more than it announced
is stopped with the reason in the Transfers window and the conversation."""

import os
import socket
import threading

from harness import case, check, check_equal, main

CHANNEL = "#kelpy"


class FilePeer:
    """The sending side of one DCC SEND: listens on the loopback address, sends its bytes to
    whoever connects and reads the acknowledgements until the announced size is confirmed."""

    def __init__(self, data, announced):
        self.data, self.announced = data, announced
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.listener.settimeout(30)
        self.port = self.listener.getsockname()[1]
        self.acknowledged = []
        self.error = None
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        try:
            conn, _ = self.listener.accept()
            conn.settimeout(10)
            conn.sendall(self.data)
            buffered = b""
            while True:
                got = conn.recv(4096)
                if not got:
                    break
                buffered += got
                while len(buffered) >= 4:
                    self.acknowledged.append(int.from_bytes(buffered[:4], "big"))
                    buffered = buffered[4:]
                if self.acknowledged and self.acknowledged[-1] >= min(self.announced, len(self.data)):
                    break
            conn.close()
        except OSError as error:
            self.error = error
        finally:
            self.listener.close()

    def offer(self, name):
        return f"\x01DCC SEND {name} 2130706433 {self.port} {self.announced}\x01"


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.downloads = s.path("downloads")
    os.makedirs(s.downloads)
    s.write_profile(nick="kelpyme", dcc_folder=s.downloads)
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def answer_question(s, kelpy, key, title="File offered"):
    """Gives the keyboard to the question (the Transfers window may be up beside it) and
    presses the key."""
    found = []

    def shown():
        found[:] = s.xdotool("search", "--onlyvisible", "--pid", str(kelpy.pid), "--name",
                             f"^{title}$", ok=False).split()
        return bool(found)

    s.wait_for(shown, "the question's window")
    s.xdotool("windowfocus", "--sync", found[-1])
    kelpy.key(key)


def cell_texts(s, kelpy):
    window = s.a11y.find(kelpy, "tree", "Transfers", showing=True)
    return s.a11y.names_in(window)


@case(essential=True)
def connect_and_join(s):
    s.kelpy = s.start_kelpy()
    s.connect_and_join(s.kelpy, CHANNEL, s.bob)


@case(essential=True)
def offered_file_is_asked_about_and_accepted_with_keys(s):
    kelpy = s.kelpy
    content = b"export PS1='owned'\n" * 500
    peer = FilePeer(content, len(content))
    s.bob.send("PRIVMSG kelpyme :" + peer.offer('"../../.bashrc"'))
    question = f'bob offers you the file "bashrc" ('
    found = []
    s.wait_for(lambda: found.extend(t for t in s.a11y.names_in(s.a11y.application(kelpy))
                                    if t.startswith(question)) or found,
               "the question about the offer")
    label = found[0]
    check(f"{len(content)} bytes" in label, f"the question names the size: {label!r}")
    s.settle(0.5)  # nothing is taken before the user answers
    check(not peer.acknowledged and not os.listdir(s.downloads),
          "nothing was received before the answer")
    s.screenshot("question")
    answer_question(s, kelpy, "alt+a")
    peer.thread.join(15)
    check(peer.error is None, f"the peer failed: {peer.error}")
    s.wait_for(lambda: "Done" in cell_texts(s, kelpy), "the Transfers window to show it done",
               evidence=lambda: repr(cell_texts(s, kelpy)))
    texts = cell_texts(s, kelpy)
    check("bashrc" in texts and "from bob" in texts, f"the row names file and sender: {texts}")
    s.screenshot("transfers-done")
    check_equal(sorted(os.listdir(s.downloads)), ["bashrc"], "the download folder")
    with open(os.path.join(s.downloads, "bashrc"), "rb") as saved:
        check(saved.read() == content, "the saved file holds what was sent")
    check(not os.path.exists(os.path.join(os.path.dirname(s.downloads), ".bashrc")),
          "nothing was written outside the download folder")


@case
def sender_that_sends_more_than_announced_is_stopped(s):
    kelpy = s.kelpy
    peer = FilePeer(b"x" * 5000, 1000)
    s.bob.send("PRIVMSG kelpyme :" + peer.offer("liar.bin"))
    s.wait_for(lambda: any(t.startswith('bob offers you the file "liar.bin"')
                           for t in s.a11y.names_in(s.a11y.application(kelpy))),
               "the question about the second offer")
    answer_question(s, kelpy, "Return")  # Accept is the default answer
    reason = "bob sent more than the 1000 bytes announced"
    s.wait_for(lambda: reason in cell_texts(s, kelpy), "the reason in the Transfers window",
               evidence=lambda: repr(cell_texts(s, kelpy)))
    check("Failed" in cell_texts(s, kelpy), "the transfer is shown failed")
    s.screenshot("transfers-lying-size")
    check_equal(os.path.getsize(os.path.join(s.downloads, "liar.bin")), 1000,
                "the bytes kept of a sender that lied")
    s.wait_for(lambda: any(reason in l for l in s.log_lines("bob") + s.log_lines(CHANNEL)
                           + s.log_lines("Status")),
               "the reason in the conversation",
               evidence=lambda: repr(s.log_lines(CHANNEL)[-3:]))


@case
def direct_chat_opens_its_own_tab(s):
    kelpy = s.kelpy
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(15)
    s.bob.send(f"PRIVMSG kelpyme :\x01DCC CHAT chat 2130706433 {listener.getsockname()[1]}\x01")
    s.wait_for(lambda: "bob offers you a direct chat." in
               s.a11y.names_in(s.a11y.application(kelpy)), "the question about the chat")
    answer_question(s, kelpy, "alt+a", "Direct chat offered")
    chat, _ = listener.accept()
    listener.close()
    chat.settimeout(10)
    chat.sendall(b"hello kelpy, just us\n")
    s.wait_for(lambda: "=bob" in s.a11y.tabs(kelpy)[0], "the chat's tab",
               evidence=lambda: repr(s.a11y.tabs(kelpy)))
    kelpy.focus()
    # The chat's tab is the last; its line arrived there.
    kelpy.key("ctrl+Next", "ctrl+Next", "ctrl+Next")
    s.wait_for(lambda: s.a11y.tabs(kelpy)[1] == "=bob", "the chat's tab to be current")
    s.wait_for(lambda: "<bob> hello kelpy, just us" in s.a11y.conversation_lines(kelpy),
               "bob's line in the chat's tab",
               evidence=lambda: repr(s.a11y.conversation_lines(kelpy)))
    mark = s.bob.mark()
    kelpy.type("only between us")
    kelpy.key("Return")
    received = b""
    while not received.endswith(b"\n"):
        received += chat.recv(1024)
    check_equal(received, b"only between us\n", "what the chat's peer received")
    s.settle(0.3)
    check(not any(b"only between us" in l for l in s.bob.stream.lines()[mark:]),
          "the chat line did not go through the server")
    s.screenshot("direct-chat")
    chat.close()
    s.wait_for(lambda: "bob closed the direct chat" in s.a11y.conversation_lines(kelpy),
               "the chat's end in its tab")
    kelpy.key("ctrl+Prior")


@case
def size_limit_set_in_the_options_refuses_a_bigger_offer(s):
    kelpy = s.kelpy
    kelpy.focus()
    kelpy.menu("alt+f", "Options", "o")
    s.a11y.find(kelpy, "dialog", "Settings", showing=True)
    kelpy.focus_dialog()
    x, y, w, h = s.a11y.extents(s.a11y.find(kelpy, "page tab", "Transfers", showing=True))
    kelpy.click(x + w // 2, y + h // 2)
    s.a11y.find(kelpy, "check box", "Passive offers (the other side listens)", showing=True)
    s.screenshot("options-transfers")
    kelpy.key("alt+l")
    kelpy.key("ctrl+a")
    kelpy.type("1")
    kelpy.key("Return")
    s.wait_for(lambda: not s.a11y.all(kelpy, "dialog", "Settings", showing=True),
               "the options dialog to close")
    check_equal(s.read_settings().get("dcc_maxsize"), "1", "the stored size limit")
    check("dcc_passive" not in s.read_settings(), "settings left alone are not written")
    s.bob.send("PRIVMSG kelpyme :\x01DCC SEND big.iso 2130706433 5000 2097152\x01")
    refusal = ("DCC offer of big.iso from bob refused: 2097152 bytes is over the size limit "
               "of 1048576 bytes")
    s.wait_for(lambda: any(l.endswith(refusal) for l in s.log_lines(CHANNEL)),
               "the refusal in the conversation", evidence=lambda: repr(s.log_lines(CHANNEL)[-3:]))
    check(not any(t.startswith('bob offers you the file "big.iso"')
                  for t in s.a11y.names_in(s.a11y.application(kelpy))),
          "no question for a refused offer")


if __name__ == "__main__":
    main("transfers", setup)
