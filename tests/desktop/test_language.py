#!/usr/bin/python3
"""The user's language and spelling. With LANGUAGE=de and with LANGUAGE=pl the menus, the
options dialog and the lines the program writes into conversations (a connect line, the own
join and another user's join) speak that language, and on every page of the options each
control lies whole inside the dialog (the longer texts fit). In English with the en_US
dictionary, a misspelt word of the input box offers its suggestions in the box's context menu
(opened from the keyboard) and a chosen one replaces it; "Add to dictionary" keeps a word in the
user's word list."""

import os

from harness import case, check, check_equal, main

CHANNEL = "#sprache"

# What each translation calls things: the File menu's key, its items (name, key), two other
# menus, each page of the options with a control that shows only with it, and the lines of a
# connect and of two joins (the own and another user's, whose nick is given) as they begin.
LANGUAGES = {
    "de": {
        "file": "alt+d",
        "connect": ("Verbinden", "v"),
        "options": ("Einstellungen", "e"),
        "exit": ("Beenden", "b"),
        "menus": ["Befehle", "Hilfe"],
        "options_title": "Einstellungen",
        "pages": [("Verbindung", "Hinzufügen"), ("Optionen", "Keine Rechtschreibprüfung"),
                  ("Farben", "Standard"), ("Klänge", "Abspielen"), ("Info", "Zeitstempel"),
                  ("Dateien", "Leeren"), ("Verlauf", "Verlauf in einer Datei speichern"),
                  ("Übertragungen", "Passive Angebote (die Gegenseite wartet)")],
        "connecting": "*** Verbinde mit ",
        "other": "ute",
        "own_join": f"*** Sie sprechen jetzt in {CHANNEL}",
        "other_join": f"*** ute hat {CHANNEL} betreten",
    },
    "pl": {
        "file": "alt+p",
        "connect": ("Połącz", "p"),
        "options": ("Opcje", "o"),
        "exit": ("Zakończ", "k"),
        "menus": ["Polecenia", "Pomoc"],
        "options_title": "Ustawienia",
        "pages": [("Połączenie", "Dodaj"), ("Opcje", "Bez sprawdzania pisowni"),
                  ("Kolory", "Domyślne"), ("Dźwięki", "Odtwórz"), ("Info", "Znaczniki czasu"),
                  ("Pliki", "Wyczyść"), ("Historia", "Zapisuj historię w pliku"),
                  ("Transfery", "Oferty pasywne (czeka druga strona)")],
        "connecting": "*** Łączenie z ",
        "other": "ala",
        "own_join": f"*** Rozmawiasz teraz na {CHANNEL}",
        "other_join": f"*** ala wchodzi na {CHANNEL}",
    },
}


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


def wait_lines(s, wanted, what):
    """Waits until the shown conversation has a line starting with each of wanted."""
    def shown():
        lines = s.a11y.conversation_lines(s.kelpy)
        return all(any(line.startswith(w) for line in lines) for w in wanted)

    s.wait_for(shown, what, evidence=lambda: "\n".join(s.a11y.conversation_lines(s.kelpy)))


def menus_speak(s, words, language):
    s.kelpy = s.start_kelpy(env={"LANGUAGE": language})
    s.kelpy.menu(words["file"], words["connect"][0], "Escape")
    s.kelpy.key("Escape")
    for name in words["menus"]:
        s.a11y.find(s.kelpy, "menu item", name)


def engine_lines_speak(s, words, language):
    s.kelpy.focus()
    earlier = len(s.proxy.connections)
    s.kelpy.menu(words["file"], *words["connect"])
    s.wait_for(lambda: len(s.proxy.connections) > earlier and s.proxy.signed_on(),
               "the server to welcome the program", 10, s.proxy.dump)
    wait_lines(s, [words["connecting"]], "the connect line in the status tab")
    s.kelpy.type(f"/join {CHANNEL}")
    s.kelpy.key("Return")
    wait_lines(s, [words["own_join"]], "the own join line")
    other = s.user(words["other"])
    other.join(CHANNEL)
    wait_lines(s, [words["own_join"], words["other_join"]], "another user's join line")
    s.screenshot(f"conversation-{language}")
    other.close()


def options_fit(s, words, language):
    s.kelpy.focus()
    s.kelpy.menu(words["file"], *words["options"])
    dialog = s.a11y.find(s.kelpy, "dialog", words["options_title"], showing=True)
    s.kelpy.focus_dialog()
    problems = []
    for page, control in words["pages"]:
        x, y, w, h = s.a11y.extents(s.a11y.find(s.kelpy, "page tab", page, showing=True))
        s.kelpy.click(x + w // 2, y + h // 2)
        s.a11y.find_any(s.kelpy, ["push button", "check box"], control, showing=True)
        s.settle(0.3)
        s.screenshot(f"options-{language}-{page}")
        problems += [f"{page}: {c}" for c in cut_controls(s, s.kelpy, dialog)]
    check(not problems, "controls cut off:\n" + "\n".join(problems))
    s.kelpy.key("Escape")
    s.kelpy.focus()
    s.kelpy.menu(words["file"], *words["exit"])
    s.kelpy.wait_exit()


# Each language's cases in order: its menus (without which the rest cannot run), the engine's
# lines, and the options dialog, which ends the program.
for _language, _words in LANGUAGES.items():
    for _step, _essential in ((menus_speak, True), (engine_lines_speak, False),
                              (options_fit, False)):
        def _run(s, step=_step, words=_words, language=_language):
            step(s, words, language)

        _run.__name__ = f"{_language}_{_step.__name__}"
        case(_run, essential=_essential)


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
