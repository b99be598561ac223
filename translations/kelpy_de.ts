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
    <name>Batch</name>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n weiterer</numerusform>
            <numerusform>%n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netsplit: %n left: %1</source>
        <translation>
            <numerusform>*** Netsplit: %n hat das Netz verlassen: %1</numerusform>
            <numerusform>*** Netsplit: %n haben das Netz verlassen: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netjoin: %n joined: %1</source>
        <translation>
            <numerusform>*** Netjoin: %n ist zurück: %1</numerusform>
            <numerusform>*** Netjoin: %n sind zurück: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netsplit (%1): %n left: %2</source>
        <translation>
            <numerusform>*** Netsplit (%1): %n hat das Netz verlassen: %2</numerusform>
            <numerusform>*** Netsplit (%1): %n haben das Netz verlassen: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netjoin (%1): %n joined: %2</source>
        <translation>
            <numerusform>*** Netjoin (%1): %n ist zurück: %2</numerusform>
            <numerusform>*** Netjoin (%1): %n sind zurück: %2</numerusform>
        </translation>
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
    <name>Capabilities</name>
    <message>
        <source>*** The server does not offer SASL</source>
        <translation>*** Der Server bietet kein SASL an</translation>
    </message>
    <message>
        <source>*** The server refused the capabilities %1</source>
        <translation>*** Der Server hat die Fähigkeiten %1 abgelehnt</translation>
    </message>
    <message>
        <source>*** The server withdrew SASL during the sign-in</source>
        <translation>*** Der Server hat SASL während der Anmeldung zurückgezogen</translation>
    </message>
    <message>
        <source>*** The server did not finish capability negotiation in time</source>
        <translation>*** Der Server hat die Aushandlung der Fähigkeiten nicht rechtzeitig beendet</translation>
    </message>
</context>
<context>
    <name>CertificateTrust</name>
    <message>
        <source>*** Certificate of %1 (%2) accepted by its fingerprint</source>
        <translation>*** Zertifikat von %1 (%2) anhand seines Fingerabdrucks akzeptiert</translation>
    </message>
    <message>
        <source>*** Certificate of %1 not trusted (%2)</source>
        <translation>*** Dem Zertifikat von %1 wird nicht vertraut (%2)</translation>
    </message>
    <message>
        <source>*** SHA-256 fingerprint: %1</source>
        <translation>*** SHA-256-Fingerabdruck: %1</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted (%2).

SHA-256 fingerprint:
%3

Accept it for this server from now on?</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut (%2).

SHA-256-Fingerabdruck:
%3

