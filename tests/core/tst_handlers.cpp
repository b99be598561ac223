// Server event handlers: what each line shows where, in which colour, what it sends and
// which sounds it plays; and the nick-list changes of joins, parts, quits, kicks and modes.
#include "FakeClient.h"
#include "protocol/Handlers.h"

#include <QTest>

namespace {
// A client signed on as "me" that has joined #x, whose names are me @op +vo bob carl.
std::unique_ptr<FakeClient> inChannel() {
    // The names carry ranks: op is an operator, vo has voice, and bob, carl and me have none. The
    // nick list therefore starts as @op +vo bob carl me, ranks first and then by name, which every
    // table case and most tests below build on.
    auto fake = std::make_unique<FakeClient>();
    fake->joinChannel("#x", "me @op +vo bob carl");
    return fake;
}

// Seconds since the epoch of the fake clock's fixed moment. The ping reply cases derive their
// timestamps from it: fixedNow()*1000-250 taken as milliseconds shows 250 ms, and fixedNow()-10
// taken as seconds shows 10000 ms. A timestamp in either unit is therefore shown in milliseconds.
qint64 fixedNow() {
    return FixedClock().now().toSecsSinceEpoch();
}
} // namespace

// Table cases cover single server lines. The slots after them cover what needs several lines, a
// moving clock or checks of the nick rows.
class TestHandlers : public QObject {
    Q_OBJECT
  private slots:
    void events_data();
    void events();
    void ownJoinSelectsAndCollectsNames();
    void ownPartRemovesTheTabAndKickKeepsIt();
    void userDetailsReachEveryRow();
    void endlessBatchIsBounded();
    void splitWithoutBatchesSummedUp();
    void privateActionOpensQueryUnlessIgnored();
    void soundChoice_data();
    void soundChoice();
};

