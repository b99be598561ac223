#!/usr/bin/python3
"""The user's language and spelling. With LANGUAGE=de the menus and the options dialog speak
German, and on every page of the options each control lies whole inside the dialog (the
longer German texts fit). In English with the en_US dictionary, a misspelt word of the input
box offers its suggestions in the box's context menu (opened from the keyboard) and a chosen
one replaces it; "Add to dictionary" keeps a word in the user's word list."""

import os

from harness import case, check, check_equal, main

# Each page of the options, and a control that shows only with it.
OPTION_PAGES = [("Verbindung", "Hinzufügen"), ("Optionen", "Keine Rechtschreibprüfung"),
                ("Farben", "Standard"), ("Klänge", "Abspielen"), ("Info", "Zeitstempel"),
                ("Dateien", "Leeren"), ("Verlauf", "Verlauf in einer Datei speichern"),
                ("Übertragungen", "Passive Angebote (die Gegenseite wartet)")]


def setup(s):
    s.start_buses()
    s.start_ircd()
    s.write_profile(nick="kelpyme", spelllang="en_US")


def inside(box, outer):
    x, y, w, h = box
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def cut_controls(s, kelpy, dialog):
    """The shown controls of the dialog that do not lie whole inside it."""
    outer = s.a11y.extents(dialog)
    roles = {"check box", "label", "push button", "radio button", "combo box", "text",
             "spin button", "page tab"}
    cut = []
    for node in s.a11y._walk(dialog):
        if s.a11y.role(node) not in roles:
            continue
        if not s.a11y.has_state(node, s.a11y.pyatspi.STATE_SHOWING):
            continue
        box = s.a11y.extents(node)
        if not inside(box, outer):
            cut.append(f"{s.a11y.role(node)} {node.name!r} at {box}")
    return cut


@case(essential=True)
def german_menus(s):
    s.kelpy = s.start_kelpy(env={"LANGUAGE": "de"})
    s.kelpy.menu("alt+d", "Verbinden", "Escape")
    s.kelpy.key("Escape")
    s.a11y.find(s.kelpy, "menu item", "Befehle")
    s.a11y.find(s.kelpy, "menu item", "Hilfe")


@case
def german_options_fit(s):
    s.kelpy.focus()
    s.kelpy.menu("alt+d", "Einstellungen", "e")
    dialog = s.a11y.find(s.kelpy, "dialog", "Einstellungen", showing=True)
    s.kelpy.focus_dialog()
    problems = []
    for page, control in OPTION_PAGES:
        x, y, w, h = s.a11y.extents(s.a11y.find(s.kelpy, "page tab", page, showing=True))
        s.kelpy.click(x + w // 2, y + h // 2)
        s.a11y.find_any(s.kelpy, ["push button", "check box"], control, showing=True)
        s.settle(0.3)
        s.screenshot(f"options-de-{page}")
        problems += [f"{page}: {c}" for c in cut_controls(s, s.kelpy, dialog)]
    check(not problems, "controls cut off:\n" + "\n".join(problems))
    s.kelpy.key("Escape")
    s.kelpy.focus()
    s.kelpy.menu("alt+d", "Beenden", "b")
    s.kelpy.wait_exit()


@case(essential=True)
def suggestion_replaces_a_misspelt_word(s):
    s.kelpy = s.start_kelpy()
    s.kelpy.type("helo wrold")
    s.kelpy.wait_input("helo wrold")
    s.kelpy.key("Left", "Left")
    s.kelpy.key("Menu")
    s.settle(0.5)
    s.screenshot("suggestions")
    s.kelpy.key("Down", "Return")  # the first suggestion, "world"
    s.kelpy.wait_input("helo world")


@case
def added_word_is_kept(s):
    s.kelpy.key("Home", "Right")
    s.kelpy.key("Menu")
    s.settle(0.5)
    s.kelpy.key("a")  # Add to dictionary
    words = os.path.join(s.install_dir(), "spelling.txt")
    s.wait_for(lambda: os.path.exists(words) and open(words).read() == "helo\n",
               "the word in the user's list")
    # No longer misspelt: its menu has only the edit items, none of them under "a".
    s.kelpy.key("Menu")
    s.settle(0.5)
    s.kelpy.key("a")
    s.settle(0.5)
    s.kelpy.key("Escape")
    check_equal(open(words).read(), "helo\n", "the user's word list")
    check_equal(s.a11y.input_text(s.kelpy), "helo world", "the input box")


if __name__ == "__main__":
    main("language", setup)