Es ab jetzt für diesen Server akzeptieren?</translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>Zertifikat nicht vertrauenswürdig</translation>
    </message>
    <message>
        <source>*** Certificate of %1 accepted by its fingerprint</source>
        <translation>*** Zertifikat von %1 anhand seines Fingerabdrucks akzeptiert</translation>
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
    <name>ColourSchemes</name>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Readable light</source>
        <translation>Gut lesbar, hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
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
    <name>Connection</name>
    <message>
        <source>*** Connection given up: the certificate was refused; no reconnect until you connect again</source>
        <translation>*** Verbindung aufgegeben: das Zertifikat wurde abgelehnt; kein neuer Versuch, bis Sie wieder verbinden</translation>
    </message>
    <message>
        <source>*** The server stopped reading; connection dropped</source>
        <translation>*** Der Server liest nicht mehr; Verbindung getrennt</translation>
    </message>
    <message>
        <source>*** Connection timed out</source>
        <translation>*** Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>*** Reconnecting in %1 s</source>
        <translation>*** Neuer Verbindungsversuch in %1 s</translation>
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
    <name>Dcc</name>
    <message>
        <source>Send a file to %1</source>
        <translation>Eine Datei an %1 senden</translation>
    </message>
    <message>
        <source>cannot connect to %1 port %2 (%3)</source>
        <translation>keine Verbindung zu %1 Port %2 möglich (%3)</translation>
    </message>
    <message>
        <source>no own address to offer; set one in Options &gt; Transfers</source>
        <translation>keine eigene Adresse zum Anbieten; legen Sie eine unter Einstellungen &gt; Übertragungen fest</translation>
    </message>
    <message>
        <source>cannot listen for %1 (%2)</source>
        <translation>kann nicht auf %1 warten (%2)</translation>
    </message>
    <message>
        <source>cannot connect to %1 (%2)</source>
        <translation>keine Verbindung zu %1 möglich (%2)</translation>
    </message>
    <message>
        <source>Direct chat with %1 open</source>
        <translation>Direkter Chat mit %1 geöffnet</translation>
    </message>
    <message>
        <source>%1 closed the direct chat</source>
        <translation>%1 hat den direkten Chat beendet</translation>
    </message>
    <message>
        <source>the direct chat with %1 failed (%2)</source>
        <translation>der direkte Chat mit %1 ist fehlgeschlagen (%2)</translation>
    </message>
    <message>
        <source>%1 did not connect within %2 seconds</source>
        <translation>%1 hat sich nicht innerhalb von %2 Sekunden verbunden</translation>
    </message>
    <message>
        <source>the address %1 is not an address</source>
        <translation>die Adresse %1 ist keine Adresse</translation>
    </message>
    <message>
        <source>the port %1 is not a port</source>
        <translation>der Port %1 ist kein Port</translation>
    </message>
    <message>
        <source>the port 0 is not a port</source>
        <translation>der Port 0 ist kein Port</translation>
    </message>
    <message>
        <source>the offer is incomplete</source>
        <translation>das Angebot ist unvollständig</translation>
    </message>
    <message>
        <source>the size %1 is not a size</source>
        <translation>die Größe %1 ist keine Größe</translation>
    </message>
    <message>
        <source>the request is incomplete</source>
        <translation>die Anfrage ist unvollständig</translation>
    </message>
    <message>
        <source>the position %1 is not a position</source>
        <translation>die Position %1 ist keine Position</translation>
    </message>
    <message>
        <source>the file name has no closing quote</source>
        <translation>dem Dateinamen fehlt das schließende Anführungszeichen</translation>
    </message>
    <message>
        <source>the request is empty</source>
        <translation>die Anfrage ist leer</translation>
    </message>
    <message>
        <source>DCC %1 is not supported</source>
        <translation>DCC %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Offered</source>
        <translation>Angeboten</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindet</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Überträgt</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Offered by %1</source>
        <translation>Angeboten von %1</translation>
    </message>
    <message>
        <source>Asked %1 to go on from byte %2</source>
        <translation>%1 gebeten, ab Byte %2 fortzusetzen</translation>
    </message>
    <message>
        <source>%1 wants to go on from byte %2, not %3</source>
        <translation>%1 will ab Byte %2 fortsetzen, nicht ab %3</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Offered to %1, waiting for an answer</source>
        <translation>%1 angeboten, warte auf Antwort</translation>
    </message>
    <message>
        <source>Going on from byte %1</source>
        <translation>Fortsetzung ab Byte %1</translation>
    </message>
    <message>
        <source>Waiting for %1 to connect to port %2</source>
        <translation>Warte, bis %1 sich mit Port %2 verbindet</translation>
    </message>
    <message>
        <source>Connecting to %1 port %2</source>
        <translation>Verbinde mit %1 Port %2</translation>
    </message>
    <message>
        <source>the connection to %1 failed (%2)</source>
        <translation>die Verbindung zu %1 ist fehlgeschlagen (%2)</translation>
    </message>
    <message>
        <source>%1 closed the connection after %2 of %3 bytes</source>
        <translation>%1 hat die Verbindung nach %2 von %3 Bytes beendet</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>%1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>%1 sent more than the %2 bytes announced</source>
        <translation>%1 hat mehr als die angekündigten %2 Bytes gesendet</translation>
    </message>
    <message>
        <source>Received %1 bytes into %2</source>
        <translation>%1 Bytes empfangen in %2</translation>
    </message>
    <message>
        <source>Sent %1 bytes to %2</source>
        <translation>%1 Bytes an %2 gesendet</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>stalled: nothing from %1 for %2 seconds</source>
        <translation>hängt: seit %2 Sekunden nichts von %1</translation>
    </message>
    <message>
        <source>the download folder %1 cannot be opened (%2)</source>
        <translation>der Download-Ordner %1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be created (%2)</source>
        <translation>%1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>no free name for %1 in %2</source>
        <translation>kein freier Name für %1 in %2</translation>
    </message>
    <message>
        <source>%1 cannot be resumed</source>
        <translation>%1 kann nicht fortgesetzt werden</translation>
    </message>
    <message>
        <source>DCC request from %1 refused: %2</source>
        <translation>DCC-Anfrage von %1 abgewiesen: %2</translation>
    </message>
    <message>
        <source>it names this computer (%1), but %2 is not on it</source>
        <translation>sie nennt diesen Computer (%1), aber %2 ist nicht darauf</translation>
    </message>
    <message>
        <source>DCC answer from %1 refused: %2</source>
        <translation>DCC-Antwort von %1 abgewiesen: %2</translation>
    </message>
    <message>
        <source>%1 bytes is over the size limit of %2 bytes</source>
        <translation>%1 Bytes liegen über der Größengrenze von %2 Bytes</translation>
    </message>
    <message>
        <source>too many offers are waiting for an answer</source>
        <translation>zu viele Angebote warten auf eine Antwort</translation>
    </message>
    <message>
        <source>DCC offer of %1 from %2 refused: %3</source>
        <translation>DCC-Angebot von %1 durch %2 abgewiesen: %3</translation>
    </message>
    <message>
        <source>%1 offers the file %2 (%3 bytes)</source>
        <translation>%1 bietet die Datei %2 an (%3 Bytes)</translation>
    </message>
    <message>
        <source>DCC chat from %1 refused: %2</source>
        <translation>DCC-Chat von %1 abgewiesen: %2</translation>
    </message>
    <message>
        <source>%1 offers a direct chat</source>
        <translation>%1 bietet einen direkten Chat an</translation>
    </message>
    <message>
        <source>DCC resume from %1 refused: no such offer</source>
        <translation>DCC-Fortsetzung von %1 abgewiesen: kein solches Angebot</translation>
    </message>
    <message>
        <source>Offered %1 (%2 bytes) to %3</source>
        <translation>%1 (%2 Bytes) an %3 angeboten</translation>
    </message>
    <message>
        <source>Offered a direct chat to %1, waiting for an answer</source>
        <translation>Direkten Chat an %1 angeboten, warte auf Antwort</translation>
    </message>
    <message>
        <source>No file offered by %1 is waiting</source>
        <translation>Keine von %1 angebotene Datei wartet</translation>
    </message>
    <message>
        <source>DCC receive of %1 from %2</source>
        <translation>DCC-Empfang von %1 von %2</translation>
    </message>
    <message>
        <source>DCC send of %1 to %2</source>
        <translation>DCC-Versand von %1 an %2</translation>
    </message>
    <message>
        <source> done: </source>
        <translation> fertig: </translation>
    </message>
    <message>
        <source> stopped: </source>
        <translation> angehalten: </translation>
    </message>
    <message>
        <source>*** The direct chat with %1 is not open</source>
        <translation>*** Der direkte Chat mit %1 ist nicht offen</translation>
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
    <name>Dictionary</name>
    <message>
        <source>*** The dictionary file was damaged; it is kept as %1 and a new dictionary was started</source>
        <translation>*** Die Wörterbuchdatei war beschädigt; sie wird als %1 aufbewahrt und ein neues Wörterbuch wurde begonnen</translation>
    </message>
