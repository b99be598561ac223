<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Kelpy</source>
        <translation>O programie Kelpy</translation>
    </message>
    <message>
        <source>Kelpy help</source>
        <translation>Pomoc Kelpy</translation>
    </message>
    <message>
        <source>Internet Relay Chat client for the Linux desktop</source>
        <translation>Klient Internet Relay Chat dla pulpitu Linuksa</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>jeszcze %n</numerusform>
            <numerusform>jeszcze %n</numerusform>
            <numerusform>jeszcze %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netsplit: %n left: %1</source>
        <translation>
            <numerusform>*** Netsplit: wychodzi %n osoba: %1</numerusform>
            <numerusform>*** Netsplit: wychodzą %n osoby: %1</numerusform>
            <numerusform>*** Netsplit: wychodzi %n osób: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netjoin: %n joined: %1</source>
        <translation>
            <numerusform>*** Netjoin: wraca %n osoba: %1</numerusform>
            <numerusform>*** Netjoin: wracają %n osoby: %1</numerusform>
            <numerusform>*** Netjoin: wraca %n osób: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netsplit (%1): %n left: %2</source>
        <translation>
            <numerusform>*** Netsplit (%1): wychodzi %n osoba: %2</numerusform>
            <numerusform>*** Netsplit (%1): wychodzą %n osoby: %2</numerusform>
            <numerusform>*** Netsplit (%1): wychodzi %n osób: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>*** Netjoin (%1): %n joined: %2</source>
        <translation>
            <numerusform>*** Netjoin (%1): wraca %n osoba: %2</numerusform>
            <numerusform>*** Netjoin (%1): wracają %n osoby: %2</numerusform>
            <numerusform>*** Netjoin (%1): wraca %n osób: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BlendPreview</name>
    <message>
        <source>Blend: %1%</source>
        <translation>Przenikanie: %1%</translation>
    </message>
    <message>
        <source>Blend preview</source>
        <translation>Podgląd przenikania</translation>
    </message>
</context>
<context>
    <name>Capabilities</name>
    <message>
        <source>*** The server does not offer SASL</source>
        <translation>*** Serwer nie oferuje SASL</translation>
    </message>
    <message>
        <source>*** The server refused the capabilities %1</source>
        <translation>*** Serwer odrzucił możliwości %1</translation>
    </message>
    <message>
        <source>*** The server withdrew SASL during the sign-in</source>
        <translation>*** Serwer wycofał SASL w trakcie logowania</translation>
    </message>
    <message>
        <source>*** The server did not finish capability negotiation in time</source>
        <translation>*** Serwer nie zakończył na czas uzgadniania możliwości</translation>
    </message>
</context>
<context>
    <name>CertificateTrust</name>
    <message>
        <source>*** Certificate of %1 (%2) accepted by its fingerprint</source>
        <translation>*** Certyfikat %1 (%2) przyjęty na podstawie odcisku</translation>
    </message>
    <message>
        <source>*** Certificate of %1 not trusted (%2)</source>
        <translation>*** Certyfikat %1 nie jest zaufany (%2)</translation>
    </message>
    <message>
        <source>*** SHA-256 fingerprint: %1</source>
        <translation>*** Odcisk SHA-256: %1</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted (%2).

SHA-256 fingerprint:
%3

Accept it for this server from now on?</source>
        <translation>Certyfikat %1 nie jest zaufany (%2).

Odcisk SHA-256:
%3

Przyjmować go odtąd dla tego serwera?</translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>Certyfikat niezaufany</translation>
    </message>
    <message>
        <source>*** Certificate of %1 accepted by its fingerprint</source>
        <translation>*** Certyfikat %1 przyjęty na podstawie odcisku</translation>
    </message>
</context>
<context>
    <name>ChannelListModel</name>
    <message>
        <source>Channel</source>
        <translation>Kanał</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Temat</translation>
    </message>
