#!/usr/bin/python3
"""The tray icon and away while idle, with a stand-in tray (tray_watcher.py) on the session
bus: the program shows its icon there, a private message marks the icon while the window is
in the background, closing the window keeps the program in the tray, the icon's menu shows
the window and quits. Idle on the X server's clock (its screen saver extension), the program
marks itself away with its away text and comes back at the first input; a network the user
marked away by hand is left alone."""

import ctypes
import ctypes.util
import os
import sys

from gi.repository import Gio, GLib

from harness import case, check, check_equal, main

CHANNEL = "#tray"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def setup(s):
    s.start_buses()
    s.start_ircd()
    # Idle for three seconds counts as away; the tray keeps the program when it closes.
    s.write_profile(nick="kelpyme", idleaway=1, idletime=3, awaymsg="gone fishing",
                    traykeep=1)
    s.tray_log = s.path("tray.txt")
    watcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tray_watcher.py")
    s.start_child("tray", [sys.executable, watcher, s.tray_log])
    s.wait_for(lambda: "org.kde.StatusNotifierWatcher" in s.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"], ok=False),
        "the tray on the bus")
    s.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    s.bob = s.user("bob")
    s.bob.join(CHANNEL)


def call(s, path, interface, method, arguments, reply_type=None):
    return s.bus.call_sync(s.item, path, interface, method, arguments,
                           GLib.VariantType(reply_type) if reply_type else None,
                           Gio.DBusCallFlags.NONE, 5000, None).unpack()


def item_property(s, name):
    return call(s, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (ITEM, name)))[0]


def menu_items(s):
    """The icon's menu items by label: (id, properties)."""
    path = item_property(s, "Menu")
    call(s, path, MENU, "AboutToShow", GLib.Variant("(i)", (0,)))
    _revision, (_id, _props, children) = call(s, path, MENU, "GetLayout",
                                             GLib.Variant("(iias)", (0, -1, [])))
    return {props.get("label", ""): (number, props) for number, props, _ in children}


def pick(s, label):
    path = item_property(s, "Menu")
    number = menu_items(s)[label][0]
    call(s, path, MENU, "Event",
         GLib.Variant("(isvu)", (number, "clicked", GLib.Variant("s", ""), 0)))


def tool_tip(s):
    return item_property(s, "ToolTip")[2]


def window_shown(s, kelpy):
    ids = s.xdotool("search", "--onlyvisible", "--pid", str(kelpy.pid), ok=False).split()
    return kelpy.window in ids


def close_window(s, window):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(s.env["DISPLAY"].encode())
    check(display, "cannot open the X display")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def sent_away(s):
    """The AWAY lines the program sent (a typed command goes as typed: its word upper-cased)."""
    lines = [l.rstrip(b"\r\n").split(b" ", 1) for l in s.proxy.sent()]
    return [b" ".join([l[0].upper()] + l[1:]) for l in lines if l[0].upper() == b"AWAY"]


@case(essential=True)
def icon_in_the_tray(s):
    s.kelpy = s.start_kelpy()
    s.wait_for(lambda: os.path.exists(s.tray_log) and open(s.tray_log).read().strip(),
               "the program's icon to register with the tray")
    s.item = open(s.tray_log).read().split()[0]
    check_equal(tool_tip(s), "Kelpy", "the icon's tool tip")
    check_equal(sorted(l for l in menu_items(s) if l), ["Away", "Hide", "Quit"],
                "the icon's menu")
    s.connect_and_join(s.kelpy, CHANNEL, s.bob)


@case(essential=True)
def idle_marks_away_and_input_comes_back(s):
    # Nothing typed or moved from here on: three idle seconds, then the next look.
    s.wait_for(lambda: sent_away(s), "the idle program to mark itself away", 15, s.proxy.dump)
    check_equal(sent_away(s), [b"AWAY :gone fishing"], "what idle sent")
    s.wait_for(lambda: menu_items(s)["Away"][1].get("toggle-state") == 1,
               "the server's answer to check Away in the icon's menu", 10)
    s.kelpy.move_pointer(200, 200)
    s.kelpy.move_pointer(210, 220)
    s.wait_for(lambda: len(sent_away(s)) == 2, "the program to come back", 10, s.proxy.dump)
    check_equal(sent_away(s)[-1], b"AWAY", "coming back")


@case
def away_by_hand_is_left_alone(s):
    s.kelpy.focus()
    s.kelpy.type("/away lunch")
    s.kelpy.key("Return")
    s.wait_for(lambda: sent_away(s)[-1:] == [b"AWAY :lunch"], "the typed away", 10,
               s.proxy.dump)
    s.settle(8)  # idle well past the limit
    check_equal(sent_away(s)[-1:], [b"AWAY :lunch"], "nothing sent while idle")
    s.kelpy.type("/away")
    s.kelpy.key("Return")
    s.wait_for(lambda: sent_away(s)[-1:] == [b"AWAY"], "the typed return", 10, s.proxy.dump)


@case(essential=True)
def closing_keeps_it_in_the_tray(s):
    close_window(s, s.kelpy.window)
    s.wait_for(lambda: not window_shown(s, s.kelpy), "the window to hide")
    s.settle(1)
    check(s.kelpy.running(), "the program ended instead of staying in the tray")
    check("Show" in menu_items(s), "the icon's menu offers Show")
    s.screenshot("in-the-tray")


@case
def a_private_message_marks_the_icon(s):
    s.bob.send("PRIVMSG kelpyme :are you there?")
    s.wait_for(lambda: tool_tip(s) == "Kelpy: messages for you (1)", "the icon's tool tip",
               evidence=lambda: repr(tool_tip(s)))
    pick(s, "Show")
    s.wait_for(lambda: window_shown(s, s.kelpy), "the window to show again")
    s.kelpy.focus()
    s.wait_for(lambda: tool_tip(s) == "Kelpy", "the mark to go with the window in front",
               evidence=lambda: repr(tool_tip(s)))


@case
def quit_from_the_tray(s):
    pick(s, "Quit")
    check_equal(s.kelpy.wait_exit(), 0, "the program's exit code")


if __name__ == "__main__":
    main("tray", setup)