</context>
<context>
    <name>EarlierLines</name>
    <message>
        <source>*** From the log of %1:</source>
        <translation>*** Aus dem Protokoll vom %1:</translation>
    </message>
    <message>
        <source>*** End of the lines from the log</source>
        <translation>*** Ende der Zeilen aus dem Protokoll</translation>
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
    <name>HistoryDatabase</name>
    <message>
        <source>no database</source>
        <translation>keine Datenbank</translation>
    </message>
    <message>
        <source>written by a later version</source>
        <translation>von einer neueren Version geschrieben</translation>
    </message>
    <message>
        <source>not a history file</source>
        <translation>keine Verlaufsdatei</translation>
    </message>
    <message>
        <source>The history is not stored</source>
        <translation>Der Verlauf wird nicht gespeichert</translation>
    </message>
    <message>
        <source>*** The history cannot be stored in %1 (%2): lines are kept in memory only</source>
        <translation>*** Der Verlauf kann nicht in %1 gespeichert werden (%2): Zeilen bleiben nur im Speicher</translation>
    </message>
    <message>
        <source>*** The history file %1 could not be used and a new one could not be made (%2): lines are kept in memory only</source>
        <translation>*** Die Verlaufsdatei %1 war nicht verwendbar, und eine neue ließ sich nicht anlegen (%2): Zeilen bleiben nur im Speicher</translation>
    </message>
    <message>
        <source>*** The history file %1 could not be read (%2); it was kept as %3 and a new one started</source>
        <translation>*** Die Verlaufsdatei %1 war nicht lesbar (%2); sie wurde als %3 aufbewahrt und eine neue begonnen</translation>
    </message>
    <message>
        <source>no history file</source>
        <translation>keine Verlaufsdatei</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
</context>
<context>
    <name>HistoryQuery</name>
    <message>
        <source>&quot;%1&quot; is not a date: dates are written like 2026-12-15</source>
        <translation>„%1“ ist kein Datum: Daten schreibt man wie 2026-12-15</translation>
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
    <name>HistoryStore</name>
    <message>
        <source>The history is not stored, so it cannot be searched</source>
        <translation>Der Verlauf wird nicht gespeichert und kann daher nicht durchsucht werden</translation>
    </message>
    <message>
        <source>*** Lines are no longer stored in the history file %1 (%2); they are kept in memory</source>
        <translation>*** Zeilen werden nicht mehr in der Verlaufsdatei %1 gespeichert (%2); sie bleiben im Speicher</translation>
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
    <name>IgnoreCommands</name>
    <message>
        <source>*** The ignore list is empty</source>
        <translation>*** Die Ignorierliste ist leer</translation>
    </message>
    <message>
        <source>*** Ignore list:</source>
        <translation>*** Ignorierliste:</translation>
    </message>
    <message>
        <source>*** Unknown ignore type &quot;%1&quot;: use messages, notices, ctcp, invites, joins or all</source>
        <translation>*** Unbekannte Art „%1“: verwenden Sie messages, notices, ctcp, invites, joins oder all</translation>
    </message>
    <message>
        <source>The mask %1 matches everyone. Ignore everyone?</source>
        <translation>Die Maske %1 passt auf alle. Alle ignorieren?</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>*** Nothing added to the ignore list</source>
        <translation>*** Nichts zur Ignorierliste hinzugefügt</translation>
    </message>
    <message>
        <source>*** The ignore list is full: %1 was not added</source>
        <translation>*** Die Ignorierliste ist voll: %1 wurde nicht hinzugefügt</translation>
    </message>
    <message>
        <source>*** Ignoring %1 (%2)</source>
        <translation>*** %1 wird ignoriert (%2)</translation>
    </message>
    <message>
        <source>*** Removed %1 from ignore list</source>
        <translation>*** %1 von der Ignorierliste entfernt</translation>
    </message>
    <message>
        <source>*** %1 is not on the ignore list</source>
        <translation>*** %1 steht nicht auf der Ignorierliste</translation>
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
    <name>InputLine</name>
    <message>
        <source>*** You&apos;re not on a channel</source>
        <translation>*** Sie sind in keinem Kanal</translation>
    </message>
    <message>
        <source>*** Not connected to server</source>
        <translation>*** Nicht mit einem Server verbunden</translation>
    </message>
    <message>
        <source>* %1: not connected to server</source>
        <translation>* %1: nicht mit einem Server verbunden</translation>
    </message>
    <message>
        <source>* %1: insufficient parameters</source>
        <translation>* %1: zu wenige Parameter</translation>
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
    <message>
        <source>&amp;Transfers</source>
        <translation>Ü&amp;bertragungen</translation>
    </message>