void TestHandlers::events_data() {
    // A case gives settings, lines fed first, the line under test, then expected shown lines (tab,
    // text, colour), sent lines, sounds in order and, where given, one channel's nick rows. A
    // shown line without .in belongs to the conversation of empty name, read by lines(QString()).
    // Mode cases fix which letters take a parameter: o, v and other rank letters of the server's
    // PREFIX take a nick; b and k take one either way; l takes one only when set; unknown letters
    // take none. So "+ntov bob carl" ops bob and voices carl.
    addServerLineCases({
        // Joins, parts, nick changes, quits, kicks.
        {.name = "join long with address",
         .settings = {{"show_adr", 1}, {"short_jp", 0}},
         .line = ":ann!a@host JOIN :#x",
         .shown = {{.in = "#x", .text = "*** ann (a@host) has joined #x", .colour = ClassJoin}},
         .sounds = {"join"}},
        {.name = "join short",
         .settings = {{"show_adr", 1}, {"short_jp", 1}},
         .line = ":ann!a@host JOIN :#x",
         .shown = {{.in = "#x", .text = "*** Joins: ann (a@host)", .colour = ClassJoin}},
         .sounds = {"join"}},
        {.name = "own join, nick in other case",
         .line = ":ME!m@h JOIN :#y",
         .shown = {{.in = "#y", .text = "*** Now talking in #y", .colour = ClassJoin}},
         .sounds = {"join"}},
        {.name = "part long",
         .settings = {{"show_adr", 0}, {"short_jp", 0}},
         .line = ":bob!b@h PART #x :bye",
         .shown = {{.in = "#x", .text = "*** bob has left #x", .colour = ClassPart}},
         .sounds = {"part"}},
        {.name = "part short",
         .settings = {{"show_adr", 2}, {"short_jp", 5}},
         .line = ":bob!b@h PART #x :bye",
         .shown = {{.in = "#x", .text = "*** Parts: bob", .colour = ClassPart}},
         .sounds = {"part"}},
        {.name = "own part shows nothing", .line = ":me!m@h PART #x", .sounds = {"part"}},
        {.name = "nick in two channels",
         .before = {":me!m@h JOIN :#y", ":srv 353 me @ #y :me bob", ":srv 366 me #y :End",
                    ":bob!b@h PRIVMSG me :hi"},
         .line = ":bob!b@h NICK :rob",
         .shown = {{.in = "#x", .text = "bob is now known as rob", .colour = ClassNick},
                   {.in = "#y", .text = "bob is now known as rob", .colour = ClassNick}}},
        {.name = "own nick",
         .line = ":me!m@h NICK :me2",
         .shown = {{.text = "Your nick is now me2", .colour = ClassNick},
                   {.in = "#x", .text = "Your nick is now me2", .colour = ClassNick}}},
        {.name = "nick without a new nick", .line = ":bob!b@h NICK"},
        {.name = "quit one word",
         .line = ":bob!b@h QUIT :word",
         .shown = {{.in = "#x", .text = "*** bob Quit (word)", .colour = ClassQuit}},
         .sounds = {"quit"}},
        {.name = "quit reason rejoined",
         .settings = {{"show_adr", 1}},
         .line = ":bob!b@h QUIT :Quit: gone home",
         .shown =
             {{.in = "#x", .text = "*** bob (b@h) Quit (Quit: gone home)", .colour = ClassQuit}},
         .sounds = {"quit"}},
        {.name = "quit of someone in no list", .line = ":zed!z@h QUIT :x", .sounds = {"quit"}},
        {.name = "kick other",
         .line = ":op!o@h KICK #x bob :flood",
         .shown = {{.in = "#x", .text = "bob was kicked by op (flood)", .colour = ClassKick}},
         .sounds = {"kick"}},
        {.name = "kick without reason",
         .settings = {{"show_adr", 1}},
         .line = ":op!o@h KICK #x bob",
         .shown = {{.in = "#x", .text = "bob was kicked by op (bob)", .colour = ClassKick}},
         .sounds = {"kick"}},
        {.name = "kick me, rejoin",
         .settings = {{"rejoin", 1}},
         .line = ":op!o@h KICK #x me :flood",
         .shown =
             {{.in = "#x", .text = "You were kicked from #x by op (flood)", .colour = ClassKick}},
         .sent = {"JOIN #x"},
         .sounds = {"kick"},
         .nicks = NickRows{"#x", {}}},
        {.name = "kick me, no rejoin",
         .settings = {{"rejoin", 0}},
         .line = ":op!o@h KICK #x ME :flood",
         .shown =
             {{.in = "#x", .text = "You were kicked from #x by op (flood)", .colour = ClassKick}},
         .sounds = {"kick"},
         .nicks = NickRows{"#x", {}}},
        {.name = "kick me, empty reason",
         .line = ":op!o@h KICK #x me :",
         .shown = {{.in = "#x", .text = "You were kicked from #x by op", .colour = ClassKick}},
         .sounds = {"kick"}},
        {.name = "kick me from a channel without a tab",
         .settings = {{"rejoin", 1}},
         .line = ":op!o@h KICK #gone me :out",
         .shown = {{.text = "You were kicked from #gone by op (out)", .colour = ClassKick}},
         .sounds = {"kick"}},
        // Messages, notices, CTCP.
        {.name = "channel message",
         .line = ":bob!b@h PRIVMSG #x :hello there",
         .shown = {{.in = "#x", .text = "<bob> hello there", .colour = ClassNormal}}},
        {.name = "message to a channel without tab",
         .line = ":bob!b@h PRIVMSG #q :hi",
         .shown = {{.text = "<bob> hi", .colour = ClassNormal}}},
        {.name = "private message opens a query",
         .line = ":bob!b@h PRIVMSG me :hi there",
         .shown = {{.in = "bob", .text = "<bob> hi there", .colour = ClassNormal}},
         .sounds = {"query"}},
        // Typing notices and reactions carry everything in their tags: nothing to show.
        {.name = "typing notice", .line = "@+typing=active :bob!b@h TAGMSG #x"},
        {.name = "reaction, private", .line = "@+draft/react=x;+draft/reply=1 :bob!b@h TAGMSG me"},
        {.name = "ignored",
         .settings = {{"en_ignore", 1}, {"ignore", "carl BOB "}},
         .line = ":bob!b@h PRIVMSG me :hi"},
        {.name = "ignore list switched off",
         .settings = {{"en_ignore", 0}, {"ignore", "bob "}},
         .line = ":bob!b@h PRIVMSG #x :hi",
         .shown = {{.in = "#x", .text = "<bob> hi", .colour = ClassNormal}}},
        {.name = "highlight",
         .settings = {{"en_hlights", 1}, {"hlights", "cat fish "}},
         .line = ":bob!b@h PRIVMSG #x :I like FISH",
         .shown = {{.in = "#x", .text = "<bob> I like FISH", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "highlight absent flag is on",
         .settings = {{"en_hlights", ""}, {"hlights", "cat "}},
         .line = ":bob!b@h PRIVMSG #x :concat",
         .shown = {{.in = "#x", .text = "<bob> concat", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "no highlight item in text",
         .settings = {{"en_hlights", 1}, {"hlights", "cat fish"}},
         .line = ":bob!b@h PRIVMSG #x :fish",
         .shown = {{.in = "#x", .text = "<bob> fish", .colour = ClassNormal}}},
        {.name = "empty highlight item matches all",
         .settings = {{"en_hlights", 1}, {"hlights", "cat  fish "}},
         .line = ":bob!b@h PRIVMSG #x :anything",
         .shown = {{.in = "#x", .text = "<bob> anything", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "own nick is a highlight, in any case",
         .line = ":bob!b@h PRIVMSG #x :ME, look",
         .shown = {{.in = "#x", .text = "<bob> ME, look", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "own nick inside a longer word or nick is none",
         .line = ":bob!b@h PRIVMSG #x :meet me_too",
         .shown = {{.in = "#x", .text = "<bob> meet me_too", .colour = ClassNormal}}},
        {.name = "own nick after the same letters inside a word",
         .line = ":bob!b@h PRIVMSG #x :meme, then me",
         .shown = {{.in = "#x", .text = "<bob> meme, then me", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "another own nick is looked for after a change",
         .ownNick = "Zed",
         .line = ":bob!b@h PRIVMSG #x :me and zed",
         .shown = {{.in = "#x", .text = "<bob> me and zed", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "own nick highlight switched off",
         .settings = {{"hlownnick", 0}},
         .line = ":bob!b@h PRIVMSG #x :me?",
         .shown = {{.in = "#x", .text = "<bob> me?", .colour = ClassNormal}}},
        {.name = "own nick in an action",
         .line = ":bob!b@h PRIVMSG #x :\x01"
                 "ACTION waves at me\x01",
         .shown = {{.in = "#x", .text = "* bob waves at me", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "highlights switched off",
         .settings = {{"en_hlights", 0}, {"hlights", "fish "}},
         .line = ":bob!b@h PRIVMSG #x :fish",
         .shown = {{.in = "#x", .text = "<bob> fish", .colour = ClassNormal}}},
        {.name = "notice before sign-on",
         .ownNick = "",
         .line = ":srv NOTICE * :text",
         .shown = {{.in = "#x", .text = "-srv- text", .colour = ClassNotice}}},
        {.name = "notice to me goes to the selected tab",
         .line = ":bob!b@h NOTICE me :psst",
         .shown = {{.in = "#x", .text = "-bob- psst", .colour = ClassNotice}},
         .sounds = {"notice"}},
        {.name = "channel notice",
         .before = {":me!m@h JOIN :#y"},
         .line = ":bob!b@h NOTICE #x :text",
         .shown = {{.in = "#x", .text = "-bob:#x- text", .colour = ClassNotice}},
         .sounds = {"notice"}},
        {.name = "notice to a channel without tab",
         .line = ":bob!b@h NOTICE #q :text",
         .shown = {{.text = "-bob:#q- text", .colour = ClassNotice}},
         .sounds = {"notice"}},
        {.name = "ignored notice",
         .settings = {{"en_ignore", 1}, {"ignore", "bob "}},
         .line = ":bob!b@h NOTICE me :x"},
        {.name = "ctcp ping request",
         .line = ":bob!b@h PRIVMSG me :\x01PING 1000\x01",
         .shown = {{.text = "[bob PING]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01PING 1000\x01"},
         .sounds = {"ping"}},
        {.name = "ctcp ping in a channel",
         .line = ":bob!b@h PRIVMSG #x :\x01ping 7\x01",
         .shown = {{.in = "#x", .text = "[bob:#x PING]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01ping 7\x01"},
         .sounds = {"ping"}},
        {.name = "ctcp ping reply in milliseconds",
         .line =
             ":bob!b@h NOTICE me :\x01PING " + QByteArray::number(fixedNow() * 1000 - 250) + "\x01",
         .shown = {{.in = "#x", .text = "[bob PING reply]: 250 ms", .colour = ClassPing}}},
        {.name = "ctcp ping reply in seconds",
         .line = ":bob!b@h NOTICE me :\x01PING " + QByteArray::number(fixedNow() - 10) + "\x01",
         .shown = {{.in = "#x", .text = "[bob PING reply]: 10000 ms", .colour = ClassPing}}},
        {.name = "ctcp version without argument",
         .line = ":bob!b@h PRIVMSG me :\x01VERSION\x01",
         .shown = {{.text = "[bob VERSION]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01VERSION Kelpy " KELPY_VERSION
                  ", an IRC client for the Linux desktop\x01"}},
        {.name = "ctcp version in a channel, lower case",
         .line = ":bob!b@h PRIVMSG #x :\x01version\x01",
         .shown = {{.in = "#x", .text = "[bob:#x VERSION]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01VERSION Kelpy " KELPY_VERSION
                  ", an IRC client for the Linux desktop\x01"}},
        {.name = "ctcp time",
         .line = ":bob!b@h PRIVMSG me :\x01TIME\x01",
         .shown = {{.text = "[bob TIME]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01TIME " + FixedClock().now().toString(Qt::RFC2822Date) + "\x01"}},
        {.name = "ctcp clientinfo",
         .line = ":bob!b@h PRIVMSG me :\x01"
                 "CLIENTINFO\x01",
         .shown = {{.text = "[bob CLIENTINFO]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01"
                  "CLIENTINFO ACTION CLIENTINFO PING SOURCE TIME VERSION\x01"}},
        {.name = "ctcp source",
         .line = ":bob!b@h PRIVMSG me :\x01SOURCE\x01",
         .shown = {{.text = "[bob SOURCE]", .colour = ClassPing}},
         .sent = {"NOTICE bob :\x01SOURCE Kelpy " KELPY_VERSION
                  ": the source comes with the program\x01"}},
        {.name = "ctcp version reply",
         .line = ":bob!b@h NOTICE me :\x01VERSION Other 2.1\x01",
         .shown = {{.in = "#x", .text = "[bob VERSION reply]: Other 2.1", .colour = ClassPing}}},
        {.name = "ignored ctcp version",
         .settings = {{"en_ignore", 1}, {"ignore", "bob "}},
         .line = ":bob!b@h PRIVMSG me :\x01VERSION\x01"},
        {.name = "ignored ctcp ping",
         .settings = {{"en_ignore", 1}, {"ignore", "bob "}},
         .line = ":bob!b@h PRIVMSG me :\x01PING 1\x01"},
        {.name = "action in a channel",
         .line = ":bob!b@h PRIVMSG #x :\x01"
                 "ACTION waves\x01",
         .shown = {{.in = "#x", .text = "* bob waves", .colour = ClassAction}}},
        {.name = "action highlighted",
         .settings = {{"en_hlights", 1}, {"hlights", "wave "}},
         .line = ":bob!b@h PRIVMSG #x :\x01"
                 "ACTION waves\x01",
         .shown = {{.in = "#x", .text = "* bob waves", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "action as notice is ignored",
         .line = ":bob!b@h NOTICE #x :\x01"
                 "ACTION waves\x01"},
        {.name = "ctcp space after the close", .line = ":bob!b@h PRIVMSG me :\x01PING\x01 1 2"},
        {.name = "ctcp without close", .line = ":bob!b@h PRIVMSG me :\x01PING 1"},
        {.name = "ctcp delimiter alone", .line = ":bob!b@h NOTICE me :\x01"},
        {.name = "unknown ctcp",
         .line = ":bob!b@h PRIVMSG me :\x01"
                 "FINGER now\x01"},
        {.name = "ctcp without a word", .line = ":bob!b@h PRIVMSG me :\x01\x01"},
        // Modes, topics, invitations.
        {.name = "mode op",
         .line = ":op!o@h MODE #x +o bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +o bob", .colour = ClassMode}},
         .sounds = {"op"}},
        {.name = "mode sounds in order",
         .line = ":op!o@h MODE #x +v-o+o-v carl op bob vo",
         .shown = {{.in = "#x",
                    .text = "*** op sets mode: +v-o+o-v carl op bob vo",
                    .colour = ClassMode}},
         .sounds = {"voice", "deop", "op", "devoice"}},
        {.name = "user mode",
         .line = ":me MODE me :+i",
         .shown = {{.text = "*** me sets mode: +i", .colour = ClassMode}}},
        {.name = "mode with its last parameter marked as trailing",
         .line = ":op!o@h MODE #x +vo carl :bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +vo carl :bob", .colour = ClassMode}},
         .sounds = {"voice", "op"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+carl", "+vo", "me"}}},
        {.name = "mode for ghost",
         .line = ":op!o@h MODE #x +o ghost",
         .shown = {{.in = "#x", .text = "*** op sets mode: +o ghost", .colour = ClassMode}}},
        {.name = "mode letters outnumber parameters",
         .line = ":op!o@h MODE #x +ooovk bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +ooovk bob", .colour = ClassMode}},
         .sounds = {"op"}},
        {.name = "topic",
         .line = ":bob!b@h TOPIC #x :hello",
         .shown = {{.in = "#x", .text = "bob changes topic to 'hello'", .colour = ClassTopic}}},
        {.name = "invite",
         .settings = {{"show_adr", 0}},
         .line = ":bob!b@h INVITE me :#y",
         .shown = {{.text = "bob (b@h) invites you to join #y", .colour = ClassInvite}},
         .sounds = {"invite"}},

        // The nick list of #x, which starts as @op +vo bob carl me.
        {.name = "join adds once",
         .before = {":ann!a@h JOIN :#x"},
         .line = ":ANN!a@h JOIN :#x",
         .shown = {{.in = "#x", .text = "*** ANN has joined #x", .colour = ClassJoin}},
         .sounds = {"join"},
         .nicks = NickRows{"#x", {"@op", "+vo", "ann", "bob", "carl", "me"}}},
        {.name = "part, quit and kick remove",
         .before = {":bob!b@h PART #x", ":carl!c@h QUIT :bye"},
         .line = ":op!o@h KICK #x vo :out",
         .shown = {{.in = "#x", .text = "vo was kicked by op (out)", .colour = ClassKick}},
         .sounds = {"kick"},
         .nicks = NickRows{"#x", {"@op", "me"}}},
        {.name = "nick keeps the mode",
         .line = ":vo!v@h NICK :aa",
         .shown = {{.in = "#x", .text = "vo is now known as aa", .colour = ClassNick}},
         .nicks = NickRows{"#x", {"@op", "+aa", "bob", "carl", "me"}}},
        {.name = "op",
         .line = ":op!o@h MODE #x +o bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +o bob", .colour = ClassMode}},
         .sounds = {"op"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+vo", "carl", "me"}}},
        {.name = "op and voice",
         .line = ":op!o@h MODE #x +ov bob carl",
         .shown = {{.in = "#x", .text = "*** op sets mode: +ov bob carl", .colour = ClassMode}},
         .sounds = {"op", "voice"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+carl", "+vo", "me"}}},
        {.name = "deop falls back to voice",
         .before = {":op!o@h MODE #x +v op"},
         .line = ":op!o@h MODE #x -o op",
         .shown = {{.in = "#x", .text = "*** op sets mode: -o op", .colour = ClassMode}},
         .sounds = {"deop"},
         .nicks = NickRows{"#x", {"+op", "+vo", "bob", "carl", "me"}}},
        {.name = "ban mask consumed",
         .line = ":op!o@h MODE #x +bo *!*@bob bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +bo *!*@bob bob", .colour = ClassMode}},
         .sounds = {"op"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+vo", "carl", "me"}}},
        {.name = "key consumed either way",
         .line = ":op!o@h MODE #x -kv key vo",
         .shown = {{.in = "#x", .text = "*** op sets mode: -kv key vo", .colour = ClassMode}},
         .sounds = {"devoice"},
         .nicks = NickRows{"#x", {"@op", "bob", "carl", "me", "vo"}}},
        {.name = "limit removed takes no parameter",
         .line = ":op!o@h MODE #x -l+o bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: -l+o bob", .colour = ClassMode}},
         .sounds = {"op"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+vo", "carl", "me"}}},
        {.name = "limit given takes one",
         .line = ":op!o@h MODE #x +lo 10 bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +lo 10 bob", .colour = ClassMode}},
         .sounds = {"op"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+vo", "carl", "me"}}},
        {.name = "unknown letters take nothing",
         .line = ":op!o@h MODE #x +ntov bob carl",
         .shown = {{.in = "#x", .text = "*** op sets mode: +ntov bob carl", .colour = ClassMode}},
         .sounds = {"op", "voice"},
         .nicks = NickRows{"#x", {"@bob", "@op", "+carl", "+vo", "me"}}},
        {.name = "ghost changes nothing",
         .line = ":op!o@h MODE #x +o ghost",
         .shown = {{.in = "#x", .text = "*** op sets mode: +o ghost", .colour = ClassMode}},
         .nicks = NickRows{"#x", {"@op", "+vo", "bob", "carl", "me"}}},
        {.name = "letters without parameters",
         .before = {":op!o@h MODE #x +ov"},
         .line = ":op!o@h MODE #x +o  bob",
         .shown = {{.in = "#x", .text = "*** op sets mode: +o  bob", .colour = ClassMode}},
         .nicks = NickRows{"#x", {"@op", "+vo", "bob", "carl", "me"}}},
        {.name = "user mode changes no list",
         .line = ":me MODE me :+o bob",
         .shown = {{.text = "*** me sets mode: +o bob", .colour = ClassMode}},
         .nicks = NickRows{"#x", {"@op", "+vo", "bob", "carl", "me"}}},

        // Ranks as the server's PREFIX names them; with multi-prefix every rank is kept.
        {.name = "multi-prefix names keep every rank",
         .before = {":srv 005 me PREFIX=(qaohv)~&@%+ :are supported", ":me!m@h JOIN :#y"},
         .line = ":srv 353 me = #y :~@+q &%a @+o %h +v me",
         .shown = {{.text = "= #y :~@+q &%a @+o %h +v me", .colour = ClassNormal}},
         .nicks = NickRows{"#y", {"~q", "&a", "@o", "%h", "+v", "me"}}},
        {.name = "voice survives a deop",
         .before = {":me!m@h JOIN :#y", ":srv 353 me = #y :@+o me", ":op!o@h MODE #y -o o"},
         .line = ":op!o@h MODE #y -v o",
         .shown = {{.in = "#y", .text = "*** op sets mode: -v o", .colour = ClassMode}},
         .sounds = {"devoice"},
         .nicks = NickRows{"#y", {"me", "o"}}},
        {.name = "a deop keeps the voice",
         .before = {":me!m@h JOIN :#y", ":srv 353 me = #y :@+o me"},
         .line = ":op!o@h MODE #y -o o",
         .shown = {{.in = "#y", .text = "*** op sets mode: -o o", .colour = ClassMode}},
         .sounds = {"deop"},
         .nicks = NickRows{"#y", {"+o", "me"}}},
        {.name = "ranks of another server's table",
         .before = {":srv 005 me PREFIX=(Yov)!@+ :are supported", ":me!m@h JOIN :#y",
                    ":srv 353 me = #y :!@boss @op +vo me"},
         .line = ":op!o@h MODE #y +Y-o vo op",
         .shown = {{.in = "#y", .text = "*** op sets mode: +Y-o vo op", .colour = ClassMode}},
         .sounds = {"deop"},
         .nicks = NickRows{"#y", {"!boss", "!vo", "me", "op"}}},
        {.name = "userhost-in-names: the nick without its address",
         .before = {":me!m@h JOIN :#y"},
         .line = ":srv 353 me = #y :@op!o@host.example me!m@h ann!~a@b",
         .shown = {{.text = "= #y :@op!o@host.example me!m@h ann!~a@b", .colour = ClassNormal}},
         .nicks = NickRows{"#y", {"@op", "ann", "me"}}},

        // What the server tells about users changes no line of a channel.
        {.name = "host change is silent", .line = ":bob!b@h CHGHOST nb new.host"},
        {.name = "real-name change is silent", .line = ":bob!b@h SETNAME :Robert B"},
        {.name = "account change is silent", .line = ":bob!b@h ACCOUNT bobby"},
        {.name = "away in the channel is silent", .line = ":bob!b@h AWAY :lunch"},
        {.name = "away said in the private tab",
         .before = {":bob!b@h PRIVMSG me :hi"},
         .line = ":bob!b@h AWAY :lunch",
         .shown = {{.in = "bob", .text = "*** bob is away: lunch", .colour = ClassInfo}}},
        {.name = "back said in the private tab",
         .before = {":bob!b@h PRIVMSG me :hi", ":bob!b@h AWAY :lunch"},
         .line = ":bob!b@h AWAY",
         .shown = {{.in = "bob", .text = "*** bob is back", .colour = ClassInfo}}},
        {.name = "someone else invited (invite-notify)",
         .line = ":op!o@h INVITE ann #x",
         .shown = {{.in = "#x", .text = "*** op invited ann to #x", .colour = ClassInvite}}},

        // Batches: a netsplit or netjoin is one line per channel when the batch ends.
        {.name = "netsplit summed up",
         .before = {":srv BATCH +s1 netsplit hub.net leaf.net", "@batch=s1 :bob!b@h QUIT :a b",
                    "@batch=s1 :vo!v@h QUIT :a b", "@batch=s1 :ghost!g@h QUIT :a b"},
         .line = ":srv BATCH -s1",
         .shown = {{.in = "#x",
                    .text = "*** Netsplit (hub.net leaf.net): 2 left: bob, vo",
                    .colour = ClassQuit}},
         .sounds = {"quit"},
         .nicks = NickRows{"#x", {"@op", "carl", "me"}}},
        {.name = "netjoin summed up",
         .before = {":srv BATCH +j netjoin hub.net leaf.net", "@batch=j :dan!d@h JOIN #x",
                    "@batch=j :eve!e@h JOIN #x acct :Eve"},
         .line = ":srv BATCH -j",
         .shown = {{.in = "#x",
                    .text = "*** Netjoin (hub.net leaf.net): 2 joined: dan, eve",
                    .colour = ClassJoin}},
         .sounds = {"join"},
         .nicks = NickRows{"#x", {"@op", "+vo", "bob", "carl", "dan", "eve", "me"}}},
        {.name = "netsplit nested in another batch",
         .before = {":srv BATCH +outer draft/other", "@batch=outer :srv BATCH +s netsplit a b",
                    "@batch=s :bob!b@h QUIT :a b"},
         .line = ":srv BATCH -outer",
         .shown = {{.in = "#x", .text = "*** Netsplit (a b): 1 left: bob", .colour = ClassQuit}},
         .sounds = {"quit"},
         .nicks = NickRows{"#x", {"@op", "+vo", "carl", "me"}}},
        {.name = "unknown batch type shown as usual",
         .before = {":srv BATCH +h example.com/unknown #x"},
         .line = "@batch=h :bob!b@h PRIVMSG #x :old",
         .shown = {{.in = "#x", .text = "<bob> old", .colour = ClassNormal}}},
        {.name = "line of a batch never opened shown as usual",
         .line = "@batch=zz :bob!b@h QUIT :gone",
         .shown = {{.in = "#x", .text = "*** bob Quit (gone)", .colour = ClassQuit}},
         .sounds = {"quit"}},
        {.name = "batch end of no batch", .line = ":srv BATCH -nothing"},
        // Without batches a netsplit is told by a quit reason of two servers' names only.
        {.name = "quit naming one server",
         .line = ":bob!b@h QUIT :hub.net",
         .shown = {{.in = "#x", .text = "*** bob Quit (hub.net)", .colour = ClassQuit}},
         .sounds = {"quit"}},
        {.name = "quit naming the same server twice",
         .line = ":bob!b@h QUIT :hub.net hub.net",
         .shown = {{.in = "#x", .text = "*** bob Quit (hub.net hub.net)", .colour = ClassQuit}},
         .sounds = {"quit"}},
        {.name = "quit with a link",
         .line = ":bob!b@h QUIT :see https://hub.net/x",
         .shown =
             {{.in = "#x", .text = "*** bob Quit (see https://hub.net/x)", .colour = ClassQuit}},
         .sounds = {"quit"}},
        {.name = "quit of three names",
         .line = ":bob!b@h QUIT :a.net b.net c.net",
         .shown = {{.in = "#x", .text = "*** bob Quit (a.net b.net c.net)", .colour = ClassQuit}},
         .sounds = {"quit"}},

        // FAIL, WARN and NOTE in the tab they concern.
        {.name = "fail about a channel",
         .line = ":srv FAIL JOIN CHANNEL_FULL #x :Cannot join: the channel is full",
         .shown = {{.in = "#x",
                    .text = "*** JOIN failed: Cannot join: the channel is full",
                    .colour = ClassInfo2}}},
        {.name = "warning without a tab",
         .line = ":srv WARN REHASH CERTS_EXPIRED #none :Certificate expires soon",
         .shown = {{.text = "*** Warning about REHASH: Certificate expires soon",
                    .colour = ClassInfo2}}},
        {.name = "note about no command",
         .line = ":srv NOTE * OPER_MESSAGE :Services restart at noon",
         .shown = {{.text = "*** Note: Services restart at noon", .colour = ClassInfo}}},
        {.name = "fail cut short", .line = ":srv FAIL", .shown = {{.text = "*** Failed: "}}},
    });
}

void TestHandlers::events() {
    // Each row gets a fresh client from inChannel, so no case sees the lines, settings or sounds
    // of another. The current row's case is checked against this client.
    auto fake = inChannel();
    checkServerLineCase(*fake);
}

// What the server says of a user lands in the user's row of every channel that has it.
void TestHandlers::userDetailsReachEveryRow() {
    auto fake = inChannel();
    // bob's address comes only from #y's names, where user@host follows the nick. His rows in #x
    // and #y are separate, and the loop below checks that both are updated.
    fake->joinChannel("#y", "me bob!b@names.host");
    // A join that carries an account and a real name after the channel fills ann's address,
    // account and real name.
    fake->line(":ann!a@join.host JOIN #x ann-acct :Ann Real");
    fake->line(":bob!b@h AWAY :gone fishing");
    // The account tag on an ordinary message sets bob's account in every channel he is in.
    fake->line("@account=bobacct :bob!b@h PRIVMSG #x :hi");
    // A literal * account is stored exactly as it comes.
    fake->line(":carl!c@h ACCOUNT *");
    fake->line(":carl!c@h CHGHOST cc new.host");
    fake->line(":carl!c@h SETNAME :Carl New");
    // The row is looked up afresh on each call, so every check sees the list as the lines before
    // it left it.
    auto row = [&](const char* channel, const char* nick) -> const UserDetails& {
        const NickList& list = *fake->network->conversations.nickListByName(channel);
        return list.row(list.find(QString::fromLatin1(nick))).user();
    };
    QCOMPARE(row("#y", "bob").address, "b@names.host");
    QCOMPARE(row("#x", "ann").address, "a@join.host");
    QCOMPARE(row("#x", "ann").account, "ann-acct");
    QCOMPARE(row("#x", "ann").realName, "Ann Real");
    for (const char* channel : {"#x", "#y"}) {
        QVERIFY(row(channel, "bob").away);
        QCOMPARE(row(channel, "bob").awayMessage, "gone fishing");
        QCOMPARE(row(channel, "bob").account, "bobacct");
    }
    QCOMPARE(row("#x", "carl").account, "*");
    QCOMPARE(row("#x", "carl").address, "cc@new.host");
    QCOMPARE(row("#x", "carl").realName, "Carl New");
    // AWAY without text means back: both the flag and the message are cleared.
    fake->line(":bob!b@h AWAY");
    QVERIFY(!row("#y", "bob").away);
    QVERIFY(row("#y", "bob").awayMessage.isEmpty());
}

// A netsplit batch that never ends shows what it collected once it reaches its limit; its
// further quits are shown one by one.
void TestHandlers::endlessBatchIsBounded() {
    auto fake = inChannel();
    // A channel of its own, so the batch's quits land in #big and the summary names only its
    // users.
    fake->line(":me!m@h JOIN :#big");
    // The names arrive in replies of 100 nicks each, from u0 through uMaxLines, which is one more
    // than a batch holds. qMin stops the last reply at uMaxLines. With MaxLines at 5000 that makes
    // 51 replies, the last holding u5000 alone.
    for (int i = 0; i <= OpenBatches::MaxLines; i += 100) {
        QByteArray names;
        for (int n = i; n < qMin(i + 100, OpenBatches::MaxLines + 1); ++n)
            names += " u" + QByteArray::number(n);
        fake->line(":srv 353 me = #big :me" + names);
    }
    fake->line(":srv 366 me #big :End of /NAMES list.");
    fake->line(":srv BATCH +s netsplit a b");
    // What the join and the names showed is dropped, so shown() counts only the batch's output.
    fake->clearRecords();
    // Exactly MaxLines quits are collected without showing anything.
    for (int i = 0; i < OpenBatches::MaxLines; ++i)
        fake->line("@batch=s :u" + QByteArray::number(i) + "!u@h QUIT :a b");
    QCOMPARE(fake->shown().size(), 0);
    // One quit past the limit shows the collected split first, then this quit as an ordinary line
    // of its own.
    fake->line("@batch=s :u" + QByteArray::number(OpenBatches::MaxLines) + "!u@h QUIT :a b");
    // On failure, the message prints the first 300 characters of what was shown, enough to tell
    // which lines came.
    QVERIFY2(fake->shown().size() == 2, qPrintable(fake->shown().join('\n').left(300)));
    // The summary names the first 20 nicks and counts the rest: 5000 - 20 = 4980 more. These texts
    // hold only while MaxLines is 5000.
    QVERIFY(fake->shown()[0].startsWith("#big|*** Netsplit (a b): 5000 left: u0, u1,"));
    QVERIFY(fake->shown()[0].endsWith(", u19, 4980 more"));
    QCOMPARE(fake->shown()[1], "#big|*** u5000 Quit (a b)");
    // Quits held in a batch still leave the nick list at once: of 5002 names, only me is left.
    QCOMPARE(fake->network->conversations.nickListByName("#big")->count(), 1);
    // Showing the summary at the limit also closes the batch, so none stays open.
    QVERIFY(fake->network->exchanges.batches.batches.empty());

    // One that stays open too long is shown when the server's next line comes.
    fake->set("hideping", 1);
    fake->line(":srv BATCH +late netsplit a b");
    fake->line("@batch=late :bob!b@h QUIT :a b");
    fake->clearRecords();
    // Exactly MaxSeconds after the batch opened is still within the bound. One second more, and
    // the next line shows the split.
    fake->clock.time = fake->clock.time.addSecs(OpenBatches::MaxSeconds);
    fake->line("PING :x");
    QCOMPARE(fake->shown().size(), 0);
    fake->clock.time = fake->clock.time.addSecs(1);
    fake->line("PING :x");
    // value(0) yields an empty string when nothing was shown, so a missing summary fails this
    // compare instead of reading past the list.
    QCOMPARE(fake->shown().value(0), "#x|*** Netsplit (a b): 1 left: bob");
    QVERIFY(fake->network->exchanges.batches.batches.empty());
}

// A server without batches: quits whose reason names two servers are summed up once they stop
// coming, and the same nicks' joins after the netjoin too; after that their joins are their
// own again.
void TestHandlers::splitWithoutBatchesSummedUp() {
    auto fake = inChannel();
    fake->set("hideping", 1);
    fake->clearRecords();
    // A reason made of two server names marks these quits as a split. They are held rather than
    // shown, yet the nicks leave the list at once.
    fake->line(":bob!b@h QUIT :hub.net *.leaf.net");
    fake->line(":vo!v@h QUIT :hub.net *.leaf.net");
    QCOMPARE(fake->shown(), QStringList());
    QCOMPARE(fake->nicks("#x"), (QStringList{"@op", "carl", "me"}));
    // The summary waits for QuietMs after the quits. At QuietMs - 1 nothing is shown; at QuietMs
    // exactly, one line names both nicks.
    fake->clock.time = fake->clock.time.addMSecs(OpenBatches::QuietMs - 1);
    fake->line("PING :x");
    QCOMPARE(fake->shown(), QStringList());
    fake->clock.time = fake->clock.time.addMSecs(1);
    fake->line("PING :x");
    QCOMPARE(fake->shown(), QStringList{"#x|*** Netsplit (hub.net *.leaf.net): 2 left: bob, vo"});

    fake->clearRecords();
    // The same nicks coming back, in any letter case, are held as that split's netjoin. BOB is
    // listed as he now writes his nick.
    fake->line(":BOB!b@h JOIN #x");
    fake->line(":vo!v@h JOIN #x");
    fake->line(":carl!c@h QUIT :hub.net other.net"); // another split, summed up on its own
    fake->clock.time = fake->clock.time.addMSecs(OpenBatches::QuietMs);
    fake->line("PING :x");
    // Once the quiet time has passed, both summaries come, the netjoin first, each with its own
    // pair of server names.
    QCOMPARE(fake->shown(), (QStringList{"#x|*** Netjoin (hub.net *.leaf.net): 2 joined: BOB, vo",
                                         "#x|*** Netsplit (hub.net other.net): 1 left: carl"}));
    QCOMPARE(fake->nicks("#x"), (QStringList{"@op", "BOB", "me", "vo"}));

    fake->clearRecords();
    // With the netjoin summed up, vo is no longer held. A part and a rejoin show two lines of
    // their own, and the join names vo without any Netjoin summary.
    fake->line(":vo!v@h PART #x :brb");
    fake->line(":vo!v@h JOIN #x");
    QCOMPARE(fake->shown().size(), 2);
    QVERIFY2(fake->shown()[1].startsWith("#x|*** ") && fake->shown()[1].contains("vo"),
             qPrintable(fake->shown()[1]));
    QVERIFY(!fake->shown()[1].contains("Netjoin"));
}

void TestHandlers::ownJoinSelectsAndCollectsNames() {
    // A client with no channel yet. Its own JOIN creates #x, selects it and marks it as the
    // channel whose names are being collected.
    FakeClient fake;
    fake.line(":me!m@h JOIN :#x");
    QCOMPARE(fake.network->conversations.currentIndex(), fake.indexOf("#x"));
    QCOMPARE(fake.network->exchanges.namesChannel, QStringLiteral("#x"));
    // A long names reply comes in several parts; the last name of a part may be repeated.
    fake.line(":srv 353 me = #x :@op bob");
    // bob, repeated at the start of the next part, is listed once.
    fake.line(":srv 353 me = #x :carl bob");
    // A names reply for another channel adds nothing to #x.
    fake.line(":srv 353 me = #other :zed");
    QCOMPARE(fake.nicks("#x"), (QStringList{"@op", "bob", "carl"}));
    fake.line(":srv 366 me #x :End of /NAMES list.");
    // The end of names clears the collecting channel, so the late reply below leaves #x's list
    // unchanged.
    QVERIFY(fake.network->exchanges.namesChannel.isEmpty());
    fake.line(":srv 353 me = #x :late");
    QCOMPARE(fake.nicks("#x"), (QStringList{"@op", "bob", "carl"}));
    // Every names reply is also shown in the conversation of empty name as its text from the "="
    // on.
    QCOMPARE(fake.lines(QString()).mid(0, 3),
             (QStringList{"= #x :@op bob", "= #x :carl bob", "= #other :zed"}));
}

void TestHandlers::ownPartRemovesTheTabAndKickKeepsIt() {
    auto fake = inChannel();
    fake->line(":me!m@h JOIN :#y");
    // Our own PART closes the tab, and the selection falls back to the first conversation.
    fake->line(":me!m@h PART #y :bye");
    QCOMPARE(fake->indexOf("#y"), -1);
    QCOMPARE(fake->network->conversations.currentIndex(), 0);
    // Kicked with "rejoin" on: the tab stays, not joined, and the join again leaves the
    // selected tab alone.
    fake->set("rejoin", 1);
    // The lines shown before the kick must remain as the start of the tab.
    const QStringList before = fake->lines("#x");
    fake->line(":op!o@h KICK #x me :out");
    const int index = fake->indexOf("#x");
    // The tab keeps its place after the first one and is marked not joined. The client sends JOIN
    // #x on its own.
    QVERIFY(index > 0);
    QVERIFY(!fake->network->conversations.conversationAt(index)->joined);
    QCOMPARE(fake->lines("#x").mid(0, before.size()), before);
    QCOMPARE(fake->transport.sent.last(), QStringLiteral("JOIN #x"));
    // The server's answer to that JOIN marks the tab joined again without selecting it.
    fake->line(":me!m@h JOIN :#x");
    QVERIFY(fake->network->conversations.conversationAt(index)->joined);
    QCOMPARE(fake->network->conversations.currentIndex(), 0);
    // Kicked again without "rejoin": /join brings it back and selects it.
    fake->set("rejoin", 0);
    fake->line(":op!o@h KICK #x me :out");
    fake->clearRecords();
    QVERIFY(fake->transport.sent.isEmpty());
    // This join reuses the tab at its old index and now selects it. A count of 2 means no second
    // #x tab was made.
    fake->line(":me!m@h JOIN :#x");
    QCOMPARE(fake->network->conversations.currentIndex(), index);
    QCOMPARE(fake->network->conversations.count(), 2);
}

void TestHandlers::privateActionOpensQueryUnlessIgnored() {
    auto fake = inChannel();
    // Settings are given as name=value pairs separated by ";", and the ignore list's items end in
    // a space, as in the table's cases.
    fake->prepare("en_ignore=1;ignore=evil ", {});
    // An ignored sender's action opens no query and plays no sound.
    fake->line(":evil!e@h PRIVMSG me :\x01"
               "ACTION waves\x01");
    QCOMPARE(fake->indexOf("evil"), -1);
    QVERIFY(fake->sound.events.isEmpty());
    // Anyone else's private action opens a query holding the action line and plays the query
    // sound, yet the selection stays on #x.
    fake->line(":bob!b@h PRIVMSG me :\x01"
               "ACTION waves\x01");
    QCOMPARE(fake->lines("bob"), QStringList{"* bob waves"});
    QCOMPARE(fake->sound.events, QStringList{"query"});
    QCOMPARE(fake->network->conversations.currentIndex(), fake->indexOf("#x"));
}

void TestHandlers::soundChoice_data() {
    QTest::addColumn<QVariant>("enabled"); // invalid: "snd_enable" absent
    QTest::addColumn<QString>("file");     // stored for the event "join"
    QTest::addColumn<bool>("plays");
    QTest::newRow("absent switch counts as on") << QVariant() << "join.wav" << true;
    QTest::newRow("on") << QVariant(1) << "door.wav" << true;
    QTest::newRow("off") << QVariant(0) << "join.wav" << false;
    // An empty file name stored for the event means no sound, even with the switch on.
    QTest::newRow("silent event") << QVariant(1) << "" << false;
}

void TestHandlers::soundChoice() {
    QFETCH(QVariant, enabled);
    QFETCH(QString, file);
    QFETCH(bool, plays);
    FakeClient fake;
    // A valid value is written. An invalid one removes the key, so it is the setting's absence
    // that is tested, not a stored empty value.
    if (enabled.isValid())
        fake.set("snd_enable", enabled);
    else
        fake.settings->removeValue(Settings::SettingsKey, "snd_enable");
    // The sound is stored as a bare file name. When played, it is expected at installDir() joined
    // with that name.
    fake.settings->writeSound("join", file);
    fake.line(":ann!a@h JOIN :#x");
    // paths records each sound played: one full path when it plays, none otherwise.
    QCOMPARE(fake.sound.paths, plays ? QStringList{fake.installDir() + file} : QStringList{});
}

// Runs the slots without a GUI application, as the other test files here do.
QTEST_GUILESS_MAIN(TestHandlers)
#include "tst_handlers.moc"
