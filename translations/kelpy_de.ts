<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Kelpy</source>
        <translation>Über Kelpy</translation>
    </message>
    <message>
        <source>Kelpy help</source>
        <translation>Kelpy-Hilfe</translation>
    </message>
    <message>
        <source>Internet Relay Chat client for the Linux desktop</source>
        <translation>Internet-Relay-Chat-Programm für den Linux-Desktop</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>BlendPreview</name>
    <message>
        <source>Blend: %1%</source>
        <translation>Überblendung: %1%</translation>
    </message>
    <message>
        <source>Blend preview</source>
        <translation>Vorschau der Überblendung</translation>
    </message>
</context>
<context>
    <name>ChannelListModel</name>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
</context>
<context>
    <name>ChannelListWindow</name>
    <message>
        <source>Channel list - %1</source>
        <translation>Kanalliste - %1</translation>
    </message>
    <message>
        <source>Channel list</source>
        <translation>Kanalliste</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;Min. users:</source>
        <translation>&amp;Mind. Benutzer:</translation>
    </message>
    <message>
        <source>Min. users</source>
        <translation>Mind. Benutzer</translation>
    </message>
    <message>
        <source>&amp;Get list</source>
        <translation>Liste &amp;abrufen</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message numerus="yes">
        <source>Receiving: %n channels so far</source>
        <translation>
            <numerusform>Empfang läuft: bisher %n Kanal</numerusform>
            <numerusform>Empfang läuft: bisher %n Kanäle</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n Kanal</numerusform>
            <numerusform>%n Kanäle</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n shown</source>
        <translation>
            <numerusform>, %n angezeigt</numerusform>
            <numerusform>, %n angezeigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n more were not kept (at most %1)</source>
        <translation>
            <numerusform>; %n weiterer nicht behalten (höchstens %1)</numerusform>
            <numerusform>; %n weitere nicht behalten (höchstens %1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ColourPalette</name>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>More colors</source>
        <translation>Weitere Farben</translation>
    </message>
</context>
<context>
    <name>ColourPickerDialog</name>
    <message>
        <source>Old and new colour</source>
        <translation>Alte und neue Farbe</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Old:</source>
        <translation>Alt:</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>Neu:</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CompletionPopup</name>
    <message>
        <source>Completions of the word being typed</source>
        <translation>Ergänzungen des eingegebenen Wortes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Use this word</source>
        <translation>Dieses Wort verwenden</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>%1 verwenden</translation>
    </message>
</context>
<context>
    <name>ContextMenus</name>
    <message>
        <source>O&amp;n</source>
        <translation>&amp;Ein</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>&amp;Aus</translation>
    </message>
    <message>
        <source>S&amp;croll</source>
        <translation>&amp;Rollen</translation>
    </message>
    <message>
        <source>&amp;Notice</source>
        <translation>&amp;Notiz</translation>
    </message>
    <message>
        <source>&amp;Whois</source>
        <translation>&amp;Whois</translation>
    </message>
    <message>
        <source>&amp;Ping</source>
        <translation>&amp;Ping</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;Unignore</source>
        <translation>Nicht mehr i&amp;gnorieren</translation>
    </message>
    <message>
        <source>&amp;Away</source>
        <translation>&amp;Abwesend</translation>
    </message>
    <message>
        <source>&amp;Unaway</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Private</source>
        <translation>&amp;Privat</translation>
    </message>
    <message>
        <source>&amp;Secret</source>
        <translation>&amp;Geheim</translation>
    </message>
    <message>
        <source>&amp;Invite</source>
        <translation>&amp;Einladen</translation>
    </message>
    <message>
        <source>&amp;Topic</source>
        <translation>&amp;Thema</translation>
    </message>
    <message>
        <source>set. by &amp;Ops</source>
        <translation>nur &amp;Ops setzen</translation>
    </message>
    <message>
        <source>set. by &amp;all</source>
        <translation>&amp;alle setzen</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Zeigen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;No messages</source>
        <translation>&amp;Keine Nachrichten von außen</translation>
    </message>
    <message>
        <source>&amp;Moderated</source>
        <translation>&amp;Moderiert</translation>
    </message>
    <message>
        <source>&amp;User limit</source>
        <translation>&amp;Benutzergrenze</translation>
    </message>
    <message>
        <source>&amp;5</source>
        <translation>&amp;5</translation>
    </message>
    <message>
        <source>1&amp;0</source>
        <translation>1&amp;0</translation>
    </message>
    <message>
        <source>&amp;20</source>
        <translation>&amp;20</translation>
    </message>
    <message>
        <source>5&amp;0</source>
        <translation>5&amp;0</translation>
    </message>
    <message>
        <source>&amp;100</source>
        <translation>&amp;100</translation>
    </message>
    <message>
        <source>Channel &amp;key</source>
        <translation>&amp;Kanalschlüssel</translation>
    </message>
    <message>
        <source>&amp;Remove ban</source>
        <translation>Bann ent&amp;fernen</translation>
    </message>
    <message>
        <source>Re&amp;join</source>
        <translation>&amp;Wieder betreten</translation>
    </message>
    <message>
        <source>C&amp;lose tab</source>
        <translation>Reiter sch&amp;ließen</translation>
    </message>
    <message>
        <source>&amp;Query</source>
        <translation>&amp;Privatgespräch</translation>
    </message>
    <message>
        <source>&amp;Op</source>
        <translation>&amp;Op geben</translation>
    </message>
    <message>
        <source>&amp;Deop</source>
        <translation>Op &amp;nehmen</translation>
    </message>
    <message>
        <source>&amp;Voice</source>
        <translation>&amp;Voice geben</translation>
    </message>
    <message>
        <source>D&amp;evoice</source>
        <translation>Voice n&amp;ehmen</translation>
    </message>
    <message>
        <source>&amp;Kick</source>
        <translation>&amp;Kicken</translation>
    </message>
    <message>
        <source>Kick (&amp;Reason)</source>
        <translation>Kicken (&amp;Grund)</translation>
    </message>
    <message>
        <source>&amp;Ban</source>
        <translation>&amp;Bannen</translation>
    </message>
    <message>
        <source>B&amp;an, Kick</source>
        <translation>Bannen, Kic&amp;ken</translation>
    </message>
    <message>
        <source>Ban, Kick (Rea&amp;son)</source>
        <translation>Bannen, Kicken (Gr&amp;und)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>ConversationPanes</name>
    <message>
        <source>Conversation %1</source>
        <translation>Gespräch %1</translation>
    </message>
    <message>
        <source>Nicks in %1</source>
        <translation>Nicks in %1</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message numerus="yes">
        <source>(%n new lines)</source>
        <translation>
            <numerusform>(%n neue Zeile)</numerusform>
            <numerusform>(%n neue Zeilen)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
</context>
<context>
    <name>FieldSpellCheck</name>
    <message>
        <source>(No suggestions)</source>
        <translation>(Keine Vorschläge)</translation>
    </message>
    <message>
        <source>&amp;Add to dictionary</source>
        <translation>Zum Wörterbuch &amp;hinzufügen</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Find an older line (Enter)</source>
        <translation>Eine ältere Zeile suchen (Eingabe)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Find a newer line (Shift+Enter)</source>
        <translation>Eine neuere Zeile suchen (Umschalt+Eingabe)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the find bar (Escape)</source>
        <translation>Suchleiste schließen (Escape)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>HistorySearchDialog</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Verlauf durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Search all conversations:</source>
        <translation>Alle Gespräche &amp;durchsuchen:</translation>
    </message>
    <message>
        <source>Words and &quot;phrases&quot;; from:nick, in:#channel, network:name, after:2026-12-01, before:2026-12-31</source>
        <translation>Wörter und &quot;Wortgruppen&quot;; from:Nick, in:#Kanal, network:Name, after:2026-12-01, before:2026-12-31</translation>
    </message>
    <message>
        <source>Lines found</source>
        <translation>Gefundene Zeilen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Gespräch</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>The history is not stored, so it cannot be searched</source>
        <translation>Der Verlauf wird nicht gespeichert und kann daher nicht durchsucht werden</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft …</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>The %1 newest lines found</source>
        <translation>Die %1 neuesten gefundenen Zeilen</translation>
    </message>
    <message>
        <source>1 line found</source>
        <translation>1 Zeile gefunden</translation>
    </message>
    <message>
        <source>%1 lines found</source>
        <translation>%1 Zeilen gefunden</translation>
    </message>
    <message>
        <source> (older lines are still being indexed)</source>
        <translation> (ältere Zeilen werden noch indiziert)</translation>
    </message>
</context>
<context>
    <name>HueGridWidget</name>
    <message>
        <source>Hues</source>
        <translation>Farbtöne</translation>
    </message>
</context>
<context>
    <name>InputBoxWidget</name>
    <message>
        <source>A line to send, or a command starting with /</source>
        <translation>Eine Zeile zum Senden oder ein Befehl, der mit / beginnt</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connect &amp;to</source>
        <translation>Verbinden &amp;mit</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>F&amp;avorites</source>
        <translation>F&amp;avoriten</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Betreten</translation>
    </message>
    <message>
        <source>&amp;Part</source>
        <translation>&amp;Verlassen</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Names</source>
        <translation>&amp;Namen</translation>
    </message>
    <message>
        <source>&amp;Whois</source>
        <translation>&amp;Whois</translation>
    </message>
    <message>
        <source>Whow&amp;as</source>
        <translation>Whow&amp;as</translation>
    </message>
    <message>
        <source>Wh&amp;o</source>
        <translation>Wh&amp;o</translation>
    </message>
    <message>
        <source>New nic&amp;k</source>
        <translation>Neuer Nic&amp;k</translation>
    </message>
    <message>
        <source>&amp;Topic</source>
        <translation>&amp;Thema</translation>
    </message>
    <message>
        <source>&amp;Invite</source>
        <translation>&amp;Einladen</translation>
    </message>
    <message>
        <source>Ki&amp;ck</source>
        <translation>Ki&amp;cken</translation>
    </message>
    <message>
        <source>Notic&amp;e</source>
        <translation>N&amp;otiz</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>&amp;Commands</source>
        <translation>&amp;Befehle</translation>
    </message>
    <message>
        <source>Favorites list</source>
        <translation>Favoritenliste</translation>
    </message>
    <message>
        <source>Select sentence to remove:</source>
        <translation>Zu entfernenden Satz wählen:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>(no networks in the server list)</source>
        <translation>(keine Netzwerke in der Serverliste)</translation>
    </message>
    <message>
        <source>Network: %1</source>
        <translation>Netzwerk: %1</translation>
    </message>
    <message>
        <source>Lag: %1 s</source>
        <translation>Verzögerung: %1 s</translation>
    </message>
    <message>
        <source>Can&apos;t open help file :-(</source>
        <translation>Die Hilfedatei lässt sich nicht öffnen :-(</translation>
    </message>
    <message>
        <source>Kelpy Help</source>
        <translation>Kelpy-Hilfe</translation>
    </message>
    <message>
        <source>Open this link with the program your desktop uses for it?

%1</source>
        <translation>Diesen Link mit dem Programm öffnen, das Ihr Desktop dafür verwendet?

%1</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Link öffnen</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Verlauf durchsuchen</translation>
    </message>
    <message>
        <source>The line is on the network %1, which is not open in this window: connect to it to see the line in its conversation.</source>
        <translation>Die Zeile stammt aus dem Netzwerk %1, das in diesem Fenster nicht geöffnet ist: Verbinden Sie sich damit, um die Zeile in ihrem Gespräch zu sehen.</translation>
    </message>
    <message>
        <source>(unnamed)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>C&amp;hannel list</source>
        <translation>Kanall&amp;iste</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>Next &amp;active tab</source>
        <translation>Nächster &amp;aktiver Reiter</translation>
    </message>
    <message>
        <source>&amp;Mentions</source>
        <translation>&amp;Erwähnungen</translation>
    </message>
    <message>
        <source>Mute activit&amp;y</source>
        <translation>Aktivität &amp;stummschalten</translation>
    </message>
</context>
<context>
    <name>MentionsPane</name>
    <message>
        <source>Mentions</source>
        <translation>Erwähnungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Gespräch</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
</context>
<context>
    <name>NickListModel</name>
    <message>
        <source>Not logged in</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>Konto: %1</translation>
    </message>
    <message>
        <source>Away: %1</source>
        <translation>Abwesend: %1</translation>
    </message>
    <message>
        <source>away</source>
        <translation>abwesend</translation>
    </message>
    <message>
        <source>away: %1</source>
        <translation>abwesend: %1</translation>
    </message>
    <message>
        <source>not logged in</source>
        <translation>nicht angemeldet</translation>
    </message>
    <message>
        <source>account %1</source>
        <translation>Konto %1</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>Einladung</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Betreten</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Whois</source>
        <translation>Whois</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>Hlight</source>
        <translation>Hervorheb.</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Kick</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Info2</source>
        <translation>Info2</translation>
    </message>
    <message>
        <source>Text colors</source>
        <translation>Textfarben</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Voice color</source>
        <translation>Voice-Farbe</translation>
    </message>
    <message>
        <source>User color</source>
        <translation>Benutzerfarbe</translation>
    </message>
    <message>
        <source>Nick list colors</source>
        <translation>Farben der Nickliste</translation>
    </message>
    <message>
        <source>Input color</source>
        <translation>Eingabefarbe</translation>
    </message>
    <message>
        <source>Input colors</source>
        <translation>Eingabefarben</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Net&amp;work:</source>
        <translation>Netz&amp;werk:</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>&amp;Nick:</source>
        <translation>&amp;Nick:</translation>
    </message>
    <message>
        <source>&amp;Alternative nick:</source>
        <translation>&amp;Ausweich-Nick:</translation>
    </message>
    <message>
        <source>&amp;Full name:</source>
        <translation>&amp;Vollständiger Name:</translation>
    </message>
    <message>
        <source>&amp;E-mail:</source>
        <translation>&amp;E-Mail:</translation>
    </message>
    <message>
        <source>&amp;Idle minutes before away:</source>
        <translation>&amp;Untätige Minuten bis abwesend:</translation>
    </message>
    <message>
        <source>Away &amp;message:</source>
        <translation>Abwesenheits&amp;nachricht:</translation>
    </message>
    <message>
        <source>From the system language</source>
        <translation>Nach der Systemsprache</translation>
    </message>
    <message>
        <source>Spelling &amp;dictionary:</source>
        <translation>Recht&amp;schreibwörterbuch:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>&amp;Preset:</source>
        <translation>&amp;Vorlage:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Überblendung</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Sound events</source>
        <translation>Klangereignisse</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Klangdatei</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>&amp;Part message:</source>
        <translation>Nachricht beim &amp;Verlassen:</translation>
    </message>
    <message>
        <source>&amp;Quit message:</source>
        <translation>Nachricht beim &amp;Beenden:</translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation>%1 aktivieren</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf.</translation>
    </message>
    <message>
        <source>&amp;Dest. Path:</source>
        <translation>&amp;Zielordner:</translation>
    </message>
    <message>
        <source>Dest. Path</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>No. of whispers</source>
        <translation>Anzahl der Vorschläge</translation>
    </message>
    <message>
        <source>Flush</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Delete server</source>
        <translation>Server löschen</translation>
    </message>
    <message>
        <source>Enter a nickname:</source>
        <translation>Einen Nick eingeben:</translation>
    </message>
    <message>
        <source>Delete from list</source>
        <translation>Aus der Liste löschen</translation>
    </message>
    <message>
        <source>Erase current whispers?</source>
        <translation>Aktuelle Vorschläge löschen?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Restore previous whispers?</source>
        <translation>Vorherige Vorschläge wiederherstellen?</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Colour-blind safe</source>
        <translation>Für Farbenblinde geeignet</translation>
    </message>
    <message>
        <source>&amp;Nick colours:</source>
        <translation>&amp;Nickfarben:</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Ganze Wörter</translation>
    </message>
    <message>
        <source>My nick</source>
        <translation>Mein Nick</translation>
    </message>
    <message>
        <source>Highlight my nick</source>
        <translation>Meinen Nick hervorheben</translation>
    </message>
    <message>
        <source>Ignores:</source>
        <translation>Ignoriert:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>CTCP</source>
        <translation>CTCP</translation>
    </message>
    <message>
        <source>Invites</source>
        <translation>Einladungen</translation>
    </message>
    <message>
        <source>Joins/Parts</source>
        <translation>Betreten/Verlassen</translation>
    </message>
    <message>
        <source>&amp;Store the history in a file</source>
        <translation>Verlauf in einer Datei &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Lines kept in memory per tab:</source>
        <translation>&amp;Zeilen im Speicher je Reiter:</translation>
    </message>
    <message>
        <source>forever</source>
        <translation>für immer</translation>
    </message>
    <message>
        <source> days</source>
        <translation> Tage</translation>
    </message>
    <message>
        <source>&amp;Keep logged lines for:</source>
        <translation>Protokollierte Zeilen &amp;behalten:</translation>
    </message>
    <message>
        <source>Lines of the conversations logged on the Files page stay in the history across restarts; the others are deleted when their tab closes. Older lines are read back from the file as you scroll, and Ctrl+Shift+F searches them all. Storing on or off takes effect at the next start.</source>
        <translation>Zeilen der Gespräche, die auf der Seite „Dateien“ protokolliert werden, bleiben über Neustarts hinweg im Verlauf; die anderen werden gelöscht, wenn ihr Reiter geschlossen wird. Ältere Zeilen werden beim Blättern aus der Datei nachgeladen, und Strg+Umschalt+F durchsucht sie alle. Das Ein- oder Ausschalten des Speicherns wirkt ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>Enter a nickname or a nick!user@host mask:</source>
        <translation>Einen Nick oder eine Maske nick!user@host eingeben:</translation>
    </message>
    <message>
        <source>The mask %1 matches everyone. Ignore everyone?</source>
        <translation>Die Maske %1 trifft auf alle zu. Alle ignorieren?</translation>
    </message>
    <message>
        <source>Add to ignore list</source>
        <translation>Zur Ignorierliste hinzufügen</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Lines &amp;fetched from the server&apos;s history:</source>
        <translation>Vom Server-Verlauf &amp;geholte Zeilen:</translation>
    </message>
</context>
<context>
    <name>OptionsPages</name>
    <message>
        <source>Short Joins/Parts</source>
        <translation>Kurze Betreten/Verlassen-Zeilen</translation>
    </message>
    <message>
        <source>Show addresses</source>
        <translation>Adressen zeigen</translation>
    </message>
    <message>
        <source>Rejoin after kick</source>
        <translation>Nach Kick wieder betreten</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>Hide Ping?Pong!</source>
        <translation>Ping?Pong! verbergen</translation>
    </message>
    <message>
        <source>Skip MOTD</source>
        <translation>MOTD überspringen</translation>
    </message>
    <message>
        <source>Splash Screen at startup</source>
        <translation>Startbild beim Programmstart</translation>
    </message>
    <message>
        <source>Plain text (no colours or styles)</source>
        <translation>Reiner Text (keine Farben oder Stile)</translation>
    </message>
    <message>
        <source>No desktop notifications</source>
        <translation>Keine Desktop-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window closes</source>
        <translation>Beim Schließen des Fensters im Systemabschnitt weiterlaufen</translation>
    </message>
    <message>
        <source>Set away when the desktop is idle</source>
        <translation>Bei untätigem Desktop als abwesend markieren</translation>
    </message>
    <message>
        <source>No spell checking</source>
        <translation>Keine Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>Log channels</source>
        <translation>Kanäle protokollieren</translation>
    </message>
    <message>
        <source>Log priv</source>
        <translation>Privates protokollieren</translation>
    </message>
    <message>
        <source>Log status</source>
        <translation>Status protokollieren</translation>
    </message>
    <message>
        <source>Enable debugging mode</source>
        <translation>Fehlersuchmodus aktivieren</translation>
    </message>
    <message>
        <source>Enable whispers</source>
        <translation>Vorschläge aktivieren</translation>
    </message>
    <message>
        <source>Self-teaching</source>
        <translation>Selbstlernend</translation>
    </message>
    <message>
        <source>Backup on startup</source>
        <translation>Sicherung beim Start</translation>
    </message>
    <message>
        <source>Ignores</source>
        <translation>Ignorierte</translation>
    </message>
    <message>
        <source>Add to ignore list</source>
        <translation>Zur Ignorierliste hinzufügen</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Hervorhebungen</translation>
    </message>
    <message>
        <source>Add to highlight list</source>
        <translation>Zur Hervorhebungsliste hinzufügen</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>Add to notify list</source>
        <translation>Zur Benachrichtigungsliste hinzufügen</translation>
    </message>
    <message>
        <source>You must fill in network,<byte value="xd"/>
url and port fields!</source>
        <translation>Netzwerk, Adresse und Port<byte value="xd"/>
müssen ausgefüllt sein!</translation>
    </message>
    <message>
        <source>The certificate fingerprint must be 64 hexadecimal digits<byte value="xd"/>
(SHA-256), or empty.</source>
        <translation>Der Zertifikat-Fingerabdruck muss aus 64 Hexadezimalziffern<byte value="xd"/>
(SHA-256) bestehen oder leer sein.</translation>
    </message>
    <message>
        <source>A proxy needs its host and a port<byte value="xd"/>
from 1 to 65535.</source>
        <translation>Ein Proxy braucht seinen Host und einen Port<byte value="xd"/>
von 1 bis 65535.</translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RemovalDialog</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>ServerDialog</name>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>&amp;Netzwerk</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>&amp;Server</translation>
    </message>
    <message>
        <source>&amp;Port(s)</source>
        <translation>&amp;Port(s)</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>Pass&amp;wort</translation>
    </message>
    <message>
        <source>SASL &amp;account</source>
        <translation>SASL-&amp;Konto</translation>
    </message>
    <message>
        <source>SASL passwor&amp;d</source>
        <translation>SASL-Passwor&amp;t</translation>
    </message>
    <message>
        <source>Accepted &amp;certificate</source>
        <translation>Akzeptiertes &amp;Zertifikat</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint</source>
        <translation>SHA-256-Fingerabdruck</translation>
    </message>
    <message>
        <source>The SHA-256 fingerprint of a certificate you checked yourself; it is accepted for this server even though it does not verify.</source>
        <translation>Der SHA-256-Fingerabdruck eines Zertifikats, das Sie selbst geprüft haben; es wird für diesen Server akzeptiert, obwohl es sich nicht bestätigen lässt.</translation>
    </message>
    <message>
        <source>A&amp;llow SASL without TLS</source>
        <translation>SASL ohne TLS er&amp;lauben</translation>
    </message>
    <message>
        <source>Warning: on a port without TLS the SASL account and password cross the network unencrypted, readable by anyone on the way. Without this, SASL is used over TLS only.</source>
        <translation>Warnung: Auf einem Port ohne TLS gehen SASL-Konto und Passwort unverschlüsselt durchs Netz, für jeden unterwegs lesbar. Ohne diese Einstellung wird SASL nur über TLS verwendet.</translation>
    </message>
    <message>
        <source>For every server of this network (empty: as in the options):</source>
        <translation>Für jeden Server dieses Netzwerks (leer: wie in den Einstellungen):</translation>
    </message>
    <message>
        <source>N&amp;ick</source>
        <translation>N&amp;ick</translation>
    </message>
    <message>
        <source>Alternati&amp;ve nick</source>
        <translation>Ausweich-Nic&amp;k</translation>
    </message>
    <message>
        <source>Real na&amp;me</source>
        <translation>Echter Na&amp;me</translation>
    </message>
    <message>
        <source>Conn&amp;ect at start</source>
        <translation>Beim Start verbind&amp;en</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Reach this server through a proxy. The proxy looks up the server&apos;s name, so it never goes to the local name service; TLS still checks the server&apos;s own certificate. The system&apos;s proxy settings are not used.</source>
        <translation>Diesen Server über einen Proxy erreichen. Der Proxy löst den Namen des Servers auf, daher geht er nie an den lokalen Namensdienst; TLS prüft weiterhin das Zertifikat des Servers selbst. Die Proxy-Einstellungen des Systems werden nicht verwendet.</translation>
    </message>
    <message>
        <source>Pro&amp;xy</source>
        <translation>Pro&amp;xy</translation>
    </message>
    <message>
        <source>Proxy &amp;host</source>
        <translation>Proxy-&amp;Host</translation>
    </message>
    <message>
        <source>Proxy p&amp;ort</source>
        <translation>Proxy-P&amp;ort</translation>
    </message>
    <message>
        <source>Proxy &amp;user</source>
        <translation>Proxy-&amp;Benutzer</translation>
    </message>
    <message>
        <source>Proxy passwo&amp;rd</source>
        <translation>Proxy-Passwo&amp;rt</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message>
        <source>PEM file: certificate and key</source>
        <translation>PEM-Datei: Zertifikat und Schlüssel</translation>
    </message>
    <message>
        <source>A PEM file holding your client certificate and its unencrypted key. It is presented on TLS connections, and SASL EXTERNAL signs you in with it.</source>
        <translation>Eine PEM-Datei mit Ihrem Client-Zertifikat und seinem unverschlüsselten Schlüssel. Es wird bei TLS-Verbindungen vorgelegt, und SASL EXTERNAL meldet Sie damit an.</translation>
    </message>
    <message>
        <source>Client cer&amp;tificate</source>
        <translation>Client-Zer&amp;tifikat</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>PEM files (*.pem *.crt *.key);;All files (*)</source>
        <translation>PEM-Dateien (*.pem *.crt *.key);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The client certificate file cannot be read:
</source>
        <translation>Die Client-Zertifikatsdatei kann nicht gelesen werden:
</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Join</source>
        <translation>Betreten</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Privatgespräch</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>Einladung</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Hervorhebung</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Kick</translation>
    </message>
    <message>
        <source>Op</source>
        <translation>Op</translation>
    </message>
    <message>
        <source>Deop</source>
        <translation>Deop</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Devoice</source>
        <translation>Devoice</translation>
    </message>
</context>
<context>
    <name>ShadeRampWidget</name>
    <message>
        <source>Shades</source>
        <translation>Schattierungen</translation>
    </message>
</context>
<context>
    <name>SplashBox</name>
    <message>
        <source>Quillbury Kelpy version %1</source>
        <translation>Quillbury Kelpy Version %1</translation>
    </message>
    <message>
        <source>Click or press a key to continue</source>
        <translation>Klicken oder eine Taste drücken, um fortzufahren</translation>
    </message>
    <message>
        <source>Welcome to Kelpy</source>
        <translation>Willkommen bei Kelpy</translation>
    </message>
    <message>
        <source>Welcome to Kelpy, version %1</source>
        <translation>Willkommen bei Kelpy, Version %1</translation>
    </message>
</context>
<context>
    <name>SplitterAccessible</name>
    <message>
        <source>Nick list width</source>
        <translation>Breite der Nickliste</translation>
    </message>
</context>
<context>
    <name>TabStrip</name>
    <message>
        <source>Close tab</source>
        <translation>Reiter schließen</translation>
    </message>
</context>
<context>
    <name>TabStripAccessible</name>
    <message>
        <source>not joined</source>
        <translation>nicht betreten</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Reiter schließen</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Gespräche</translation>
    </message>
</context>
<context>
    <name>TextViewWidget</name>
    <message>
        <source>New lines below</source>
        <translation>Neue Zeilen unten</translation>
    </message>
    <message>
        <source>&amp;Copy link address</source>
        <translation>Link-Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>Unread lines start at: %1</source>
        <translation>Ungelesene Zeilen beginnen bei: %1</translation>
    </message>
    <message>
        <source>Loading history…</source>
        <translation>Verlauf wird geladen…</translation>
    </message>
</context>
<context>
    <name>TopicLine</name>
    <message>
        <source>Topic of %1</source>
        <translation>Thema von %1</translation>
    </message>
    <message>
        <source>New topic of %1</source>
        <translation>Neues Thema von %1</translation>
    </message>
    <message>
        <source>No topic</source>
        <translation>Kein Thema</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Abwesend</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Kelpy: messages for you (%1)</source>
        <translation>Kelpy: Nachrichten für Sie (%1)</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Start chatting</source>
        <translation>Loslegen</translation>
    </message>
    <message>
        <source>Choose the nick others will know you by and a server to connect to. Everything here can be changed later in File &gt; Options.</source>
        <translation>Wählen Sie den Nick, unter dem andere Sie kennen, und einen Server, mit dem Sie sich verbinden. Alles hier lässt sich später unter Datei &gt; Einstellungen ändern.</translation>
    </message>
    <message>
        <source>&amp;Nick:</source>
        <translation>&amp;Nick:</translation>
    </message>
    <message>
        <source>&amp;Real name:</source>
        <translation>&amp;Echter Name:</translation>
    </message>
    <message>
        <source>&amp;Add server...</source>
        <translation>Server &amp;hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Not now</source>
        <translation>Jetzt n&amp;icht</translation>
    </message>
    <message>
        <source>Type a nick, one word without spaces.</source>
        <translation>Geben Sie einen Nick ein: ein Wort ohne Leerzeichen.</translation>
    </message>
    <message>
        <source>Type a real name (any words will do).</source>
        <translation>Geben Sie einen echten Namen ein (beliebige Wörter genügen).</translation>
    </message>
    <message>
        <source>Choose a server, or add one.</source>
        <translation>Wählen Sie einen Server oder fügen Sie einen hinzu.</translation>
    </message>
</context>
</TS>