</context>
<context>
    <name>Membership</name>
    <message>
        <source>*** Now talking in %1</source>
        <translation>*** Sie sprechen jetzt in %1</translation>
    </message>
    <message>
        <source>*** Joins: %1</source>
        <translation>*** Betritt: %1</translation>
    </message>
    <message>
        <source>*** %1 has joined %2</source>
        <translation>*** %1 hat %2 betreten</translation>
    </message>
    <message>
        <source>*** Parts: %1</source>
        <translation>*** Verlässt: %1</translation>
    </message>
    <message>
        <source>*** %1 has left %2</source>
        <translation>*** %1 hat %2 verlassen</translation>
    </message>
    <message>
        <source>Your nick is now %1</source>
        <translation>Ihr Nick ist jetzt %1</translation>
    </message>
    <message>
        <source>%1 is now known as %2</source>
        <translation>%1 heißt jetzt %2</translation>
    </message>
    <message>
        <source>*** %1 Quit (%2)</source>
        <translation>*** %1 hat das IRC verlassen (%2)</translation>
    </message>
    <message>
        <source>You were kicked from %1 by %2</source>
        <translation>Sie wurden von %2 aus %1 gekickt</translation>
    </message>
    <message>
        <source>You were kicked from %1 by %2 (%3)</source>
        <translation>Sie wurden von %2 aus %1 gekickt (%3)</translation>
    </message>
    <message>
        <source>%1 was kicked by %2</source>
        <translation>%1 wurde von %2 gekickt</translation>
    </message>
    <message>
        <source>%1 was kicked by %2 (%3)</source>
        <translation>%1 wurde von %2 gekickt (%3)</translation>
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
    <name>MenuCommands</name>
    <message>
        <source>Nickname already in use</source>
        <translation>Nick bereits vergeben</translation>
    </message>
    <message>
        <source>Enter a new nick:</source>
        <translation>Neuen Nick eingeben:</translation>
    </message>
    <message>
        <source>Add to ignore list</source>
        <translation>Zur Ignorierliste hinzufügen</translation>
    </message>
    <message>
        <source>Enter a nickname:</source>
        <translation>Nick eingeben:</translation>
    </message>
    <message>
        <source>Add to highlight list</source>
        <translation>Zur Hervorhebungsliste hinzufügen</translation>
    </message>
    <message>
        <source>Add to notify list</source>
        <translation>Zur Benachrichtigungsliste hinzufügen</translation>
    </message>
    <message>
        <source>Join channel</source>
        <translation>Kanal betreten</translation>
    </message>
    <message>
        <source>Enter channel to join:</source>
        <translation>Kanal zum Betreten eingeben:</translation>
    </message>
    <message>
        <source>Part channel</source>
        <translation>Kanal verlassen</translation>
    </message>
    <message>
        <source>Enter channel to part:</source>
        <translation>Kanal zum Verlassen eingeben:</translation>
    </message>
    <message>
        <source>List channels</source>
        <translation>Kanäle auflisten</translation>
    </message>
    <message>
        <source>Enter channel(s) comma&apos;s separated:</source>
        <translation>Kanal oder Kanäle eingeben, durch Kommas getrennt:</translation>
    </message>
    <message>
        <source>List nicknames on channels</source>
        <translation>Nicks in Kanälen auflisten</translation>
    </message>
    <message>
        <source>Whois input</source>
        <translation>Whois-Abfrage</translation>
    </message>
    <message>
        <source>Enter nickname:</source>
        <translation>Nick eingeben:</translation>
    </message>
    <message>
        <source>Whowas input</source>
        <translation>Whowas-Abfrage</translation>
    </message>
    <message>
        <source>Who input</source>
        <translation>Who-Abfrage</translation>
    </message>
    <message>
        <source>Enter nick or channel:</source>
        <translation>Nick oder Kanal eingeben:</translation>
    </message>
    <message>
        <source>Change nick</source>
        <translation>Nick ändern</translation>
    </message>
    <message>
        <source>Quit IRC</source>
        <translation>IRC verlassen</translation>
    </message>
    <message>
        <source>Enter a quit message:</source>
        <translation>Abschiedsnachricht eingeben:</translation>
    </message>
    <message>
        <source>New favorite sentence</source>
        <translation>Neuer Lieblingssatz</translation>
    </message>
    <message>
        <source>Enter a sentence:</source>
        <translation>Satz eingeben:</translation>
    </message>
    <message>
        <source>Kick reason</source>
        <translation>Grund für den Kick</translation>
    </message>
    <message>
        <source>Enter reason:</source>
        <translation>Grund eingeben:</translation>
    </message>
    <message>
        <source>Ban/kick reason</source>
        <translation>Grund für Bann und Kick</translation>
    </message>
    <message>
        <source>Notice input</source>
        <translation>Notiz senden</translation>
    </message>
    <message>
        <source>Enter message:</source>
        <translation>Nachricht eingeben:</translation>
    </message>
    <message>
        <source>Change topic to...</source>
        <translation>Thema ändern in...</translation>
    </message>
    <message>
        <source>Enter a new topic:</source>
        <translation>Neues Thema eingeben:</translation>
    </message>
    <message>
        <source>Channel key</source>
        <translation>Kanalschlüssel</translation>
    </message>
    <message>
        <source>Enter channel key:</source>
        <translation>Kanalschlüssel eingeben:</translation>
    </message>
    <message>
        <source>Away information</source>
        <translation>Abwesenheitsnachricht</translation>
    </message>
    <message>
        <source>Enter text:</source>
        <translation>Text eingeben:</translation>
    </message>
    <message>
        <source>Topic input</source>
        <translation>Thema setzen</translation>
    </message>
    <message>
        <source>Enter channel:</source>
        <translation>Kanal eingeben:</translation>
    </message>
    <message>
        <source>Enter new topic:</source>
        <translation>Neues Thema eingeben:</translation>
    </message>
    <message>
        <source>Invite input</source>
        <translation>Einladung</translation>
    </message>
    <message>
        <source>Kick input</source>
        <translation>Kicken</translation>
    </message>
    <message>
        <source>*** Added %1 to ignore list</source>
        <translation>*** %1 zur Ignorierliste hinzugefügt</translation>
    </message>
    <message>
        <source>*** Removed %1 from ignore list</source>
        <translation>*** %1 von der Ignorierliste entfernt</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>[%1 %2 reply]: %3</source>
        <translation>[%1 %2-Antwort]: %3</translation>
    </message>
    <message>
        <source>[%1 PING reply]: %2 ms</source>
        <translation>[%1 PING-Antwort]: %2 ms</translation>
    </message>