</context>
<context>
    <name>ChannelListWindow</name>
    <message>
        <source>Channel list - %1</source>
        <translation>Lista kanałów - %1</translation>
    </message>
    <message>
        <source>Channel list</source>
        <translation>Lista kanałów</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filtr:</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>&amp;Min. users:</source>
        <translation>&amp;Min. użytkowników:</translation>
    </message>
    <message>
        <source>Min. users</source>
        <translation>Min. użytkowników</translation>
    </message>
    <message>
        <source>&amp;Get list</source>
        <translation>&amp;Pobierz listę</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanały</translation>
    </message>
    <message numerus="yes">
        <source>Receiving: %n channels so far</source>
        <translation>
            <numerusform>Odbieranie: dotąd %n kanał</numerusform>
            <numerusform>Odbieranie: dotąd %n kanały</numerusform>
            <numerusform>Odbieranie: dotąd %n kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n kanał</numerusform>
            <numerusform>%n kanały</numerusform>
            <numerusform>%n kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n shown</source>
        <translation>
            <numerusform>, %n pokazany</numerusform>
            <numerusform>, %n pokazane</numerusform>
            <numerusform>, %n pokazanych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n more were not kept (at most %1)</source>
        <translation>
            <numerusform>; %n kolejny nie został zachowany (najwyżej %1)</numerusform>
            <numerusform>; %n kolejne nie zostały zachowane (najwyżej %1)</numerusform>
            <numerusform>; %n kolejnych nie zostało zachowanych (najwyżej %1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ColourPalette</name>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>More colors</source>
        <translation>Więcej kolorów</translation>
    </message>
</context>
<context>
    <name>ColourPickerDialog</name>
    <message>
        <source>Old and new colour</source>
        <translation>Stary i nowy kolor</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>Wybierz kolor</translation>
    </message>
    <message>
        <source>Old:</source>
        <translation>Stary:</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>Nowy:</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Przyjmij</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>ColourSchemes</name>
    <message>
        <source>Classic</source>
        <translation>Klasyczny</translation>
    </message>
    <message>
        <source>Readable light</source>
        <translation>Czytelny jasny</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Ciemny</translation>
    </message>
</context>
<context>
    <name>CompletionPopup</name>
    <message>
        <source>Completions of the word being typed</source>
        <translation>Uzupełnienia wpisywanego słowa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Use this word</source>
        <translation>Użyj tego słowa</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Użyj %1</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>*** Connection given up: the certificate was refused; no reconnect until you connect again</source>
        <translation>*** Połączenie porzucone: certyfikat odrzucono; bez ponawiania, dopóki nie połączysz się ponownie</translation>
    </message>
    <message>
        <source>*** The server stopped reading; connection dropped</source>
        <translation>*** Serwer przestał odbierać; połączenie zerwane</translation>
    </message>
    <message>
        <source>*** Connection timed out</source>
        <translation>*** Przekroczono czas oczekiwania na połączenie</translation>
    </message>
    <message>
        <source>*** Reconnecting in %1 s</source>
        <translation>*** Ponowne łączenie za %1 s</translation>
    </message>
</context>
<context>
    <name>ContextMenus</name>
    <message>
        <source>O&amp;n</source>
        <translation>&amp;Włącz</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>W&amp;yłącz</translation>
    </message>
    <message>
        <source>S&amp;croll</source>
        <translation>&amp;Przewijanie</translation>
    </message>
    <message>
        <source>&amp;Notice</source>
        <translation>&amp;Notka</translation>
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
        <translation>&amp;Ignoruj</translation>
    </message>
    <message>
        <source>&amp;Unignore</source>
        <translation>&amp;Przestań ignorować</translation>
    </message>
    <message>
        <source>&amp;Away</source>
        <translation>&amp;Zaraz wracam</translation>
    </message>
    <message>
        <source>&amp;Unaway</source>
        <translation>&amp;Jestem</translation>
    </message>
    <message>
        <source>&amp;Private</source>
        <translation>&amp;Prywatny</translation>
    </message>
    <message>
        <source>&amp;Secret</source>
        <translation>&amp;Tajny</translation>
    </message>
    <message>
        <source>&amp;Invite</source>
        <translation>&amp;Zaproś</translation>
    </message>
    <message>
        <source>&amp;Topic</source>
        <translation>&amp;Temat</translation>
    </message>
    <message>
        <source>set. by &amp;Ops</source>
        <translation>ustawiają &amp;opy</translation>
    </message>
    <message>
        <source>set. by &amp;all</source>
        <translation>ustawiają &amp;wszyscy</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Pokaż</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Z&amp;mień</translation>
    </message>
    <message>
        <source>&amp;No messages</source>
        <translation>&amp;Bez wiadomości z zewnątrz</translation>
    </message>
    <message>
        <source>&amp;Moderated</source>
        <translation>&amp;Moderowany</translation>
    </message>
    <message>
        <source>&amp;User limit</source>
        <translation>&amp;Limit użytkowników</translation>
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
        <translation>&amp;Klucz kanału</translation>
    </message>
    <message>
        <source>&amp;Remove ban</source>
        <translation>&amp;Usuń bana</translation>
    </message>
    <message>
        <source>Re&amp;join</source>
        <translation>&amp;Wejdź ponownie</translation>
    </message>
    <message>
        <source>C&amp;lose tab</source>
        <translation>Zamknij &amp;kartę</translation>
    </message>
    <message>
        <source>&amp;Query</source>
        <translation>&amp;Rozmowa prywatna</translation>
    </message>
    <message>
        <source>&amp;Op</source>
        <translation>Daj &amp;opa</translation>
    </message>
    <message>
        <source>&amp;Deop</source>
        <translation>&amp;Zabierz opa</translation>
    </message>
    <message>
        <source>&amp;Voice</source>
        <translation>Daj &amp;voice</translation>
    </message>
    <message>
        <source>D&amp;evoice</source>
        <translation>Zabierz v&amp;oice</translation>
    </message>
    <message>
        <source>&amp;Kick</source>
        <translation>&amp;Wyrzuć</translation>
    </message>
    <message>
        <source>Kick (&amp;Reason)</source>
        <translation>Wyrzuć (&amp;powód)</translation>
    </message>
    <message>
        <source>&amp;Ban</source>
        <translation>Z&amp;banuj</translation>
    </message>
    <message>
        <source>B&amp;an, Kick</source>
        <translation>Zbanuj, wyrzu&amp;ć</translation>
    </message>
    <message>
        <source>Ban, Kick (Rea&amp;son)</source>
        <translation>Zbanuj, wyrzuć (po&amp;wód)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Wy&amp;tnij</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Wklej</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Usuń</translation>
    </message>
</context>
<context>
    <name>ConversationPanes</name>
    <message>
        <source>Conversation %1</source>
        <translation>Rozmowa %1</translation>
    </message>
    <message>
        <source>Nicks in %1</source>
        <translation>Nicki w %1</translation>
    </message>
</context>
<context>
    <name>Dcc</name>
    <message>
        <source>Send a file to %1</source>
        <translation>Wyślij plik do %1</translation>
    </message>
    <message>
        <source>cannot connect to %1 port %2 (%3)</source>
        <translation>nie można połączyć się z %1, port %2 (%3)</translation>
    </message>
    <message>
        <source>no own address to offer; set one in Options &gt; Transfers</source>
        <translation>brak własnego adresu do zaoferowania; ustaw go w Ustawienia &gt; Transfery</translation>
    </message>
    <message>
        <source>cannot listen for %1 (%2)</source>
        <translation>nie można czekać na %1 (%2)</translation>
    </message>
    <message>
        <source>cannot connect to %1 (%2)</source>
        <translation>nie można połączyć się z %1 (%2)</translation>
    </message>
    <message>
        <source>Direct chat with %1 open</source>
        <translation>Bezpośrednia rozmowa z %1 otwarta</translation>
    </message>
    <message>
        <source>%1 closed the direct chat</source>
        <translation>%1 zakończył bezpośrednią rozmowę</translation>
    </message>
    <message>
        <source>the direct chat with %1 failed (%2)</source>
        <translation>bezpośrednia rozmowa z %1 nie powiodła się (%2)</translation>
    </message>
    <message>
        <source>%1 did not connect within %2 seconds</source>
        <translation>%1 nie połączył się w ciągu %2 sekund</translation>
    </message>
    <message>
        <source>the address %1 is not an address</source>
        <translation>adres %1 nie jest adresem</translation>
    </message>
    <message>
        <source>the port %1 is not a port</source>
        <translation>port %1 nie jest portem</translation>
    </message>
    <message>
        <source>the port 0 is not a port</source>
        <translation>port 0 nie jest portem</translation>
    </message>
    <message>
        <source>the offer is incomplete</source>
        <translation>oferta jest niepełna</translation>
    </message>
    <message>
        <source>the size %1 is not a size</source>
        <translation>rozmiar %1 nie jest rozmiarem</translation>
    </message>
    <message>
        <source>the request is incomplete</source>
        <translation>żądanie jest niepełne</translation>
    </message>
    <message>
        <source>the position %1 is not a position</source>
        <translation>pozycja %1 nie jest pozycją</translation>
    </message>
    <message>
        <source>the file name has no closing quote</source>
        <translation>nazwie pliku brakuje cudzysłowu zamykającego</translation>
    </message>
    <message>
        <source>the request is empty</source>
        <translation>żądanie jest puste</translation>
    </message>
    <message>
        <source>DCC %1 is not supported</source>
        <translation>DCC %1 nie jest obsługiwane</translation>
    </message>
    <message>
        <source>Offered</source>
        <translation>Zaoferowany</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Czeka</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Łączy</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Przesyła</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Nieudany</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Anulowany</translation>
    </message>
    <message>
        <source>Offered by %1</source>
        <translation>Oferuje %1</translation>
    </message>
    <message>
        <source>Asked %1 to go on from byte %2</source>
        <translation>Poproszono %1 o wznowienie od bajtu %2</translation>
    </message>
    <message>
        <source>%1 wants to go on from byte %2, not %3</source>
        <translation>%1 chce wznowić od bajtu %2, nie %3</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>nie można odczytać %1</translation>
    </message>
    <message>
        <source>Offered to %1, waiting for an answer</source>
        <translation>Zaoferowano %1, czekam na odpowiedź</translation>
    </message>
    <message>
        <source>Going on from byte %1</source>
        <translation>Wznowienie od bajtu %1</translation>
    </message>
    <message>
        <source>Waiting for %1 to connect to port %2</source>
        <translation>Czekam, aż %1 połączy się z portem %2</translation>
    </message>
    <message>
        <source>Connecting to %1 port %2</source>
        <translation>Łączenie z %1, port %2</translation>
    </message>
    <message>
        <source>the connection to %1 failed (%2)</source>
        <translation>połączenie z %1 nie powiodło się (%2)</translation>
    </message>
    <message>
        <source>%1 closed the connection after %2 of %3 bytes</source>
        <translation>%1 zamknął połączenie po %2 z %3 bajtów</translation>
    </message>
    <message>
        <source>%1 cannot be written (%2)</source>
        <translation>nie można zapisać %1 (%2)</translation>
    </message>
    <message>
        <source>%1 sent more than the %2 bytes announced</source>
        <translation>%1 wysłał więcej niż zapowiedziane %2 bajtów</translation>
    </message>
    <message>
        <source>Received %1 bytes into %2</source>
        <translation>Odebrano %1 bajtów do %2</translation>
    </message>
    <message>
        <source>Sent %1 bytes to %2</source>
        <translation>Wysłano %1 bajtów do %2</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Odrzucony</translation>
    </message>
    <message>
        <source>stalled: nothing from %1 for %2 seconds</source>
        <translation>zastój: nic od %1 przez %2 sekund</translation>
    </message>
    <message>
        <source>the download folder %1 cannot be opened (%2)</source>
        <translation>nie można otworzyć folderu pobranych %1 (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be created (%2)</source>
        <translation>nie można utworzyć %1 (%2)</translation>
    </message>
    <message>
        <source>no free name for %1 in %2</source>
        <translation>brak wolnej nazwy dla %1 w %2</translation>
    </message>
    <message>
        <source>%1 cannot be resumed</source>
        <translation>nie można wznowić %1</translation>
    </message>
    <message>
        <source>DCC request from %1 refused: %2</source>
        <translation>Odrzucono żądanie DCC od %1: %2</translation>
    </message>
    <message>
        <source>it names this computer (%1), but %2 is not on it</source>
        <translation>wskazuje ten komputer (%1), a %2 nie jest na nim</translation>
    </message>
    <message>
        <source>DCC answer from %1 refused: %2</source>
        <translation>Odrzucono odpowiedź DCC od %1: %2</translation>
    </message>
    <message>
        <source>%1 bytes is over the size limit of %2 bytes</source>
        <translation>%1 bajtów przekracza limit %2 bajtów</translation>
    </message>
    <message>
        <source>too many offers are waiting for an answer</source>
        <translation>zbyt wiele ofert czeka na odpowiedź</translation>
    </message>
    <message>
        <source>DCC offer of %1 from %2 refused: %3</source>
        <translation>Odrzucono ofertę DCC pliku %1 od %2: %3</translation>
    </message>
    <message>
        <source>%1 offers the file %2 (%3 bytes)</source>
        <translation>%1 oferuje plik %2 (%3 bajtów)</translation>
    </message>
    <message>
        <source>DCC chat from %1 refused: %2</source>
        <translation>Odrzucono rozmowę DCC od %1: %2</translation>
    </message>
    <message>
        <source>%1 offers a direct chat</source>
        <translation>%1 proponuje bezpośrednią rozmowę</translation>
    </message>
    <message>
        <source>DCC resume from %1 refused: no such offer</source>
        <translation>Odrzucono wznowienie DCC od %1: nie ma takiej oferty</translation>
    </message>
    <message>
        <source>Offered %1 (%2 bytes) to %3</source>
        <translation>Zaoferowano %1 (%2 bajtów) dla %3</translation>
    </message>
    <message>
        <source>Offered a direct chat to %1, waiting for an answer</source>
        <translation>Zaproponowano %1 bezpośrednią rozmowę, czekam na odpowiedź</translation>
    </message>
    <message>
        <source>No file offered by %1 is waiting</source>
        <translation>Żaden plik oferowany przez %1 nie czeka</translation>
    </message>
    <message>
        <source>DCC receive of %1 from %2</source>
        <translation>Odbiór DCC pliku %1 od %2</translation>
    </message>
    <message>
        <source>DCC send of %1 to %2</source>
        <translation>Wysyłanie DCC pliku %1 do %2</translation>
    </message>
    <message>
        <source> done: </source>
        <translation> gotowe: </translation>
    </message>
    <message>
        <source> stopped: </source>
        <translation> zatrzymane: </translation>
    </message>
    <message>
        <source>*** The direct chat with %1 is not open</source>
        <translation>*** Bezpośrednia rozmowa z %1 nie jest otwarta</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message numerus="yes">
        <source>(%n new lines)</source>
        <translation>
            <numerusform>(%n nowy wiersz)</numerusform>
            <numerusform>(%n nowe wiersze)</numerusform>
            <numerusform>(%n nowych wierszy)</numerusform>
        </translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>*** The dictionary file was damaged; it is kept as %1 and a new dictionary was started</source>
        <translation>*** Plik słownika był uszkodzony; zachowano go jako %1 i rozpoczęto nowy słownik</translation>
    </message>
</context>
<context>
    <name>EarlierLines</name>
    <message>
        <source>*** From the log of %1:</source>
        <translation>*** Z logu z dnia %1:</translation>
    </message>
    <message>
        <source>*** End of the lines from the log</source>
        <translation>*** Koniec wierszy z logu</translation>
    </message>
</context>
<context>
    <name>FieldSpellCheck</name>
    <message>
        <source>(No suggestions)</source>
        <translation>(Brak propozycji)</translation>
    </message>
    <message>
        <source>&amp;Add to dictionary</source>
        <translation>&amp;Dodaj do słownika</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Znajdź:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Poprzednie</translation>
    </message>
    <message>
        <source>Find an older line (Enter)</source>
        <translation>Znajdź starszy wiersz (Enter)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Następne</translation>
    </message>
    <message>
        <source>Find a newer line (Shift+Enter)</source>
        <translation>Znajdź nowszy wiersz (Shift+Enter)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close the find bar (Escape)</source>
        <translation>Zamknij pasek wyszukiwania (Escape)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nie znaleziono</translation>
    </message>
</context>
<context>
    <name>HistoryDatabase</name>
    <message>
        <source>no database</source>
        <translation>brak bazy danych</translation>
    </message>
    <message>
        <source>written by a later version</source>
        <translation>zapisany przez nowszą wersję</translation>
    </message>
    <message>
        <source>not a history file</source>
        <translation>to nie jest plik historii</translation>
    </message>
    <message>
        <source>The history is not stored</source>
        <translation>Historia nie jest zapisywana</translation>
    </message>
    <message>
        <source>*** The history cannot be stored in %1 (%2): lines are kept in memory only</source>
        <translation>*** Nie można zapisywać historii w %1 (%2): wiersze są trzymane tylko w pamięci</translation>
    </message>
    <message>
        <source>*** The history file %1 could not be used and a new one could not be made (%2): lines are kept in memory only</source>
        <translation>*** Nie można użyć pliku historii %1 ani utworzyć nowego (%2): wiersze są trzymane tylko w pamięci</translation>
    </message>
    <message>
        <source>*** The history file %1 could not be read (%2); it was kept as %3 and a new one started</source>
        <translation>*** Nie można odczytać pliku historii %1 (%2); zachowano go jako %3 i rozpoczęto nowy</translation>
    </message>
    <message>
        <source>no history file</source>
        <translation>brak pliku historii</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>dysk jest pełny</translation>
    </message>
</context>
<context>
    <name>HistoryQuery</name>
    <message>
        <source>&quot;%1&quot; is not a date: dates are written like 2026-12-15</source>
        <translation>„%1” to nie data: daty zapisuje się jak 2026-12-15</translation>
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
        <translation>Przeszukaj historię</translation>
    </message>
    <message>
        <source>&amp;Search all conversations:</source>
        <translation>&amp;Szukaj we wszystkich rozmowach:</translation>
    </message>
    <message>
        <source>Words and &quot;phrases&quot;; from:nick, in:#channel, network:name, after:2026-12-01, before:2026-12-31</source>
        <translation>Słowa i &quot;frazy&quot;; from:nick, in:#kanał, network:nazwa, after:2026-12-01, before:2026-12-31</translation>
    </message>
    <message>
        <source>Lines found</source>
        <translation>Znalezione wiersze</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Rozmowa</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Wiersz</translation>
    </message>
    <message>
        <source>The history is not stored, so it cannot be searched</source>
        <translation>Historia nie jest zapisywana, więc nie można jej przeszukać</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Wyszukiwanie...</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Nic nie znaleziono</translation>
    </message>
    <message>
        <source>The %1 newest lines found</source>
        <translation>%1 najnowszych znalezionych wierszy</translation>
    </message>
    <message>
        <source>1 line found</source>
        <translation>Znaleziono 1 wiersz</translation>
    </message>
    <message>
        <source>%1 lines found</source>
        <translation>Znalezione wiersze: %1</translation>
    </message>
    <message>
        <source> (older lines are still being indexed)</source>
        <translation> (starsze wiersze są jeszcze indeksowane)</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The history is not stored, so it cannot be searched</source>
        <translation>Historia nie jest zapisywana, więc nie można jej przeszukać</translation>
    </message>
    <message>
        <source>*** Lines are no longer stored in the history file %1 (%2); they are kept in memory</source>
        <translation>*** Wiersze nie są już zapisywane w pliku historii %1 (%2); są trzymane w pamięci</translation>
    </message>
</context>
<context>
    <name>HueGridWidget</name>
    <message>
        <source>Hues</source>
        <translation>Odcienie</translation>
    </message>
</context>
<context>
    <name>IgnoreCommands</name>
    <message>
        <source>*** The ignore list is empty</source>
        <translation>*** Lista ignorowanych jest pusta</translation>
    </message>
    <message>
        <source>*** Ignore list:</source>
        <translation>*** Lista ignorowanych:</translation>
    </message>
    <message>
        <source>*** Unknown ignore type &quot;%1&quot;: use messages, notices, ctcp, invites, joins or all</source>
        <translation>*** Nieznany rodzaj „%1”: użyj messages, notices, ctcp, invites, joins lub all</translation>
    </message>
    <message>
        <source>The mask %1 matches everyone. Ignore everyone?</source>
        <translation>Maska %1 pasuje do wszystkich. Ignorować wszystkich?</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorowanie</translation>
    </message>
    <message>
        <source>*** Nothing added to the ignore list</source>
        <translation>*** Nic nie dodano do listy ignorowanych</translation>
    </message>
    <message>
        <source>*** The ignore list is full: %1 was not added</source>
        <translation>*** Lista ignorowanych jest pełna: nie dodano %1</translation>
    </message>
    <message>
        <source>*** Ignoring %1 (%2)</source>
        <translation>*** Ignorowanie %1 (%2)</translation>
    </message>
    <message>
        <source>*** Removed %1 from ignore list</source>
        <translation>*** Usunięto %1 z listy ignorowanych</translation>
    </message>
    <message>
        <source>*** %1 is not on the ignore list</source>
        <translation>*** %1 nie ma na liście ignorowanych</translation>
    </message>
</context>
<context>
    <name>InputBoxWidget</name>
    <message>
        <source>A line to send, or a command starting with /</source>
        <translation>Wiersz do wysłania lub polecenie zaczynające się od /</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Wiadomość</translation>
    </message>
</context>
<context>
    <name>InputLine</name>
    <message>
        <source>*** You&apos;re not on a channel</source>
        <translation>*** Nie jesteś na kanale</translation>
    </message>
    <message>
        <source>*** Not connected to server</source>
        <translation>*** Brak połączenia z serwerem</translation>
    </message>
    <message>
        <source>* %1: not connected to server</source>
        <translation>* %1: brak połączenia z serwerem</translation>
    </message>
    <message>
        <source>* %1: insufficient parameters</source>
        <translation>* %1: za mało parametrów</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Full screen</source>
        <translation>Pełny ekran</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Connect &amp;to</source>
        <translation>Połącz &amp;z</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opcje</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>F&amp;avorites</source>
        <translation>&amp;Ulubione</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Dodaj</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Spis treści</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>&amp;Join</source>
        <translation>&amp;Wejdź</translation>
    </message>
    <message>
        <source>&amp;Part</source>
        <translation>&amp;Opuść</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Lista</translation>
    </message>
    <message>
        <source>&amp;Names</source>
        <translation>&amp;Nazwy</translation>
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
        <translation>Nowy nic&amp;k</translation>
    </message>
    <message>
        <source>&amp;Topic</source>
        <translation>&amp;Temat</translation>
    </message>
    <message>
        <source>&amp;Invite</source>
        <translation>&amp;Zaproś</translation>
    </message>
    <message>
        <source>Ki&amp;ck</source>
        <translation>Wyrzu&amp;ć</translation>
    </message>
    <message>
        <source>Notic&amp;e</source>
        <translation>No&amp;tka</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Rozłącz</translation>
    </message>
    <message>
        <source>&amp;Commands</source>
        <translation>Pole&amp;cenia</translation>
    </message>
    <message>
        <source>Favorites list</source>
        <translation>Lista ulubionych</translation>
    </message>
    <message>
        <source>Select sentence to remove:</source>
        <translation>Wybierz zdanie do usunięcia:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>(no networks in the server list)</source>
        <translation>(brak sieci na liście serwerów)</translation>
    </message>
    <message>
        <source>Network: %1</source>
        <translation>Sieć: %1</translation>
    </message>
    <message>
        <source>Lag: %1 s</source>
        <translation>Opóźnienie: %1 s</translation>
    </message>
    <message>
        <source>Can&apos;t open help file :-(</source>
        <translation>Nie można otworzyć pliku pomocy :-(</translation>
    </message>
    <message>
        <source>Kelpy Help</source>
        <translation>Pomoc Kelpy</translation>
    </message>
    <message>
        <source>Open this link with the program your desktop uses for it?

%1</source>
        <translation>Otworzyć ten odnośnik programem, którego używa do tego pulpit?

%1</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Otwórz odnośnik</translation>
    </message>
    <message>
        <source>Search history</source>
        <translation>Przeszukaj historię</translation>
    </message>
    <message>
        <source>The line is on the network %1, which is not open in this window: connect to it to see the line in its conversation.</source>
        <translation>Wiersz pochodzi z sieci %1, która nie jest otwarta w tym oknie: połącz się z nią, aby zobaczyć wiersz w jego rozmowie.</translation>
    </message>
    <message>
        <source>(unnamed)</source>
        <translation>(bez nazwy)</translation>
    </message>
    <message>
        <source>C&amp;hannel list</source>
        <translation>L&amp;ista kanałów</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>Next &amp;active tab</source>
        <translation>Następna &amp;aktywna karta</translation>
    </message>
    <message>
        <source>&amp;Mentions</source>
        <translation>&amp;Wzmianki</translation>
    </message>
    <message>
        <source>Mute activit&amp;y</source>
        <translation>W&amp;ycisz aktywność</translation>
    </message>
    <message>
        <source>&amp;Transfers</source>
        <translation>&amp;Transfery</translation>
    </message>
</context>
<context>
    <name>Membership</name>
    <message>
        <source>*** Now talking in %1</source>
        <translation>*** Rozmawiasz teraz na %1</translation>
    </message>
    <message>
        <source>*** Joins: %1</source>
        <translation>*** Wchodzi: %1</translation>
    </message>
    <message>
        <source>*** %1 has joined %2</source>
        <translation>*** %1 wchodzi na %2</translation>
    </message>
    <message>
        <source>*** Parts: %1</source>
        <translation>*** Wychodzi: %1</translation>
    </message>
    <message>
        <source>*** %1 has left %2</source>
        <translation>*** %1 opuszcza %2</translation>
    </message>
    <message>
        <source>Your nick is now %1</source>
        <translation>Twój nick to teraz %1</translation>
    </message>
    <message>
        <source>%1 is now known as %2</source>
        <translation>%1 zmienia nick na %2</translation>
    </message>
    <message>
        <source>*** %1 Quit (%2)</source>
        <translation>*** %1 wychodzi z IRC (%2)</translation>
    </message>
    <message>
        <source>You were kicked from %1 by %2</source>
        <translation>%2 wyrzuca cię z %1</translation>
    </message>
    <message>
        <source>You were kicked from %1 by %2 (%3)</source>
        <translation>%2 wyrzuca cię z %1 (%3)</translation>
    </message>
    <message>
        <source>%1 was kicked by %2</source>
        <translation>%2 wyrzuca %1</translation>
    </message>
    <message>
        <source>%1 was kicked by %2 (%3)</source>
        <translation>%2 wyrzuca %1 (%3)</translation>
    </message>
</context>
<context>
    <name>MentionsPane</name>
    <message>
        <source>Mentions</source>
        <translation>Wzmianki</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Sieć</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Rozmowa</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Wiersz</translation>
    </message>
</context>
<context>
    <name>MenuCommands</name>
    <message>
        <source>Nickname already in use</source>
        <translation>Nick jest już zajęty</translation>
    </message>
    <message>
        <source>Enter a new nick:</source>
        <translation>Podaj nowy nick:</translation>
    </message>
    <message>
        <source>Add to ignore list</source>
        <translation>Dodaj do listy ignorowanych</translation>
    </message>
    <message>
        <source>Enter a nickname:</source>
        <translation>Podaj nick:</translation>
    </message>
    <message>
        <source>Add to highlight list</source>
        <translation>Dodaj do listy wyróżnień</translation>
    </message>
    <message>
        <source>Add to notify list</source>
        <translation>Dodaj do listy powiadamiania</translation>
    </message>
    <message>
        <source>Join channel</source>
        <translation>Wejdź na kanał</translation>
    </message>
    <message>
        <source>Enter channel to join:</source>
        <translation>Podaj kanał, na który wejść:</translation>
    </message>
    <message>
        <source>Part channel</source>
        <translation>Opuść kanał</translation>
    </message>
    <message>
        <source>Enter channel to part:</source>
        <translation>Podaj kanał do opuszczenia:</translation>
    </message>
    <message>
        <source>List channels</source>
        <translation>Lista kanałów</translation>
    </message>
    <message>
        <source>Enter channel(s) comma&apos;s separated:</source>
        <translation>Podaj kanał lub kanały, rozdzielone przecinkami:</translation>
    </message>
    <message>
        <source>List nicknames on channels</source>
        <translation>Lista nicków na kanałach</translation>
    </message>
    <message>
        <source>Whois input</source>
        <translation>Zapytanie Whois</translation>
    </message>
    <message>
        <source>Enter nickname:</source>
        <translation>Podaj nick:</translation>
    </message>
    <message>
        <source>Whowas input</source>
        <translation>Zapytanie Whowas</translation>
    </message>
    <message>
        <source>Who input</source>
        <translation>Zapytanie Who</translation>
    </message>
    <message>
        <source>Enter nick or channel:</source>
        <translation>Podaj nick lub kanał:</translation>
    </message>
    <message>
        <source>Change nick</source>
        <translation>Zmień nick</translation>
    </message>
    <message>
        <source>Quit IRC</source>
        <translation>Wyjdź z IRC</translation>
    </message>
    <message>
        <source>Enter a quit message:</source>
        <translation>Podaj komunikat pożegnalny:</translation>
    </message>
    <message>
        <source>New favorite sentence</source>
        <translation>Nowe ulubione zdanie</translation>
    </message>
    <message>
        <source>Enter a sentence:</source>
        <translation>Podaj zdanie:</translation>
    </message>
    <message>
        <source>Kick reason</source>
        <translation>Powód wyrzucenia</translation>
    </message>
    <message>
        <source>Enter reason:</source>
        <translation>Podaj powód:</translation>
    </message>
    <message>
        <source>Ban/kick reason</source>
        <translation>Powód bana i wyrzucenia</translation>
    </message>
    <message>
        <source>Notice input</source>
        <translation>Wysłanie notki</translation>
    </message>
    <message>
        <source>Enter message:</source>
        <translation>Podaj wiadomość:</translation>
    </message>
    <message>
        <source>Change topic to...</source>
        <translation>Zmień temat na...</translation>
    </message>
    <message>
        <source>Enter a new topic:</source>
        <translation>Podaj nowy temat:</translation>
    </message>
    <message>
        <source>Channel key</source>
        <translation>Klucz kanału</translation>
    </message>
    <message>
        <source>Enter channel key:</source>
        <translation>Podaj klucz kanału:</translation>
    </message>
    <message>
        <source>Away information</source>
        <translation>Informacja o nieobecności</translation>
    </message>
    <message>
        <source>Enter text:</source>
        <translation>Podaj tekst:</translation>
    </message>
    <message>
        <source>Topic input</source>
        <translation>Ustawienie tematu</translation>
    </message>
    <message>
        <source>Enter channel:</source>
        <translation>Podaj kanał:</translation>
    </message>
    <message>
        <source>Enter new topic:</source>
        <translation>Podaj nowy temat:</translation>
    </message>
    <message>
        <source>Invite input</source>
        <translation>Zaproszenie</translation>
    </message>
    <message>
        <source>Kick input</source>
        <translation>Wyrzucenie</translation>
    </message>
    <message>
        <source>*** Added %1 to ignore list</source>
        <translation>*** Dodano %1 do listy ignorowanych</translation>
    </message>
    <message>
        <source>*** Removed %1 from ignore list</source>
        <translation>*** Usunięto %1 z listy ignorowanych</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>[%1 %2 reply]: %3</source>
        <translation>[%1 odpowiedź %2]: %3</translation>
    </message>
    <message>
        <source>[%1 PING reply]: %2 ms</source>
        <translation>[%1 odpowiedź PING]: %2 ms</translation>
    </message>
</context>
<context>
    <name>Modes</name>
    <message>
        <source>*** %1 sets mode: %2</source>
        <translation>*** %1 ustawia tryb: %2</translation>
    </message>
    <message>
        <source>%1 changes topic to &apos;%2&apos;</source>
        <translation>%1 zmienia temat na &apos;%2&apos;</translation>
    </message>
    <message>
        <source>*** %1 invited %2 to %3</source>
        <translation>*** %1 zaprasza %2 na %3</translation>
    </message>
    <message>
        <source>%1 (%2) invites you to join %3</source>
        <translation>%1 (%2) zaprasza cię na %3</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message numerus="yes">
        <source>*** The notify list has %n nicks; the server watches the first %1 of them</source>
        <translation>
            <numerusform>*** Lista powiadamiania ma %n nick; serwer obserwuje pierwsze %1 z nich</numerusform>
            <numerusform>*** Lista powiadamiania ma %n nicki; serwer obserwuje pierwsze %1 z nich</numerusform>
            <numerusform>*** Lista powiadamiania ma %n nicków; serwer obserwuje pierwsze %1 z nich</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NickListModel</name>
    <message>
        <source>Not logged in</source>
        <translation>Niezalogowany</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>Konto: %1</translation>
    </message>
    <message>
        <source>Away: %1</source>
        <translation>Nieobecny: %1</translation>
    </message>
    <message>
        <source>away</source>
        <translation>nieobecny</translation>
    </message>
    <message>
        <source>away: %1</source>
        <translation>nieobecny: %1</translation>
    </message>
    <message>
        <source>not logged in</source>
        <translation>niezalogowany</translation>
    </message>
    <message>
        <source>account %1</source>
        <translation>konto %1</translation>
    </message>
</context>
<context>
    <name>NotifyList</name>
    <message>
        <source>*** %1 is on IRC</source>
        <translation>*** %1 jest na IRC</translation>
    </message>
    <message>
        <source>*** %1 has left IRC</source>
        <translation>*** %1 opuszcza IRC</translation>
    </message>
</context>
<context>
    <name>Numerics</name>
    <message>
        <source>*** The ban list of %1 has more than %2 entries; only the first %2 are offered for removal</source>
        <translation>*** Lista banów %1 ma więcej niż %2 wpisów; do usunięcia proponowane jest tylko pierwsze %2</translation>
    </message>
    <message>
        <source>%1 banlist</source>
        <translation>Lista banów %1</translation>
    </message>
    <message>
        <source>Select ban to remove:</source>
        <translation>Wybierz ban do usunięcia:</translation>
    </message>
    <message>
        <source>%1 is away: %2</source>
        <translation>%1 – nieobecność: %2</translation>
    </message>
    <message>
        <source>Topic is &apos;%1&apos;</source>
        <translation>Temat: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Set by %1</source>
        <translation>Ustawiony przez %1</translation>
    </message>
    <message>
        <source>Set by %1 on %2</source>
        <translation>Ustawiony przez %1, %2</translation>
    </message>
    <message>
        <source>%1 has been invited to %2</source>
        <translation>Zaproszenie na %2 wysłano do %1</translation>
    </message>
</context>
<context>
    <name>OfferQuestions</name>
    <message>
        <source>%1 offers you the file &quot;%2&quot; (%3, %4 bytes).</source>
        <translation>%1 oferuje Ci plik „%2” (%3, %4 bajtów).</translation>
    </message>
    <message>
        <source>The download folder already holds %1 bytes of it; Resume goes on from there.</source>
        <translation>Folder pobranych zawiera już %1 bajtów tego pliku; Wznów kontynuuje od tego miejsca.</translation>
    </message>
    <message>
        <source>Warning: the offer names %1, an address on a private network. Accept only if you know %2 is on your network.</source>
        <translation>Uwaga: oferta wskazuje %1, adres w sieci prywatnej. Przyjmij tylko wtedy, gdy wiesz, że %2 jest w Twojej sieci.</translation>
    </message>
    <message>
        <source>File offered</source>
        <translation>Oferowany plik</translation>
    </message>
    <message>
        <source>&amp;Accept</source>
        <translation>&amp;Przyjmij</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Wznów</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>&amp;Zapisz jako...</translation>
    </message>
    <message>
        <source>&amp;Decline</source>
        <translation>&amp;Odrzuć</translation>
    </message>
    <message>
        <source>Save the file as</source>
        <translation>Zapisz plik jako</translation>
    </message>
    <message>
        <source>Direct chat offered</source>
        <translation>Propozycja bezpośredniej rozmowy</translation>
    </message>
    <message>
        <source>%1 offers you a direct chat.</source>
        <translation>%1 proponuje Ci bezpośrednią rozmowę.</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Action</source>
        <translation>Akcja</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>Zaproszenie</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Temat</translation>
    </message>
    <message>
        <source>Whois</source>
        <translation>Whois</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Tryb</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Zwykły</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notka</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Powiadamianie</translation>
    </message>
    <message>
        <source>Hlight</source>
        <translation>Wyróżn.</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Wyrzucenie</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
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
        <translation>Kolory tekstu</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Voice color</source>
        <translation>Kolor voice</translation>
    </message>
    <message>
        <source>User color</source>
        <translation>Kolor użytkownika</translation>
    </message>
    <message>
        <source>Nick list colors</source>
        <translation>Kolory listy nicków</translation>
    </message>
    <message>
        <source>Input color</source>
        <translation>Kolor pola wpisywania</translation>
    </message>
    <message>
        <source>Input colors</source>
        <translation>Kolory pola wpisywania</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Połączenie</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Kolory</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Dźwięki</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>Net&amp;work:</source>
        <translation>Sie&amp;ć:</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serwer:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>&amp;Nick:</source>
        <translation>&amp;Nick:</translation>
    </message>
    <message>
        <source>&amp;Alternative nick:</source>
        <translation>&amp;Zapasowy nick:</translation>
    </message>
    <message>
        <source>&amp;Full name:</source>
        <translation>&amp;Imię i nazwisko:</translation>
    </message>
    <message>
        <source>&amp;E-mail:</source>
        <translation>&amp;E-mail:</translation>
    </message>
    <message>
        <source>&amp;Idle minutes before away:</source>
        <translation>&amp;Minuty bezczynności do nieobecności:</translation>
    </message>
    <message>
        <source>Away &amp;message:</source>
        <translation>&amp;Komunikat nieobecności:</translation>
    </message>
    <message>
        <source>From the system language</source>
        <translation>Według języka systemu</translation>
    </message>
    <message>
        <source>Spelling &amp;dictionary:</source>
        <translation>Słownik &amp;pisowni:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Tekst:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Tło:</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Zestawy</translation>
    </message>
    <message>
        <source>&amp;Preset:</source>
        <translation>&amp;Zestaw:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Obraz</translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation>Plik obrazu</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Przenikanie</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>Sound events</source>
        <translation>Zdarzenia dźwiękowe</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Dźwięk</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Plik dźwięku</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Znaczniki czasu</translation>
    </message>
    <message>
        <source>&amp;Part message:</source>
        <translation>Komunikat &amp;wyjścia:</translation>
    </message>
    <message>
        <source>&amp;Quit message:</source>
        <translation>Komunikat &amp;zakończenia:</translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation>Włącz: %1</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>&amp;Dest. Path:</source>
        <translation>&amp;Folder docelowy:</translation>
    </message>
    <message>
        <source>Dest. Path</source>
        <translation>Folder docelowy</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <source>No. of whispers</source>
        <translation>Liczba podpowiedzi</translation>
    </message>
    <message>
        <source>Flush</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Poprzednie</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Czy na pewno?</translation>
    </message>
    <message>
        <source>Delete server</source>
        <translation>Usuń serwer</translation>
    </message>
    <message>
        <source>Enter a nickname:</source>
        <translation>Wpisz nick:</translation>
    </message>
    <message>
        <source>Delete from list</source>
        <translation>Usuń z listy</translation>
    </message>
    <message>
        <source>Erase current whispers?</source>
        <translation>Usunąć bieżące podpowiedzi?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Restore previous whispers?</source>
        <translation>Przywrócić poprzednie podpowiedzi?</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Wyłączone</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standardowe</translation>
    </message>
    <message>
        <source>Colour-blind safe</source>
        <translation>Bezpieczne dla daltonistów</translation>
    </message>
    <message>
        <source>&amp;Nick colours:</source>
        <translation>Kolory &amp;nicków:</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Całe słowa</translation>
    </message>
    <message>
        <source>My nick</source>
        <translation>Mój nick</translation>
    </message>
    <message>
        <source>Highlight my nick</source>
        <translation>Wyróżniaj mój nick</translation>
    </message>
    <message>
        <source>Ignores:</source>
        <translation>Ignorowane:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Wiadomości</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>Notki</translation>
    </message>
    <message>
        <source>CTCP</source>
        <translation>CTCP</translation>
    </message>
    <message>
        <source>Invites</source>
        <translation>Zaproszenia</translation>
    </message>
    <message>
        <source>Joins/Parts</source>
        <translation>Wejścia/wyjścia</translation>
    </message>
    <message>
        <source>&amp;Store the history in a file</source>
        <translation>&amp;Zapisuj historię w pliku</translation>
    </message>
    <message>
        <source>&amp;Lines kept in memory per tab:</source>
        <translation>&amp;Wiersze w pamięci na kartę:</translation>
    </message>
    <message>
        <source>forever</source>
        <translation>bez ograniczeń</translation>
    </message>
    <message>
        <source> days</source>
        <translation> dni</translation>
    </message>
    <message>
        <source>&amp;Keep logged lines for:</source>
        <translation>&amp;Przechowuj zapisane wiersze przez:</translation>
    </message>
    <message>
        <source>Enter a nickname or a nick!user@host mask:</source>
        <translation>Wpisz nick lub maskę nick!user@host:</translation>
    </message>
    <message>
        <source>The mask %1 matches everyone. Ignore everyone?</source>
        <translation>Maska %1 pasuje do wszystkich. Ignorować wszystkich?</translation>
    </message>
    <message>
        <source>Add to ignore list</source>
        <translation>Dodaj do listy ignorowanych</translation>
    </message>
    <message>
        <source>none</source>
        <translation>brak</translation>
    </message>
    <message>
        <source>Lines from the log on &amp;reopening:</source>
        <translation>Wiersze z dziennika przy ponownym &amp;otwarciu:</translation>
    </message>
    <message>
        <source>Lines of the conversations logged on the Files page stay in the history across restarts; the others are deleted when their tab closes. Older lines are read back from the file as you scroll, and Ctrl+Shift+F searches them all. Storing on or off takes effect at the next start. A logged conversation the history does not hold shows the last lines of its log when it opens again.</source>
        <translation>Wiersze rozmów zapisywanych na stronie „Pliki” zostają w historii po ponownym uruchomieniu; pozostałe są usuwane po zamknięciu ich karty. Starsze wiersze są wczytywane z pliku podczas przewijania, a Ctrl+Shift+F przeszukuje je wszystkie. Włączenie lub wyłączenie zapisywania działa od następnego uruchomienia. Zapisywana rozmowa, której nie ma w historii, po ponownym otwarciu pokazuje ostatnie wiersze swojego dziennika.</translation>
    </message>
    <message>
        <source>Transfers</source>
        <translation>Transfery</translation>
    </message>
    <message>
        <source>Lines &amp;fetched from the server&apos;s history:</source>
        <translation>Wiersze &amp;pobierane z historii serwera:</translation>
    </message>
</context>
<context>
    <name>OptionsPages</name>
    <message>
        <source>Short Joins/Parts</source>
        <translation>Krótkie wejścia/wyjścia</translation>
    </message>
    <message>
        <source>Show addresses</source>
        <translation>Pokazuj adresy</translation>
    </message>
    <message>
        <source>Rejoin after kick</source>
        <translation>Wejdź ponownie po wyrzuceniu</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Łącz ponownie</translation>
    </message>
    <message>
        <source>Hide Ping?Pong!</source>
        <translation>Ukryj Ping?Pong!</translation>
    </message>
    <message>
        <source>Skip MOTD</source>
        <translation>Pomiń MOTD</translation>
    </message>
    <message>
        <source>Splash Screen at startup</source>
        <translation>Ekran powitalny przy starcie</translation>
    </message>
    <message>
        <source>Plain text (no colours or styles)</source>
        <translation>Zwykły tekst (bez kolorów i stylów)</translation>
    </message>
    <message>
        <source>No desktop notifications</source>
        <translation>Bez powiadomień pulpitu</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window closes</source>
        <translation>Po zamknięciu okna działaj dalej w zasobniku</translation>
    </message>
    <message>
        <source>Set away when the desktop is idle</source>
        <translation>Ustaw nieobecność, gdy pulpit jest bezczynny</translation>
    </message>
    <message>
        <source>No spell checking</source>
        <translation>Bez sprawdzania pisowni</translation>
    </message>
    <message>
        <source>Log channels</source>
        <translation>Zapisuj kanały</translation>
    </message>
    <message>
        <source>Log priv</source>
        <translation>Zapisuj prywatne</translation>
    </message>
    <message>
        <source>Log status</source>
        <translation>Zapisuj status</translation>
    </message>
    <message>
        <source>Enable debugging mode</source>
        <translation>Włącz tryb debugowania</translation>
    </message>
    <message>
        <source>Enable whispers</source>
        <translation>Włącz podpowiedzi</translation>
    </message>
    <message>
        <source>Self-teaching</source>
        <translation>Samouczenie</translation>
    </message>
    <message>
        <source>Backup on startup</source>
        <translation>Kopia zapasowa przy starcie</translation>
    </message>
    <message>
        <source>Ignores</source>
        <translation>Ignorowani</translation>
    </message>
    <message>
        <source>Add to ignore list</source>
        <translation>Dodaj do listy ignorowanych</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Wyróżnienia</translation>
    </message>
    <message>
        <source>Add to highlight list</source>
        <translation>Dodaj do listy wyróżnień</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Powiadamianie</translation>
    </message>
    <message>
        <source>Add to notify list</source>
        <translation>Dodaj do listy powiadamiania</translation>
    </message>
    <message>
        <source>You must fill in network,<byte value="xd"/>
url and port fields!</source>
        <translation>Musisz wypełnić pola sieci,<byte value="xd"/>
adresu i portu!</translation>
    </message>
    <message>
        <source>The certificate fingerprint must be 64 hexadecimal digits<byte value="xd"/>
(SHA-256), or empty.</source>
        <translation>Odcisk certyfikatu musi mieć 64 cyfry szesnastkowe<byte value="xd"/>
(SHA-256) albo być pusty.</translation>
    </message>
    <message>
        <source>A proxy needs its host and a port<byte value="xd"/>
from 1 to 65535.</source>
        <translation>Proxy wymaga hosta i portu<byte value="xd"/>
od 1 do 65535.</translation>
    </message>
</context>
<context>
    <name>OutputPipeline</name>
    <message>
        <source>*** Logging to %1 resumed</source>
        <translation>*** Wznowiono zapis dziennika do %1</translation>
    </message>
    <message>
        <source>*** Lines are not logged: %1 (%2)</source>
        <translation>*** Wiersze nie są zapisywane w dzienniku: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>OwnMessages</name>
    <message>
        <source>*** Not sent: %1</source>
        <translation>*** Nie wysłano: %1</translation>
    </message>
</context>
<context>
    <name>PickerColours</name>
    <message>
        <source>Black</source>
        <translation>Czarny</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Biały</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Zielony</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Czerwony</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyjan</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Żółty</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Karmazynowy</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Granatowy</translation>
    </message>
    <message>
        <source>Dark green</source>
        <translation>Ciemnozielony</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordowy</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Morski</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Pomarańczowy</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Fioletowy</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Szary</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Srebrny</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>*** Playback of earlier lines:</source>
        <translation>*** Odtworzenie wcześniejszych wierszy:</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 wiersz</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n wiersz</numerusform>
            <numerusform>%n wiersze</numerusform>
            <numerusform>%n wierszy</numerusform>
        </translation>
    </message>
    <message>
        <source>*** End of playback: %1 from %2 to %3</source>
        <translation>*** Koniec odtwarzania: %1 od %2 do %3</translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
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
        <translation>brak odpowiedzi w ciągu %1 s</translation>
    </message>
    <message>
        <source>given up</source>
        <translation>przerwano</translation>
    </message>
    <message>
        <source>it closed the connection without answering</source>
        <translation>zamknął połączenie bez odpowiedzi</translation>
    </message>
    <message>
        <source>its answer was cut short</source>
        <translation>jego odpowiedź została ucięta</translation>
    </message>
    <message>
        <source>general SOCKS server failure</source>
        <translation>ogólny błąd serwera SOCKS</translation>
    </message>
    <message>
        <source>connection not allowed by its rules</source>
        <translation>połączenie niedozwolone przez jego reguły</translation>
    </message>
    <message>
        <source>network unreachable</source>
        <translation>sieć nieosiągalna</translation>
    </message>
    <message>
        <source>host unreachable</source>
        <translation>host nieosiągalny</translation>
    </message>
    <message>
        <source>connection refused by the server</source>
        <translation>serwer odmówił połączenia</translation>
    </message>
    <message>
        <source>TTL expired</source>
        <translation>upłynął TTL</translation>
    </message>
    <message>
        <source>command not supported</source>
        <translation>polecenie nieobsługiwane</translation>
    </message>
    <message>
        <source>address type not supported</source>
        <translation>typ adresu nieobsługiwany</translation>
    </message>
    <message>
        <source>unknown reply %1</source>
        <translation>nieznana odpowiedź %1</translation>
    </message>
    <message>
        <source>the user name or password is too long for SOCKS5</source>
        <translation>nazwa użytkownika lub hasło są za długie dla SOCKS5</translation>
    </message>
    <message>
        <source>it did not accept the user name and password</source>
        <translation>nie przyjął nazwy użytkownika i hasła</translation>
    </message>
    <message>
        <source>its answer is not SOCKS5</source>
        <translation>jego odpowiedź to nie SOCKS5</translation>
    </message>
    <message>
        <source>it wants a sign-in other than a user name and password</source>
        <translation>wymaga logowania innego niż nazwa użytkownika i hasło</translation>
    </message>
    <message>
        <source>it asks for a user name and password</source>
        <translation>wymaga nazwy użytkownika i hasła</translation>
    </message>
    <message>
        <source>it chose a sign-in that was not offered</source>
        <translation>wybrał logowanie, którego nie oferowano</translation>
    </message>
    <message>
        <source>the server name is too long for SOCKS5</source>
        <translation>nazwa serwera jest za długa dla SOCKS5</translation>
    </message>
    <message>
        <source>its answer is not HTTP</source>
        <translation>jego odpowiedź to nie HTTP</translation>
    </message>
    <message>
        <source>its answer is too long</source>
        <translation>jego odpowiedź jest za długa</translation>
    </message>
    <message>
        <source>the server name cannot be sent in a request</source>
        <translation>nazwy serwera nie da się wysłać w żądaniu</translation>
    </message>
    <message>
        <source>it asks for a user name and password (%1)</source>
        <translation>wymaga nazwy użytkownika i hasła (%1)</translation>
    </message>
    <message>
        <source>it did not accept the user name and password (%1)</source>
        <translation>nie przyjął nazwy użytkownika i hasła (%1)</translation>
    </message>
    <message>
        <source>it answered %1</source>
        <translation>odpowiedział %1</translation>
    </message>
    <message>
        <source>the port %1 cannot be asked for</source>
        <translation>nie można zażądać portu %1</translation>
    </message>
    <message>
        <source>*** Proxy %1 refused to connect to %2: %3</source>
        <translation>*** Serwer proxy %1 odmówił połączenia z %2: %3</translation>
    </message>
    <message>
        <source>*** Proxy %1 failed: %2</source>
        <translation>*** Błąd serwera proxy %1: %2</translation>
    </message>
</context>
<context>
    <name>Rejoin</name>
    <message>
        <source>*** Disconnected</source>
        <translation>*** Rozłączono</translation>
    </message>
    <message>
        <source>*** Reconnected</source>
        <translation>*** Połączono ponownie</translation>
    </message>
</context>
<context>
    <name>RemovalDialog</name>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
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
        <translation>%1 godz.</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 godz. %2 min</translation>
    </message>
    <message>
        <source>1 day %1 h</source>
        <translation>1 dzień %1 godz.</translation>
    </message>
    <message numerus="yes">
        <source>%n days %1 h</source>
        <translation>
            <numerusform>%n dzień %1 godz.</numerusform>
            <numerusform>%n dni %1 godz.</numerusform>
            <numerusform>%n dni %1 godz.</numerusform>
        </translation>
    </message>
    <message>
        <source>ddd d MMM yyyy HH:mm</source>
        <extracomment>The date and time a topic was set or a user signed on, as a QDateTime format; its day and month names are English, so a translation had better use numbers.</extracomment>
        <translation>dd.MM.yyyy HH:mm</translation>
    </message>
    <message>
        <source>%1 has been idle %2, signed on %3</source>
        <translation>%1 – bezczynność: %2, zalogowanie: %3</translation>
    </message>
    <message>
        <source>%1 has been idle %2</source>
        <translation>%1 – bezczynność: %2</translation>
    </message>
</context>
<context>
    <name>Sasl</name>
    <message>
        <source>*** SASL %1: %2; signing on without an account</source>
        <translation>*** SASL %1: %2; logowanie bez konta</translation>
    </message>
    <message>
        <source>the server sent more than the exchange has</source>
        <translation>serwer wysłał więcej, niż przewiduje wymiana</translation>
    </message>
    <message>
        <source>%1 (the server may not know your password): sign-in refused</source>
        <translation>%1 (serwer może nie znać twojego hasła): logowanie odrzucone</translation>
    </message>
    <message>
        <source>*** SASL not used: the server offers %1, none of which this server entry can use</source>
        <translation>*** SASL nieużyty: serwer oferuje %1, a żadnego z nich ten wpis serwera nie może użyć</translation>
    </message>
    <message>
        <source>the server&apos;s message is too long</source>
        <translation>wiadomość serwera jest za długa</translation>
    </message>
    <message>
        <source>the server sent a message that is not base64</source>
        <translation>serwer wysłał wiadomość, która nie jest w base64</translation>
    </message>
    <message>
        <source>*** SASL sign-in failed (tried %1); signing on without an account</source>
        <translation>*** Logowanie SASL nie powiodło się (próbowano: %1); logowanie bez konta</translation>
    </message>
    <message>
        <source>*** SASL %1 failed; trying %2</source>
        <translation>*** SASL %1 nie powiódł się; próba z %2</translation>
    </message>
</context>
<context>
    <name>Scram</name>
    <message>
        <source>the server refused: %1</source>
        <translation>serwer odmówił: %1</translation>
    </message>
    <message>
        <source>the server&apos;s first message is malformed</source>
        <translation>pierwsza wiadomość serwera jest błędna</translation>
    </message>
    <message>
        <source>the server asks for %1 iterations (accepted: %2 to %3)</source>
        <translation>serwer żąda %1 iteracji (dopuszczalne: od %2 do %3)</translation>
    </message>
    <message>
        <source>the key could not be derived</source>
        <translation>nie udało się wyprowadzić klucza</translation>
    </message>
    <message>
        <source>the server&apos;s signature does not match</source>
        <translation>podpis serwera się nie zgadza</translation>
    </message>
</context>
<context>
    <name>ServerDialog</name>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>&amp;Sieć</translation>
    </message>
    <message>
        <source>&amp;Server</source>
        <translation>Se&amp;rwer</translation>
    </message>
    <message>
        <source>&amp;Port(s)</source>
        <translation>&amp;Port(y)</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>&amp;Hasło</translation>
    </message>
    <message>
        <source>SASL &amp;account</source>
        <translation>&amp;Konto SASL</translation>
    </message>
    <message>
        <source>SASL passwor&amp;d</source>
        <translation>Hasło SAS&amp;L</translation>
    </message>
    <message>
        <source>Accepted &amp;certificate</source>
        <translation>Przyjęty &amp;certyfikat</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint</source>
        <translation>Odcisk SHA-256</translation>
    </message>
    <message>
        <source>The SHA-256 fingerprint of a certificate you checked yourself; it is accepted for this server even though it does not verify.</source>
        <translation>Odcisk SHA-256 certyfikatu sprawdzonego samodzielnie; jest przyjmowany dla tego serwera, choć nie przechodzi weryfikacji.</translation>
    </message>
    <message>
        <source>A&amp;llow SASL without TLS</source>
        <translation>Zezwól na SASL &amp;bez TLS</translation>
    </message>
    <message>
        <source>Warning: on a port without TLS the SASL account and password cross the network unencrypted, readable by anyone on the way. Without this, SASL is used over TLS only.</source>
        <translation>Ostrzeżenie: na porcie bez TLS konto i hasło SASL przechodzą przez sieć niezaszyfrowane, czytelne dla każdego po drodze. Bez tej opcji SASL jest używany tylko przez TLS.</translation>
    </message>
    <message>
        <source>For every server of this network (empty: as in the options):</source>
        <translation>Dla każdego serwera tej sieci (puste: jak w opcjach):</translation>
    </message>
    <message>
        <source>N&amp;ick</source>
        <translation>N&amp;ick</translation>
    </message>
    <message>
        <source>Alternati&amp;ve nick</source>
        <translation>Zapasowy ni&amp;ck</translation>
    </message>
    <message>
        <source>Real na&amp;me</source>
        <translation>Prawdziwe i&amp;mię</translation>
    </message>
    <message>
        <source>Conn&amp;ect at start</source>
        <translation>Łącz przy st&amp;arcie</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Reach this server through a proxy. The proxy looks up the server&apos;s name, so it never goes to the local name service; TLS still checks the server&apos;s own certificate. The system&apos;s proxy settings are not used.</source>
        <translation>Łącz z tym serwerem przez proxy. Proxy sam tłumaczy nazwę serwera, więc nigdy nie trafia ona do lokalnej usługi nazw; TLS nadal sprawdza certyfikat samego serwera. Ustawienia proxy systemu nie są używane.</translation>
    </message>
    <message>
        <source>Pro&amp;xy</source>
        <translation>Pro&amp;xy</translation>
    </message>
    <message>
        <source>Proxy &amp;host</source>
        <translation>&amp;Host proxy</translation>
    </message>
    <message>
        <source>Proxy p&amp;ort</source>
        <translation>P&amp;ort proxy</translation>
    </message>
    <message>
        <source>Proxy &amp;user</source>
        <translation>&amp;Użytkownik proxy</translation>
    </message>
    <message>
        <source>Proxy passwo&amp;rd</source>
        <translation>Hasło p&amp;roxy</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Certyfikat klienta</translation>
    </message>
    <message>
        <source>PEM file: certificate and key</source>
        <translation>Plik PEM: certyfikat i klucz</translation>
    </message>
    <message>
        <source>A PEM file holding your client certificate and its unencrypted key. It is presented on TLS connections, and SASL EXTERNAL signs you in with it.</source>
        <translation>Plik PEM z certyfikatem klienta i jego niezaszyfrowanym kluczem. Jest przedstawiany przy połączeniach TLS, a SASL EXTERNAL loguje nim.</translation>
    </message>
    <message>
        <source>Client cer&amp;tificate</source>
        <translation>Cer&amp;tyfikat klienta</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Przeglądaj...</translation>
    </message>
    <message>
        <source>PEM files (*.pem *.crt *.key);;All files (*)</source>
        <translation>Pliki PEM (*.pem *.crt *.key);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>The client certificate file cannot be read:
</source>
        <translation>Nie można odczytać pliku certyfikatu klienta:
</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
</context>
<context>
    <name>ServerList</name>
    <message>
        <source>*** Passwords not saved for %1: the key file %2 is damaged or cannot be created, so the servers file keeps their earlier password fields</source>
        <translation>*** Nie zapisano haseł dla %1: plik klucza %2 jest uszkodzony lub nie da się go utworzyć, więc plik serwerów zachowuje dotychczasowe pola haseł</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Join</source>
        <translation>Wejście</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Wyjście</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Rozmowa prywatna</translation>
    </message>
    <message>
        <source>Invite</source>
        <translation>Zaproszenie</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notka</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Wyróżnienie</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Wyrzucenie</translation>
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
        <translation>Odcienie jasności</translation>
    </message>
</context>
<context>
    <name>SignOn</name>
    <message>
        <source>Select an IRC server first!</source>
        <translation>Najpierw wybierz serwer IRC!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Błąd!</translation>
    </message>
    <message>
        <source>*** Already connected to %1</source>
        <translation>*** Już połączono z %1</translation>
    </message>
    <message>
        <source>*** SASL not used: the connection is not encrypted (list a TLS port such as +6697, or allow SASL without TLS for this server)</source>
        <translation>*** SASL nieużyty: połączenie nie jest szyfrowane (podaj port TLS, np. +6697, albo zezwól na SASL bez TLS dla tego serwera)</translation>
    </message>
    <message>
        <source>First fill in an user options!</source>
        <translation>Najpierw wypełnij ustawienia użytkownika!</translation>
    </message>
    <message>
        <source>*** Connecting to %1 (%2)</source>
        <translation>*** Łączenie z %1 (%2)</translation>
    </message>
</context>
<context>
    <name>SlashCommands</name>
    <message>
        <source>* /me: can&apos;t use /me in this window</source>
        <translation>* /me: w tym oknie nie można użyć /me</translation>
    </message>
</context>
<context>
    <name>SocketTransport</name>
    <message>
        <source>*** Cannot find %1: %2</source>
        <translation>*** Nie znaleziono %1: %2</translation>
    </message>
    <message>
        <source>*** Connecting through proxy %1</source>
        <translation>*** Łączenie przez proxy %1</translation>
    </message>
    <message>
        <source>*** Proxy %1 not found</source>
        <translation>*** Nie znaleziono proxy %1</translation>
    </message>
    <message>
        <source>*** Unable to connect to proxy %1 (Connection refused)</source>
        <translation>*** Nie można połączyć z proxy %1 (połączenie odrzucone)</translation>
    </message>
    <message>
        <source>*** TLS handshake with %1 failed (%2)</source>
        <translation>*** Uzgadnianie TLS z %1 nie powiodło się (%2)</translation>
    </message>
    <message>
        <source>*** TLS error: %1</source>
        <translation>*** Błąd TLS: %1</translation>
    </message>
    <message>
        <source>*** Unable to connect (Connection refused)</source>
        <translation>*** Nie można połączyć (połączenie odrzucone)</translation>
    </message>
</context>
<context>
    <name>SplashBox</name>
    <message>
        <source>Quillbury Kelpy version %1</source>
        <translation>Quillbury Kelpy wersja %1</translation>
    </message>
    <message>
        <source>Click or press a key to continue</source>
        <translation>Kliknij lub naciśnij klawisz, aby kontynuować</translation>
    </message>
    <message>
        <source>Welcome to Kelpy</source>
        <translation>Witaj w Kelpy</translation>
    </message>
    <message>
        <source>Welcome to Kelpy, version %1</source>
        <translation>Witaj w Kelpy, wersja %1</translation>
    </message>
</context>
<context>
    <name>SplitterAccessible</name>
    <message>
        <source>Nick list width</source>
        <translation>Szerokość listy nicków</translation>
    </message>
</context>
<context>
    <name>StandardReplies</name>
    <message>
        <source>*** %1 failed: %2</source>
        <translation>*** %1 nie powiodło się: %2</translation>
    </message>
    <message>
        <source>*** Failed: %1</source>
        <translation>*** Niepowodzenie: %1</translation>
    </message>
    <message>
        <source>*** Warning about %1: %2</source>
        <translation>*** Ostrzeżenie dotyczące %1: %2</translation>
    </message>
    <message>
        <source>*** Warning: %1</source>
        <translation>*** Ostrzeżenie: %1</translation>
    </message>
    <message>
        <source>*** Note about %1: %2</source>
        <translation>*** Uwaga dotycząca %1: %2</translation>
    </message>
    <message>
        <source>*** Note: %1</source>
        <translation>*** Uwaga: %1</translation>
    </message>
</context>
<context>
    <name>StsOffer</name>
    <message>
        <source>*** STS policy of %1 ignored: %2</source>
        <translation>*** Zignorowano zasadę STS %1: %2</translation>
    </message>
    <message>
        <source>it names no port</source>
        <translation>nie podaje portu</translation>
    </message>
    <message>
        <source>*** %1 asks for TLS (STS policy): reconnecting on port %2</source>
        <translation>*** %1 wymaga TLS (zasada STS): ponowne łączenie na porcie %2</translation>
    </message>
    <message>
        <source>*** STS policy of %1 not kept: its certificate was not verified</source>
        <translation>*** Nie zachowano zasady STS %1: jego certyfikat nie został zweryfikowany</translation>
    </message>
    <message>
        <source>*** STS policy of %1 could not be saved</source>
        <translation>*** Nie udało się zapisać zasady STS %1</translation>
    </message>
    <message>
        <source>*** STS policy of %1 removed by the server</source>
        <translation>*** Serwer usunął zasadę STS %1</translation>
    </message>
    <message>
        <source>*** STS policy of %1: TLS on port %2 until %3</source>
        <translation>*** Zasada STS %1: TLS na porcie %2 do %3</translation>
    </message>
    <message>
        <source>*** Connecting to %1 with TLS, as its STS policy asks</source>
        <translation>*** Łączenie z %1 przez TLS, zgodnie z jego zasadą STS</translation>
    </message>
    <message>
        <source>*** %1 has an STS policy until %2: connecting with TLS</source>
        <translation>*** %1 ma zasadę STS do %2: łączenie przez TLS</translation>
    </message>
</context>
<context>
    <name>StsPolicies</name>
    <message>
        <source>port=%1 is no port</source>
        <translation>port=%1 to nie port</translation>
    </message>
    <message>
        <source>duration=%1 is not a number of seconds up to ten years</source>
        <translation>duration=%1 to nie liczba sekund do dziesięciu lat</translation>
    </message>
</context>
<context>
    <name>TabStrip</name>
    <message>
        <source>Close tab</source>
        <translation>Zamknij kartę</translation>
    </message>
</context>
<context>
    <name>TabStripAccessible</name>
    <message>
        <source>not joined</source>
        <translation>poza kanałem</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Zamknij kartę</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Rozmowy</translation>
    </message>
    <message>
        <source>new events</source>
        <translation>nowe zdarzenia</translation>
    </message>
    <message>
        <source>new messages</source>
        <translation>nowe wiadomości</translation>
    </message>
    <message>
        <source>highlighted</source>
        <translation>wyróżniona</translation>
    </message>
    <message>
        <source>muted</source>
        <translation>wyciszona</translation>
    </message>
</context>
<context>
    <name>TextViewWidget</name>
    <message>
        <source>New lines below</source>
        <translation>Nowe wiersze poniżej</translation>
    </message>
    <message>
        <source>&amp;Copy link address</source>
        <translation>&amp;Kopiuj adres odnośnika</translation>
    </message>
    <message>
        <source>Unread lines start at: %1</source>
        <translation>Nieprzeczytane wiersze zaczynają się od: %1</translation>
    </message>
    <message>
        <source>Loading history…</source>
        <translation>Wczytywanie historii…</translation>
    </message>
</context>
<context>
    <name>TlsSession</name>
    <message>
        <source>error %1</source>
        <translation>błąd %1</translation>
    </message>
    <message>
        <source>expired</source>
        <translation>wygasł</translation>
    </message>
    <message>
        <source>not yet valid</source>
        <translation>jeszcze nieważny</translation>
    </message>
    <message>
        <source>wrong host</source>
        <translation>niewłaściwy host</translation>
    </message>
    <message>
        <source>self-signed</source>
        <translation>samopodpisany</translation>
    </message>
    <message>
        <source>unknown issuer</source>
        <translation>nieznany wystawca</translation>
    </message>
    <message>
        <source>revoked</source>
        <translation>unieważniony</translation>
    </message>
    <message>
        <source>client certificate %1 not usable: %2</source>
        <translation>certyfikatu klienta %1 nie da się użyć: %2</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>nieczytelny</translation>
    </message>
    <message>
        <source>connection closed</source>
        <translation>połączenie zamknięte</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>przekroczono czas oczekiwania</translation>
    </message>
    <message>
        <source>no certificate</source>
        <translation>brak certyfikatu</translation>
    </message>
</context>
<context>
    <name>TopicLine</name>
    <message>
        <source>Topic of %1</source>
        <translation>Temat %1</translation>
    </message>
    <message>
        <source>New topic of %1</source>
        <translation>Nowy temat %1</translation>
    </message>
    <message>
        <source>No topic</source>
        <translation>Brak tematu</translation>
    </message>
</context>
<context>
    <name>TransfersOptionsPage</name>
    <message>
        <source>Choose download folder</source>
        <translation>Wybierz folder pobranych</translation>
    </message>
    <message>
        <source>&amp;Download folder:</source>
        <translation>&amp;Folder pobranych:</translation>
    </message>
    <message>
        <source>Download folder</source>
        <translation>Folder pobranych</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>bez limitu</translation>
    </message>
    <message>
        <source>&amp;Largest file accepted:</source>
        <translation>&amp;Największy przyjmowany plik:</translation>
    </message>
    <message>
        <source>nick or nick!user@host masks, separated by spaces</source>
        <translation>nick lub maski nick!user@host, oddzielone spacjami</translation>
    </message>
    <message>
        <source>&amp;Accept without asking from:</source>
        <translation>Przyjmuj &amp;bez pytania od:</translation>
    </message>
    <message>
        <source>the address of the server connection</source>
        <translation>adres połączenia z serwerem</translation>
    </message>
    <message>
        <source>Own &amp;address offered:</source>
        <translation>Oferowany własny &amp;adres:</translation>
    </message>
    <message>
        <source>any, or a range such as 5000-5010</source>
        <translation>dowolny lub zakres, np. 5000-5010</translation>
    </message>
    <message>
        <source>&amp;Ports:</source>
        <translation>P&amp;orty:</translation>
    </message>
    <message>
        <source>&amp;Passive offers (the other side listens)</source>
        <translation>Oferty &amp;pasywne (czeka druga strona)</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Stop a transfer silent for:</source>
        <translation>&amp;Zatrzymaj transfer po ciszy przez:</translation>
    </message>
</context>
<context>
    <name>TransfersWindow</name>
    <message>
        <source>Transfers</source>
        <translation>Transfery</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Postęp</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Prędkość</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Pozostało</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Szczegóły</translation>
    </message>
    <message>
        <source>&amp;Cancel transfer</source>
        <translation>&amp;Anuluj transfer</translation>
    </message>
    <message>
        <source>&amp;Open folder</source>
        <translation>&amp;Otwórz folder</translation>
    </message>
    <message>
        <source>C&amp;lear finished</source>
        <translation>&amp;Usuń zakończone</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/s</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>od %1</translation>
    </message>
    <message>
        <source>to %1</source>
        <translation>do %1</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Hide</source>
        <translation>Ukryj</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Nieobecny</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Kelpy: messages for you (%1)</source>
        <translation>Kelpy: wiadomości dla ciebie (%1)</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
</context>
<context>
    <name>UserUpdates</name>
    <message>
        <source>*** %1 is away: %2</source>
        <translation>*** %1 – nieobecność: %2</translation>
    </message>
    <message>
        <source>*** %1 is back</source>
        <translation>*** %1 wraca</translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Start chatting</source>
        <translation>Zacznij rozmawiać</translation>
    </message>
    <message>
        <source>Choose the nick others will know you by and a server to connect to. Everything here can be changed later in File &gt; Options.</source>
        <translation>Wybierz nick, pod którym będą cię znać inni, i serwer, z którym chcesz się połączyć. Wszystko to można później zmienić w Plik &gt; Opcje.</translation>
    </message>
    <message>
        <source>&amp;Nick:</source>
        <translation>&amp;Nick:</translation>
    </message>
    <message>
        <source>&amp;Real name:</source>
        <translation>Prawdziwe &amp;imię:</translation>
    </message>
    <message>
        <source>&amp;Add server...</source>
        <translation>&amp;Dodaj serwer...</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serwer:</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Połącz</translation>
    </message>
    <message>
        <source>&amp;Not now</source>
        <translation>Nie &amp;teraz</translation>
    </message>
    <message>
        <source>Type a nick, one word without spaces.</source>
        <translation>Wpisz nick: jedno słowo bez spacji.</translation>
    </message>
    <message>
        <source>Type a real name (any words will do).</source>
        <translation>Wpisz prawdziwe imię (mogą to być dowolne słowa).</translation>
    </message>
    <message>
        <source>Choose a server, or add one.</source>
        <translation>Wybierz serwer lub dodaj nowy.</translation>
    </message>
</context>
</TS>
