#!/usr/bin/python3
"""A stand-in for the desktop's notification service on the session bus, for the desktop
tests: it writes each notification's title, body, actions, the id it replaces and its own id
to a file (tab-separated, one a line; a body's line breaks as "\\n") and half a second later
reports a click on it (the "default" action).

    notification_service.py LOG [--markup] [--no-click]

--markup: the service says it reads markup in the body ("body-markup"), as most do.
--no-click: nobody clicks; the program stays in the background."""

import argparse

from gi.repository import Gio, GLib

INTERFACE = """<node><interface name="org.freedesktop.Notifications">
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
<method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/>
<arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
<arg type="as" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
<arg type="u" direction="out"/></method>
<method name="CloseNotification"><arg type="u" direction="in"/></method>
<method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
<arg type="s" direction="out"/><arg type="s" direction="out"/></method>
<signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
<signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface></node>"""


def main(log, markup, clicks):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    shown = [0]
    capabilities = ["body", "actions"] + (["body-markup"] if markup else [])

    def call(conn, _sender, path, interface, method, params, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (capabilities,)))
        elif method == "Notify":
            _app, replaces, _icon, title, body, actions, _hints, _timeout = params.unpack()
            shown[0] += 1
            number = replaces or shown[0]
            with open(log, "a") as out:
                out.write(f"{title}\t{body.replace(chr(10), chr(92) + 'n')}\t{' '.join(actions)}"
                          f"\t{replaces}\t{number}\n")
            invocation.return_value(GLib.Variant("(u)", (number,)))

            def click():
                conn.emit_signal(None, path, interface, "ActionInvoked",
                                 GLib.Variant("(us)", (number, "default")))
                return False

            if clicks:
                GLib.timeout_add(500, click)
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("stand-in", "test", "1", "1.2")))
        else:
            invocation.return_value(None)

    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    bus.register_object("/org/freedesktop/Notifications", node.interfaces[0], call, None, None)
    Gio.bus_own_name_on_connection(bus, "org.freedesktop.Notifications",
                                   Gio.BusNameOwnerFlags.NONE, None, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    options = argparse.ArgumentParser()
    options.add_argument("log")
    options.add_argument("--markup", action="store_true")
    options.add_argument("--no-click", action="store_true")
    arguments = options.parse_args()
    main(arguments.log, arguments.markup, not arguments.no_click)