</context>
<context>
    <name>Modes</name>
    <message>
        <source>*** %1 sets mode: %2</source>
        <translation>*** %1 setzt Modus: %2</translation>
    </message>
    <message>
        <source>%1 changes topic to &apos;%2&apos;</source>
        <translation>%1 ändert das Thema in &apos;%2&apos;</translation>
    </message>
    <message>
        <source>*** %1 invited %2 to %3</source>
        <translation>*** %1 hat %2 nach %3 eingeladen</translation>
    </message>
    <message>
        <source>%1 (%2) invites you to join %3</source>
        <translation>%1 (%2) lädt Sie nach %3 ein</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message numerus="yes">
        <source>*** The notify list has %n nicks; the server watches the first %1 of them</source>
        <translation>
            <numerusform>*** Die Benachrichtigungsliste hat %n Nick; der Server beobachtet die ersten %1 davon</numerusform>
            <numerusform>*** Die Benachrichtigungsliste hat %n Nicks; der Server beobachtet die ersten %1 davon</numerusform>
        </translation>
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
    <name>NotifyList</name>
    <message>
        <source>*** %1 is on IRC</source>
        <translation>*** %1 ist im IRC</translation>
    </message>
    <message>
        <source>*** %1 has left IRC</source>
        <translation>*** %1 hat das IRC verlassen</translation>
    </message>
</context>
<context>
    <name>Numerics</name>
    <message>
        <source>*** The ban list of %1 has more than %2 entries; only the first %2 are offered for removal</source>
        <translation>*** Die Bannliste von %1 hat mehr als %2 Einträge; nur die ersten %2 werden zum Entfernen angeboten</translation>
    </message>
    <message>
        <source>%1 banlist</source>
        <translation>Bannliste von %1</translation>
    </message>
    <message>
        <source>Select ban to remove:</source>
        <translation>Zu entfernenden Bann wählen:</translation>
    </message>
    <message>
        <source>%1 is away: %2</source>
        <translation>%1 ist abwesend: %2</translation>
    </message>
    <message>
        <source>Topic is &apos;%1&apos;</source>
        <translation>Das Thema ist &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Set by %1</source>
        <translation>Gesetzt von %1</translation>
    </message>
    <message>
        <source>Set by %1 on %2</source>
        <translation>Gesetzt von %1 am %2</translation>
    </message>
    <message>
        <source>%1 has been invited to %2</source>
        <translation>%1 wurde nach %2 eingeladen</translation>
    </message>
</context>
<context>
    <name>OfferQuestions</name>
    <message>
        <source>%1 offers you the file &quot;%2&quot; (%3, %4 bytes).</source>
        <translation>%1 bietet Ihnen die Datei „%2“ an (%3, %4 Bytes).</translation>
    </message>
    <message>
        <source>The download folder already holds %1 bytes of it; Resume goes on from there.</source>
        <translation>Der Download-Ordner enthält bereits %1 Bytes davon; Fortsetzen macht dort weiter.</translation>
    </message>
    <message>
        <source>Warning: the offer names %1, an address on a private network. Accept only if you know %2 is on your network.</source>
        <translation>Warnung: Das Angebot nennt %1, eine Adresse in einem privaten Netz. Nehmen Sie es nur an, wenn Sie wissen, dass %2 in Ihrem Netz ist.</translation>
    </message>
    <message>
        <source>File offered</source>
        <translation>Datei angeboten</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Annehmen</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>&amp;Speichern unter...</translation>
    </message>
    <message>
        <source>&amp;Decline</source>
        <translation>A&amp;blehnen</translation>
    </message>
    <message>
        <source>Save the file as</source>
        <translation>Datei speichern unter</translation>
    </message>
    <message>
        <source>Direct chat offered</source>
        <translation>Direkter Chat angeboten</translation>
    </message>
    <message>
        <source>%1 offers you a direct chat.</source>
        <translation>%1 bietet Ihnen einen direkten Chat an.</translation>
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
        <source>Lines from the log on &amp;reopening:</source>
        <translation>Zeilen aus dem Protokoll beim &amp;Wiederöffnen:</translation>
    </message>
    <message>
        <source>Lines of the conversations logged on the Files page stay in the history across restarts; the others are deleted when their tab closes. Older lines are read back from the file as you scroll, and Ctrl+Shift+F searches them all. Storing on or off takes effect at the next start. A logged conversation the history does not hold shows the last lines of its log when it opens again.</source>
        <translation>Zeilen der Gespräche, die auf der Seite „Dateien“ protokolliert werden, bleiben über Neustarts hinweg im Verlauf; die anderen werden gelöscht, wenn ihr Reiter geschlossen wird. Ältere Zeilen werden beim Blättern aus der Datei nachgeladen, und Strg+Umschalt+F durchsucht sie alle. Das Ein- oder Ausschalten des Speicherns wirkt ab dem nächsten Start. Ein protokolliertes Gespräch, das der Verlauf nicht enthält, zeigt beim erneuten Öffnen die letzten Zeilen seines Protokolls.</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Übertragungen</translation>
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
    <name>OutputPipeline</name>
    <message>
        <source>*** Logging to %1 resumed</source>
        <translation>*** Protokollierung nach %1 wieder aufgenommen</translation>
    </message>
    <message>
        <source>*** Lines are not logged: %1 (%2)</source>
        <translation>*** Zeilen werden nicht protokolliert: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>OwnMessages</name>
    <message>
        <source>*** Not sent: %1</source>
        <translation>*** Nicht gesendet: %1</translation>
    </message>
