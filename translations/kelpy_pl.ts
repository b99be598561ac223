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
    <name>HueGridWidget</name>
    <message>
        <source>Hues</source>
        <translation>Odcienie</translation>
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
        <source>Lines of the conversations logged on the Files page stay in the history across restarts; the others are deleted when their tab closes. Older lines are read back from the file as you scroll, and Ctrl+Shift+F searches them all. Storing on or off takes effect at the next start.</source>
        <translation>Wiersze rozmów zapisywanych na stronie „Pliki” zostają w historii po ponownym uruchomieniu; pozostałe są usuwane po zamknięciu ich karty. Starsze wiersze są wczytywane z pliku podczas przewijania, a Ctrl+Shift+F przeszukuje je wszystkie. Włączenie lub wyłączenie zapisywania działa od następnego uruchomienia.</translation>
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
    <name>RemovalDialog</name>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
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