</context>
<context>
    <name>PickerColours</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Dark green</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>*** Playback of earlier lines:</source>
        <translation>*** Wiedergabe früherer Zeilen:</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Zeile</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>*** End of playback: %1 from %2 to %3</source>
        <translation>*** Ende der Wiedergabe: %1 von %2 bis %3</translation>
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
    <name>ProxyHandshake</name>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
    <message>
        <source>given up</source>
        <translation>aufgegeben</translation>
    </message>
    <message>
        <source>it closed the connection without answering</source>
        <translation>er hat die Verbindung ohne Antwort geschlossen</translation>
    </message>
    <message>
        <source>its answer was cut short</source>
        <translation>seine Antwort brach ab</translation>
    </message>
    <message>
        <source>general SOCKS server failure</source>
        <translation>allgemeiner Fehler des SOCKS-Servers</translation>
    </message>
    <message>
        <source>connection not allowed by its rules</source>
        <translation>Verbindung nach seinen Regeln nicht erlaubt</translation>
    </message>
    <message>
        <source>network unreachable</source>
        <translation>Netzwerk nicht erreichbar</translation>
    </message>
    <message>
        <source>host unreachable</source>
        <translation>Host nicht erreichbar</translation>
    </message>
    <message>
        <source>connection refused by the server</source>
        <translation>Verbindung vom Server abgelehnt</translation>
    </message>
    <message>
        <source>TTL expired</source>
        <translation>TTL abgelaufen</translation>
    </message>
    <message>
        <source>command not supported</source>
        <translation>Befehl nicht unterstützt</translation>
    </message>
    <message>
        <source>address type not supported</source>
        <translation>Adresstyp nicht unterstützt</translation>
    </message>
    <message>
        <source>unknown reply %1</source>
        <translation>unbekannte Antwort %1</translation>
    </message>
    <message>
        <source>the user name or password is too long for SOCKS5</source>
        <translation>Benutzername oder Passwort ist zu lang für SOCKS5</translation>
    </message>
    <message>
        <source>it did not accept the user name and password</source>
        <translation>er hat Benutzername und Passwort nicht akzeptiert</translation>
    </message>
    <message>
        <source>its answer is not SOCKS5</source>
        <translation>seine Antwort ist kein SOCKS5</translation>
    </message>
    <message>
        <source>it wants a sign-in other than a user name and password</source>
        <translation>er verlangt eine andere Anmeldung als Benutzername und Passwort</translation>
    </message>
    <message>
        <source>it asks for a user name and password</source>
        <translation>er verlangt Benutzername und Passwort</translation>
    </message>
    <message>
        <source>it chose a sign-in that was not offered</source>
        <translation>er hat eine Anmeldung gewählt, die nicht angeboten wurde</translation>
    </message>
    <message>
        <source>the server name is too long for SOCKS5</source>
        <translation>der Servername ist zu lang für SOCKS5</translation>
    </message>
    <message>
        <source>its answer is not HTTP</source>
        <translation>seine Antwort ist kein HTTP</translation>
    </message>
    <message>
        <source>its answer is too long</source>
        <translation>seine Antwort ist zu lang</translation>
    </message>
    <message>
        <source>the server name cannot be sent in a request</source>
        <translation>der Servername lässt sich nicht in einer Anfrage senden</translation>
    </message>
    <message>
        <source>it asks for a user name and password (%1)</source>
        <translation>er verlangt Benutzername und Passwort (%1)</translation>
    </message>
    <message>
        <source>it did not accept the user name and password (%1)</source>
        <translation>er hat Benutzername und Passwort nicht akzeptiert (%1)</translation>
    </message>
    <message>
        <source>it answered %1</source>
        <translation>er antwortete %1</translation>
    </message>
    <message>
        <source>the port %1 cannot be asked for</source>
        <translation>der Port %1 kann nicht angefragt werden</translation>
    </message>
    <message>
        <source>*** Proxy %1 refused to connect to %2: %3</source>
        <translation>*** Proxy %1 hat die Verbindung zu %2 abgelehnt: %3</translation>
    </message>
    <message>
        <source>*** Proxy %1 failed: %2</source>
        <translation>*** Proxy %1 fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>Rejoin</name>
    <message>
        <source>*** Disconnected</source>
        <translation>*** Getrennt</translation>
    </message>
    <message>
        <source>*** Reconnected</source>
        <translation>*** Wieder verbunden</translation>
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
    <name>ReplyText</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>1 day %1 h</source>
        <translation>1 Tag %1 h</translation>
    </message>
    <message numerus="yes">
        <source>%n days %1 h</source>
        <translation>
            <numerusform>%n Tag %1 h</numerusform>
            <numerusform>%n Tage %1 h</numerusform>
        </translation>
    </message>
    <message>
        <source>ddd d MMM yyyy HH:mm</source>
        <extracomment>The date and time a topic was set or a user signed on, as a QDateTime format; its day and month names are English, so a translation had better use numbers.</extracomment>
        <translation>dd.MM.yyyy HH:mm</translation>
    </message>
    <message>
        <source>%1 has been idle %2, signed on %3</source>
        <translation>%1 ist seit %2 untätig, angemeldet am %3</translation>
    </message>
    <message>
        <source>%1 has been idle %2</source>
        <translation>%1 ist seit %2 untätig</translation>
    </message>
</context>
<context>
    <name>Sasl</name>
    <message>
        <source>*** SASL %1: %2; signing on without an account</source>
        <translation>*** SASL %1: %2; Anmeldung ohne Konto</translation>
    </message>
    <message>
        <source>the server sent more than the exchange has</source>
        <translation>der Server hat mehr gesendet, als der Austausch vorsieht</translation>
    </message>
    <message>
        <source>%1 (the server may not know your password): sign-in refused</source>
        <translation>%1 (der Server kennt Ihr Passwort womöglich nicht): Anmeldung abgelehnt</translation>
    </message>
    <message>
        <source>*** SASL not used: the server offers %1, none of which this server entry can use</source>
        <translation>*** SASL nicht verwendet: der Server bietet %1 an, und nichts davon passt zu diesem Servereintrag</translation>
    </message>
    <message>
        <source>the server&apos;s message is too long</source>
        <translation>die Nachricht des Servers ist zu lang</translation>
    </message>
    <message>
        <source>the server sent a message that is not base64</source>
        <translation>der Server hat eine Nachricht gesendet, die kein Base64 ist</translation>
    </message>
    <message>
        <source>*** SASL sign-in failed (tried %1); signing on without an account</source>
        <translation>*** SASL-Anmeldung fehlgeschlagen (versucht: %1); Anmeldung ohne Konto</translation>
    </message>
    <message>
        <source>*** SASL %1 failed; trying %2</source>
        <translation>*** SASL %1 fehlgeschlagen; versuche %2</translation>
    </message>
</context>
<context>
    <name>Scram</name>
    <message>
        <source>the server refused: %1</source>
        <translation>der Server hat abgelehnt: %1</translation>
    </message>
    <message>
        <source>the server&apos;s first message is malformed</source>
        <translation>die erste Nachricht des Servers ist fehlerhaft</translation>
    </message>
    <message>
        <source>the server asks for %1 iterations (accepted: %2 to %3)</source>
        <translation>der Server verlangt %1 Iterationen (akzeptiert: %2 bis %3)</translation>
    </message>
    <message>
        <source>the key could not be derived</source>
        <translation>der Schlüssel ließ sich nicht ableiten</translation>
    </message>
    <message>
        <source>the server&apos;s signature does not match</source>
        <translation>die Signatur des Servers stimmt nicht</translation>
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
    <name>ServerList</name>
    <message>
        <source>*** Passwords not saved for %1: the key file %2 is damaged or cannot be created, so the servers file keeps their earlier password fields</source>
        <translation>*** Passwörter für %1 nicht gespeichert: die Schlüsseldatei %2 ist beschädigt oder lässt sich nicht anlegen, daher behält die Serverdatei ihre bisherigen Passwortfelder</translation>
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
    <name>SignOn</name>
    <message>
        <source>Select an IRC server first!</source>
        <translation>Wählen Sie zuerst einen IRC-Server!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>*** Already connected to %1</source>
        <translation>*** Bereits mit %1 verbunden</translation>
    </message>
    <message>
        <source>*** SASL not used: the connection is not encrypted (list a TLS port such as +6697, or allow SASL without TLS for this server)</source>
        <translation>*** SASL nicht verwendet: die Verbindung ist nicht verschlüsselt (tragen Sie einen TLS-Port wie +6697 ein oder erlauben Sie SASL ohne TLS für diesen Server)</translation>
    </message>
    <message>
        <source>First fill in an user options!</source>
        <translation>Füllen Sie zuerst die Benutzereinstellungen aus!</translation>
    </message>
    <message>
        <source>*** Connecting to %1 (%2)</source>
        <translation>*** Verbinde mit %1 (%2)</translation>
    </message>
</context>
<context>
    <name>SlashCommands</name>
    <message>
        <source>* /me: can&apos;t use /me in this window</source>
        <translation>* /me: /me ist in diesem Fenster nicht möglich</translation>
    </message>
</context>
<context>
    <name>SocketTransport</name>
    <message>
        <source>*** Cannot find %1: %2</source>
        <translation>*** %1 nicht gefunden: %2</translation>
    </message>
    <message>
        <source>*** Connecting through proxy %1</source>
        <translation>*** Verbinde über Proxy %1</translation>
    </message>
    <message>
        <source>*** Proxy %1 not found</source>
        <translation>*** Proxy %1 nicht gefunden</translation>
    </message>
    <message>
        <source>*** Unable to connect to proxy %1 (Connection refused)</source>
        <translation>*** Keine Verbindung zu Proxy %1 möglich (Verbindung abgelehnt)</translation>
    </message>
    <message>
        <source>*** TLS handshake with %1 failed (%2)</source>
        <translation>*** TLS-Handshake mit %1 fehlgeschlagen (%2)</translation>
    </message>
    <message>
        <source>*** TLS error: %1</source>
        <translation>*** TLS-Fehler: %1</translation>
    </message>
    <message>
        <source>*** Unable to connect (Connection refused)</source>
        <translation>*** Keine Verbindung möglich (Verbindung abgelehnt)</translation>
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
    <name>StandardReplies</name>
    <message>
        <source>*** %1 failed: %2</source>
        <translation>*** %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>*** Failed: %1</source>
        <translation>*** Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>*** Warning about %1: %2</source>
        <translation>*** Warnung zu %1: %2</translation>
    </message>
    <message>
        <source>*** Warning: %1</source>
        <translation>*** Warnung: %1</translation>
    </message>
    <message>
        <source>*** Note about %1: %2</source>
        <translation>*** Hinweis zu %1: %2</translation>
    </message>
    <message>
        <source>*** Note: %1</source>
        <translation>*** Hinweis: %1</translation>
    </message>
</context>
<context>
    <name>StsOffer</name>
    <message>
        <source>*** STS policy of %1 ignored: %2</source>
        <translation>*** STS-Richtlinie von %1 ignoriert: %2</translation>
    </message>
    <message>
        <source>it names no port</source>
        <translation>sie nennt keinen Port</translation>
    </message>
    <message>
        <source>*** %1 asks for TLS (STS policy): reconnecting on port %2</source>
        <translation>*** %1 verlangt TLS (STS-Richtlinie): neue Verbindung über Port %2</translation>
    </message>
    <message>
        <source>*** STS policy of %1 not kept: its certificate was not verified</source>
        <translation>*** STS-Richtlinie von %1 nicht übernommen: sein Zertifikat wurde nicht bestätigt</translation>
    </message>
    <message>
        <source>*** STS policy of %1 could not be saved</source>
        <translation>*** STS-Richtlinie von %1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>*** STS policy of %1 removed by the server</source>
        <translation>*** STS-Richtlinie von %1 vom Server entfernt</translation>
    </message>
    <message>
        <source>*** STS policy of %1: TLS on port %2 until %3</source>
        <translation>*** STS-Richtlinie von %1: TLS über Port %2 bis %3</translation>
    </message>
    <message>
        <source>*** Connecting to %1 with TLS, as its STS policy asks</source>
        <translation>*** Verbinde mit %1 über TLS, wie es seine STS-Richtlinie verlangt</translation>
    </message>
    <message>
        <source>*** %1 has an STS policy until %2: connecting with TLS</source>
        <translation>*** %1 hat eine STS-Richtlinie bis %2: Verbindung über TLS</translation>
    </message>
</context>
<context>
    <name>StsPolicies</name>
    <message>
        <source>port=%1 is no port</source>
        <translation>port=%1 ist kein Port</translation>
    </message>
    <message>
        <source>duration=%1 is not a number of seconds up to ten years</source>
        <translation>duration=%1 ist keine Zahl von Sekunden bis zu zehn Jahren</translation>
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
    <message>
        <source>new events</source>
        <translation>neue Ereignisse</translation>
    </message>
    <message>
        <source>new messages</source>
        <translation>neue Nachrichten</translation>
    </message>
    <message>
        <source>highlighted</source>
        <translation>hervorgehoben</translation>
    </message>
    <message>
        <source>muted</source>
        <translation>stummgeschaltet</translation>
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
    <name>TlsSession</name>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>expired</source>
        <translation>abgelaufen</translation>
    </message>
    <message>
        <source>not yet valid</source>
        <translation>noch nicht gültig</translation>
    </message>
    <message>
        <source>wrong host</source>
        <translation>falscher Host</translation>
    </message>
    <message>
        <source>self-signed</source>
        <translation>selbst signiert</translation>
    </message>
    <message>
        <source>unknown issuer</source>
        <translation>unbekannter Aussteller</translation>
    </message>
    <message>
        <source>revoked</source>
        <translation>widerrufen</translation>
    </message>
    <message>
        <source>client certificate %1 not usable: %2</source>
        <translation>Client-Zertifikat %1 nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unlesbar</translation>
    </message>
    <message>
        <source>connection closed</source>
        <translation>Verbindung geschlossen</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>no certificate</source>
        <translation>kein Zertifikat</translation>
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
    <name>TransfersOptionsPage</name>
    <message>
        <source>Choose download folder</source>
        <translation>Download-Ordner wählen</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>&amp;Download-Ordner:</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Download-Ordner</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>keine Grenze</translation>
    </message>
    <message>
        <source>&amp;Largest file accepted:</source>
        <translation>&amp;Größte angenommene Datei:</translation>
    </message>
    <message>
        <source>nick or nick!user@host masks, separated by spaces</source>
        <translation>Nick oder nick!user@host-Masken, durch Leerzeichen getrennt</translation>
    </message>
    <message>
        <source>&amp;Accept without asking from:</source>
        <translation>Ohne Nachfrage &amp;annehmen von:</translation>
    </message>
    <message>
        <source>the address of the server connection</source>
        <translation>die Adresse der Serververbindung</translation>
    </message>
    <message>
        <source>Own &amp;address offered:</source>
        <translation>Angebotene eigene &amp;Adresse:</translation>
    </message>
    <message>
        <source>any, or a range such as 5000-5010</source>
        <translation>beliebig, oder ein Bereich wie 5000-5010</translation>
    </message>
    <message>
        <source>&amp;Ports:</source>
        <translation>&amp;Ports:</translation>
    </message>
    <message>
        <source>&amp;Passive offers (the other side listens)</source>
        <translation>&amp;Passive Angebote (die Gegenseite wartet)</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Stop a transfer silent for:</source>
        <translation>Übertragung an&amp;halten nach Stille von:</translation>
    </message>
</context>
<context>
    <name>TransfersWindow</name>
    <message>
        <source>Transfers</source>
        <translation>Übertragungen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;Cancel transfer</source>
        <translation>Übertragung a&amp;bbrechen</translation>
    </message>
    <message>
        <source>&amp;Open folder</source>
        <translation>Ordner ö&amp;ffnen</translation>
    </message>
    <message>
        <source>C&amp;lear finished</source>
        <translation>Beendete &amp;entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/s</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>an %1</translation>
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
    <name>UserUpdates</name>
    <message>
        <source>*** %1 is away: %2</source>
        <translation>*** %1 ist abwesend: %2</translation>
    </message>
    <message>
        <source>*** %1 is back</source>
        <translation>*** %1 ist zurück</translation>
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
