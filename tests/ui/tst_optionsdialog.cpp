// The options dialog over a headless client: every page loads from the settings and stores
// back on OK, Cancel stores nothing, the server editor and the special lists.
#include "HeadlessClient.h"

#include "connection/SignOn.h"
#include "options/OptionsDialog.h"
#include "options/ServerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
// A file that cannot be opened reads as the bytes "<missing>" instead of failing. A before/after
// comparison still runs, and a file that was there before and is gone after shows up as a change.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A headless client whose servers.txt is seeded with three tab-separated lines: network, host,
// ports, an empty password field, then CRLF. "Net" and "NET" differ only in case. The second line
// carries two ports. The tests depend on this order: irc.one.example is position 0,
// irc.two.example is 1 and irc.three.example is 2.
struct OptionsFixture : HeadlessClient {
    OptionsFixture() {
        // This is written before any dialog opens, so every test starts from these three servers
        // unless it calls writeServers again.
        writeServers("Net\tirc.one.example\t6667\t\r\n"
                     "NET\tirc.two.example\t6667,7000\t\r\n"
                     "Other\tirc.three.example\t6697\t\r\n");
    }
    // Truncating makes the file hold exactly the given bytes. If the open fails, the old content
    // stays and nothing reports it.
    void writeServers(const QByteArray& bytes) {
        QFile file(installDir() + QStringLiteral("servers.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    }
    // The raw bytes are compared rather than parsed values, so any rewrite shows up, even one that
    // only changes order or line endings.
    QByteArray serversBytes() const { return fileBytes(installDir() + "servers.txt"); }
    QByteArray settingsBytes() const { return fileBytes(settings->filePath()); }
    // The dialog as it opens, its questions answered by `answer`, its prompt by `typed`.
    std::unique_ptr<OptionsDialog> open() {
        // The two question hooks are replaced so no modal box appears. Each call is logged in
        // `questions` as "caption|text", with the caption first for both hooks even though their
        // arguments come in different orders. The replies come from `answer` and `typed` as they
        // stand at the moment of the call.
        auto dialog = std::make_unique<OptionsDialog>(*network);
        dialog->askYesNo = [this](const QString& text, const QString& caption) {
            questions << caption + QLatin1Char('|') + text;
            return answer;
        };
        // The prompt reports success only when `typed` is non-empty, so leaving `typed` empty
        // plays the user cancelling the prompt.
        dialog->prompt = [this](const QString& caption, const QString& label, QString& out) {
            questions << caption + QLatin1Char('|') + label;
            out = typed;
            return !typed.isEmpty();
        };
        return dialog;
    }
    // Reads the raw stored string under SettingsKey, so check boxes compare as "1" or "0" and
    // numbers as their decimal text.
    QString stored(const char* name) const {
        return settings->rawValue(Settings::SettingsKey, QString::fromLatin1(name)).toString();
    }
    // Confirmations are answered yes unless a test sets this to false before the call that asks.
    bool answer = true;
    QString typed;
    QStringList questions;
};

// Looks a control up by its object name. qFatal ends the whole run when the name is absent, so a
// renamed control stops the tests at once instead of handing back a null pointer.
template <typename T> T* child(QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

// Collects the item texts in display order, so a test can check the whole list and its order in
// one comparison.
QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
} // namespace

// Each slot builds its own fixture or dialog, so no state passes from one test to the next.
class TestOptionsDialog : public QObject {
    Q_OBJECT
  private slots:
    void okWithoutChangesRewritesTheSameValues();
    void cancelStoresNothing();
    void everyPageStoresWhatItShows();
    void textFieldsStopAtTheirLimit();
    void ignoreEntriesShowAndChangeTheirTypes();
    void pictureFileSelection_data();
    void pictureFileSelection();
    void networksGroupIgnoringCaseServersBySpelling();
    void serverEditorAddsEditsAndDeletes();
    void serverDialogWarnsWhenAFieldIsMissing();
    void serverDialogKeepsSaslAndTheAcceptedCertificate();
    void serverDialogEditsTheProxy();
    void serverDialogKeepsTheClientCertificate();
    void specialListsAddOnceAndDeleteAfterAsking();
    void nonsenseSettingsOpenWithSaneValues();
    void incompleteUserSettingsLeadToTheOptions();
};

// Non-default values are stored first so the dialog has something to carry. Storing must reproduce
// the file byte for byte, including the trailing space of "alice bob ", for the comparisons below
// to pass.
void TestOptionsDialog::okWithoutChangesRewritesTheSameValues() {
    OptionsFixture f;
    f.set("whspmax", 3);
    f.set("ignore", "alice bob ");
    const QByteArray settingsBefore = f.settingsBytes();
    const QByteArray serversBefore = f.serversBytes();
    auto dialog = f.open();
    // The combo showing "3" proves the stored value was loaded, not a default kept.
    QCOMPARE(child<QComboBox>(*dialog, "1612")->currentText(), QStringLiteral("3"));
    dialog->accept();
    QCOMPARE(f.settingsBytes(), settingsBefore);
    QCOMPARE(f.serversBytes(), serversBefore);
}

// Changes are made on several pages, a server is deleted with the answer yes, and the colours are
// reset. Rejecting must then leave both files byte-identical, so each of these must touch only the
// dialog's own copy until OK.
void TestOptionsDialog::cancelStoresNothing() {
    OptionsFixture f;
    const QByteArray settingsBefore = f.settingsBytes();
    const QByteArray serversBefore = f.serversBytes();
    auto dialog = f.open();
    child<QLineEdit>(*dialog, "1110")->setText(QStringLiteral("changed"));
    child<QCheckBox>(*dialog, "skipmotd")->setChecked(true);
    f.answer = true;
    // answer is already true by default; setting it again makes sure the deletion really goes
    // ahead inside the dialog.
    dialog->deleteSelectedServer();
    dialog->restoreDefaultColours();
    dialog->reject();
    QCOMPARE(f.settingsBytes(), settingsBefore);
    QCOMPARE(f.serversBytes(), serversBefore);
}

void TestOptionsDialog::everyPageStoresWhatItShows() {
    OptionsFixture f;
    // One colour is spoiled before opening, so resetting to defaults and pressing OK has a visible
    // effect on the program's own table, checked at the end.
    f.network->env.colours[ClassAction] = 0;
    auto dialog = f.open();
    child<QLineEdit>(*dialog, "1110")->setText(QStringLiteral("newnick"));
    child<QLineEdit>(*dialog, "1116")->setText(QStringLiteral("me@host.example"));
    child<QCheckBox>(*dialog, "skipmotd")->setChecked(true);
    child<QCheckBox>(*dialog, "splashscr")->setChecked(false);
    child<QCheckBox>(*dialog, "bmp")->setChecked(true);
    child<QSlider>(*dialog, "1312")->setValue(9);
    child<QCheckBox>(*dialog, "snd_enable")->setChecked(false);
    auto* events = child<QTreeWidget>(*dialog, "1403");
    // Row 2, column 1 of the events tree is stored under the "query" sound key. The "join" row,
    // left alone, still stores "join.wav".
    events->topLevelItem(2)->setText(1, QStringLiteral("query.wav"));
    child<QCheckBox>(*dialog, "tstamps")->setChecked(true);
    child<QLineEdit>(*dialog, "1505")->setText(QStringLiteral("bye"));
    child<QCheckBox>(*dialog, "not_whois")->setChecked(true);
    child<QCheckBox>(*dialog, "logpriv")->setChecked(true);
    child<QLineEdit>(*dialog, "1605")->setText(QStringLiteral("/tmp/logs/"));
    // Index 4 is stored as "5", as checked below.
    child<QComboBox>(*dialog, "1612")->setCurrentIndex(4);
    auto* servers = child<QComboBox>(*dialog, "1102");
    // The server is stored as a line position in servers.txt: choosing "Other" gives
    // irc.three.example, stored as "2".
    servers->setCurrentIndex(servers->findText(QStringLiteral("Other")));
    dialog->restoreDefaultColours();
    dialog->accept();

    QCOMPARE(f.stored("nick"), QStringLiteral("newnick"));
    QCOMPARE(f.stored("email"), QStringLiteral("me@host.example"));
    QCOMPARE(f.stored("skipmotd"), QStringLiteral("1"));
    QCOMPARE(f.stored("splashscr"), QStringLiteral("0"));
    QCOMPARE(f.stored("bmp"), QStringLiteral("1"));
    QCOMPARE(f.stored("bmpblend"), QStringLiteral("9"));
    QCOMPARE(f.stored("snd_enable"), QStringLiteral("0"));
    QCOMPARE(f.settings->rawValue(Settings::SoundsKey, "query").toString(),
             QStringLiteral("query.wav"));
    QCOMPARE(f.settings->rawValue(Settings::SoundsKey, "join").toString(),
             QStringLiteral("join.wav"));
    QCOMPARE(f.stored("tstamps"), QStringLiteral("1"));
    QCOMPARE(f.stored("quitmsg"), QStringLiteral("bye"));
    QCOMPARE(f.stored("not_whois"), QStringLiteral("1"));
    QCOMPARE(f.stored("logpriv"), QStringLiteral("1"));
    QCOMPARE(f.stored("logpath"), QStringLiteral("/tmp/logs/"));
    QCOMPARE(f.stored("whspmax"), QStringLiteral("5"));
    QCOMPARE(f.stored("server"), QStringLiteral("2"));
    // The program's own colour table follows what was stored.
    QVERIFY(f.network->env.colours == SettingsDefaults::defaultColours());
}

// Typing 70 characters into the nick field stops at 59. setText is cut by the same limit, so the
// 300-character full name is stored as 249.
void TestOptionsDialog::textFieldsStopAtTheirLimit() {
    OptionsFixture f;
    auto dialog = f.open();
    auto* nick = child<QLineEdit>(*dialog, "1110");
    nick->clear();
    QTest::keyClicks(nick, QString(70, QLatin1Char('n')));
    QCOMPARE(nick->text().size(), 59);
    child<QLineEdit>(*dialog, "1114")->setText(QString(300, QLatin1Char('f')));
    dialog->accept();
    QCOMPARE(f.stored("nick").size(), 59);
    QCOMPARE(f.stored("fullname").size(), 249);
}

// Each row lists the pictures created in the install dir, the stored bmpfile and what OK stores.
// An empty value takes the first file. A prefix matches ignoring case. A name with no file selects
// none. With no pictures an empty value stays empty.
void TestOptionsDialog::pictureFileSelection_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("saved");
    const QStringList two{QStringLiteral("alpha.bmp"), QStringLiteral("beta.bmp")};
    QTest::newRow("empty takes the first") << two << QString() << QStringLiteral("alpha.bmp");
    QTest::newRow("prefix ignoring case")
        << two << QStringLiteral("BET") << QStringLiteral("beta.bmp");
    QTest::newRow("gone selects none") << two << QStringLiteral("gone.bmp") << QString();
    QTest::newRow("no pictures") << QStringList() << QString() << QString();
}

void TestOptionsDialog::pictureFileSelection() {
    QFETCH(QStringList, files);
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    OptionsFixture f;
    for (const QString& name : files) {
        // Opening for writing creates an empty file, which is closed when `picture` leaves scope
        // at the end of each pass.
        QFile picture(f.installDir() + name);
        QVERIFY(picture.open(QIODevice::WriteOnly));
    }
    f.set("bmpfile", stored);
    auto dialog = f.open();
    dialog->accept();
    QCOMPARE(f.stored("bmpfile"), saved);
}

// Stored server 1 is irc.two.example under the network spelled "NET". The networks combo merges it
// into "Net".
void TestOptionsDialog::networksGroupIgnoringCaseServersBySpelling() {
    OptionsFixture f;
    f.set("server", 1); // irc.two.example, network NET
    auto dialog = f.open();
    auto* networks = child<QComboBox>(*dialog, "1102");
    auto* servers = child<QComboBox>(*dialog, "1103");
    QCOMPARE(items(networks), (QStringList{"Net", "Other"}));
    // The one item reads "Net": only the server spelled so is listed, so NET's cannot be
    // shown selected and the first of the list is.
    QCOMPARE(items(servers), QStringList{"irc.one.example"});
    dialog->accept();
    // Pressing OK without touching anything changes the stored server from 1 to 0.
    QCOMPARE(f.stored("server"), QStringLiteral("0"));
}

void TestOptionsDialog::serverEditorAddsEditsAndDeletes() {
    OptionsFixture f;
    f.set("server", 2);
    auto dialog = f.open();
    auto* networks = child<QComboBox>(*dialog, "1102");
    auto* servers = child<QComboBox>(*dialog, "1103");
    // The hook copies `next` into the entry and reports success. It captures `next` by reference,
    // so reassigning `next` below changes what the following edit returns.
    ServerEntry next{"Fresh", "irc.fresh.example", "6667", "secret"};
    dialog->editServer = [&next](ServerEntry& entry) {
        entry = next;
        return true;
    };
    // After the add, the networks list reads Fresh, Net, Other, with the new entry selected.
    dialog->addServer();
    QCOMPARE(items(networks), (QStringList{"Fresh", "Net", "Other"}));
    // The server just added is the one chosen.
    QCOMPARE(networks->currentText(), QStringLiteral("Fresh"));
    QCOMPARE(servers->currentText(), QStringLiteral("irc.fresh.example"));
    networks->setCurrentIndex(networks->findText("Other"));
    QCOMPARE(servers->currentText(), QStringLiteral("irc.three.example"));

    // The edit moves Other's only server to Fresh, so Other leaves the networks list.
    next = {"Fresh", "irc.moved.example", "7000", ""};
    dialog->editSelectedServer(); // Other's server moves to Fresh, still chosen
    QCOMPARE(networks->currentText(), QStringLiteral("Fresh"));
    QCOMPARE(items(servers), (QStringList{"irc.fresh.example", "irc.moved.example"}));
    QCOMPARE(servers->currentText(), QStringLiteral("irc.moved.example"));
    QCOMPARE(items(networks), (QStringList{"Fresh", "Net"}));

    // With the answer no, the question is asked once and both servers stay.
    f.answer = false;
    dialog->deleteSelectedServer();
    QCOMPARE(f.questions, QStringList{"Delete server|Are you sure?"});
    QCOMPARE(servers->count(), 2);
    f.answer = true;
    // With the answer yes, the selected irc.moved.example goes. The stored "0" is the position of
    // irc.one.example in the rewritten file, whose first two lines keep their original order.
    dialog->deleteSelectedServer();
    dialog->accept();
    QCOMPARE(f.stored("server"), QStringLiteral("0"));
    const QByteArray file = f.serversBytes();
    // Fresh's password field is written starting with "$sealed1$". Neither the plain password
    // "secret" nor the deleted server appears anywhere in the file.
    QVERIFY(file.startsWith("Net\tirc.one.example\t6667\t\r\nNET\tirc.two.example\t6667,7000\t\r\n"
                            "Fresh\tirc.fresh.example\t6667\t$sealed1$"));
    QVERIFY(!file.contains("secret"));
    QVERIFY(!file.contains("moved"));
}

// The network field gets 70 characters and keeps 59. The port is left empty, so the first accept
// only warns and the dialog stays open.
void TestOptionsDialog::serverDialogWarnsWhenAFieldIsMissing() {
    ServerDialog dialog(ServerEntry{});
    QStringList warnings;
    dialog.warn = [&warnings](const QString& text, const QString& caption) {
        warnings << caption + QLatin1Char('|') + text;
    };
    dialog.findChild<QLineEdit*>("3102")->setText(QString(70, QLatin1Char('N')));
    dialog.findChild<QLineEdit*>("3104")->setText(QStringLiteral("irc.example"));
    dialog.findChild<QLineEdit*>("3108")->setText(QStringLiteral("pw"));
    QCOMPARE(dialog.findChild<QLineEdit*>("3108")->echoMode(), QLineEdit::Password);
    // open() shows the dialog without a modal loop, so isVisible can be checked after a refused
    // accept.
    dialog.open();
    dialog.accept();
    QCOMPARE(warnings, QStringList{"Warning|You must fill in network,\nurl and port fields!"});
    QVERIFY(dialog.isVisible());
    dialog.findChild<QLineEdit*>("3106")->setText(QStringLiteral("6667"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.entry().network, QString(59, QLatin1Char('N')));
    QCOMPARE(dialog.entry().password, QStringLiteral("pw"));
}

// The SASL fields and the accepted certificate are edited with the entry; a fingerprint
// that is not one is refused with a warning, one typed in another form is stored canonical.
void TestOptionsDialog::serverDialogKeepsSaslAndTheAcceptedCertificate() {
    // The fields are given in order: network, host, port, server password, SASL account, SASL
    // password. The plain-SASL choice is left unset.
    ServerEntry entry{"Net", "irc.example", "+6697", "", "acct", "old"};
    ServerDialog dialog(entry);
    QStringList warnings;
    dialog.warn = [&warnings](const QString& text, const QString& caption) {
        warnings << caption + QLatin1Char('|') + text;
    };
    QCOMPARE(dialog.findChild<QLineEdit*>("sasl_account")->text(), QStringLiteral("acct"));
    auto* allowPlain = dialog.findChild<QCheckBox*>("allow_plain_sasl");
    QVERIFY(allowPlain && !allowPlain->isChecked());
    // The '&' is removed before comparing because the label may carry a keyboard mnemonic.
    QCOMPARE(allowPlain->text().remove('&'), QStringLiteral("Allow SASL without TLS"));
    QVERIFY(dialog.findChild<QLabel*>("plain_sasl_warning")->text().contains("unencrypted"));
    allowPlain->setChecked(true);
    auto* saslPassword = dialog.findChild<QLineEdit*>("sasl_password");
    QCOMPARE(saslPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(saslPassword->text(), QStringLiteral("old"));
    saslPassword->setText(QStringLiteral("new"));
    auto* fingerprint = dialog.findChild<QLineEdit*>("fingerprint");
    fingerprint->setText(QStringLiteral("not a fingerprint"));
    dialog.open();
    dialog.accept();
    QCOMPARE(warnings, QStringList{"Warning|The certificate fingerprint must be 64 hexadecimal "
                                   "digits\n(SHA-256), or empty."});
    QVERIFY(dialog.isVisible());
    // 32 pairs of "ab" make 64 hex digits. They are stored upper-case with colons between pairs:
    // 32 pairs and 31 colons, 95 characters.
    fingerprint->setText(QString("ab").repeated(32));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.entry().saslAccount, QStringLiteral("acct"));
    QCOMPARE(dialog.entry().saslPassword, QStringLiteral("new"));
    QCOMPARE(dialog.entry().fingerprint, QString("AB:").repeated(31) + "AB");
    QVERIFY(dialog.entry().allowPlainSasl);
    // A new dialog built from the accepted entry shows the box checked, so the flag survives a
    // store and reload through the entry.
    ServerDialog again(dialog.entry()); // the choice shows again when the entry is edited
    QVERIFY(again.findChild<QCheckBox*>("allow_plain_sasl")->isChecked());
}

// The proxy's fields are enabled while a kind is chosen; a proxy without its host or port is
// refused with a warning, and choosing none again drops what was typed for it.
void TestOptionsDialog::serverDialogEditsTheProxy() {
    // The entry starts with an HTTP CONNECT proxy. Combo index 0 is no proxy and index 1 is
    // SOCKS5, as the stored kind below shows.
    ServerEntry entry{"Net", "irc.example", "6667"};
    entry.proxy = {.kind = ProxyKind::HttpConnect, .host = "proxy.example", .port = 3128};
    ServerDialog dialog(entry);
    QStringList warnings;
    // This warn hook keeps only the text. The caption is dropped.
    dialog.warn = [&warnings](const QString& text, const QString&) { warnings << text; };
    auto* kind = dialog.findChild<QComboBox*>("proxy_kind");
    auto* host = dialog.findChild<QLineEdit*>("proxy_host");
    auto* port = dialog.findChild<QLineEdit*>("proxy_port");
    auto* user = dialog.findChild<QLineEdit*>("proxy_user");
    auto* password = dialog.findChild<QLineEdit*>("proxy_password");
    QCOMPARE(kind->currentText(), QStringLiteral("HTTP CONNECT"));
    QCOMPARE(host->text(), QStringLiteral("proxy.example"));
    QCOMPARE(port->text(), QStringLiteral("3128"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    kind->setCurrentIndex(0);
    QVERIFY(!host->isEnabled() && !port->isEnabled() && !password->isEnabled());
    kind->setCurrentIndex(1);
    QVERIFY(host->isEnabled() && port->isEnabled() && user->isEnabled());
    // Port 0 is outside 1 to 65535, so the proxy is refused even though its host is filled in.
    port->setText(QStringLiteral("0"));
    user->setText(QStringLiteral("alice"));
    password->setText(QStringLiteral("s3cret"));
    dialog.open();
    dialog.accept();
    QCOMPARE(warnings, QStringList{"A proxy needs its host and a port\nfrom 1 to 65535."});
    QVERIFY(dialog.isVisible());
    // The host typed for HTTP CONNECT is kept when the kind changes to SOCKS5, and the user and
    // password typed since are stored with it.
    port->setText(QStringLiteral("1080"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.entry().proxy, (ProxySettings{.kind = ProxyKind::Socks5,
                                                  .host = "proxy.example",
                                                  .port = 1080,
                                                  .user = "alice",
                                                  .password = "s3cret"}));
    // Choosing no proxy again and accepting resets the whole proxy to its default, dropping host,
    // port, user and password.
    ServerDialog none(dialog.entry());
    none.findChild<QComboBox*>("proxy_kind")->setCurrentIndex(0);
    none.open();
    none.accept();
    QCOMPARE(none.result(), int(QDialog::Accepted));
    QCOMPARE(none.entry().proxy, ProxySettings{});
}

// The client certificate file is kept with the entry; one that cannot be read is refused
// with a warning that names it.
void TestOptionsDialog::serverDialogKeepsTheClientCertificate() {
    // The directory and its files are removed when `dir` leaves scope at the end of the test.
    QTemporaryDir dir;
    const QString pem = dir.filePath("client.pem");
    QFile file(pem);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The certificate file is left empty. It is accepted below, so only readability is checked,
    // not content.
    file.close();
    ServerDialog dialog(ServerEntry{"Net", "irc.example", "+6697", ""});
    QStringList warnings;
    dialog.warn = [&warnings](const QString& text, const QString& caption) {
        warnings << caption + QLatin1Char('|') + text;
    };
    auto* certificate = dialog.findChild<QLineEdit*>("certificate_file");
    QVERIFY(certificate && certificate->text().isEmpty());
    certificate->setText(dir.filePath("missing.pem"));
    dialog.open();
    dialog.accept();
    QCOMPARE(warnings, QStringList{"Warning|The client certificate file cannot be read:\n" +
                                   dir.filePath("missing.pem")});
    // Spaces around the path are trimmed: the entry, and a dialog reopened from it, hold the bare
    // path.
    certificate->setText(" " + pem + " ");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.entry().certificateFile, pem);
    ServerDialog again(dialog.entry());
    QCOMPARE(again.findChild<QLineEdit*>("certificate_file")->text(), pem);
}

namespace {
// The ignore-type boxes are found by their visible label, and the first match wins. qFatal ends
// the run if no box has that label.
QCheckBox* ignoreTypeBox(QWidget& dialog, const char* label) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == QLatin1String(label)) return box;
    qFatal("no check box %s", label);
}
} // namespace

// Stored ignores are space-separated. Text after ';' lists the entry's types, and a bare nick has
// none written.
void TestOptionsDialog::ignoreEntriesShowAndChangeTheirTypes() {
    OptionsFixture f;
    f.set("ignore", "bob *!*@h;j ");
    auto dialog = f.open();
    auto* ignores = child<QComboBox>(*dialog, "ignore");
    QCheckBox* messages = ignoreTypeBox(*dialog, "Messages");
    QCheckBox* joins = ignoreTypeBox(*dialog, "Joins/Parts");
    // A bare nick ignores what it always did.
    QVERIFY(messages->isChecked());
    QVERIFY(!joins->isChecked());
    joins->setChecked(true);
    // After Joins/Parts is checked, the bare entry is rewritten with its types spelled out: "mnc"
    // plus "j".
    QCOMPARE(items(ignores), (QStringList{"bob;mncj", "*!*@h;j"}));
    ignores->setCurrentIndex(1);
    QVERIFY(!messages->isChecked());
    QVERIFY(joins->isChecked());
    // Unchecking the only type left checks it again, and the entry text stays "*!*@h;j".
    joins->setChecked(false); // the last type stays: an entry ignoring nothing is no entry
    QVERIFY(joins->isChecked());
    QCOMPARE(ignores->itemText(1), QStringLiteral("*!*@h;j"));
    // A mask of wildcards alone is asked about; No adds nothing.
    f.typed = QStringLiteral("*");
    f.answer = false;
    dialog->addToCurrentList();
    QCOMPARE(
        f.questions.last(),
        QStringLiteral("Add to ignore list|The mask *!*@* matches everyone. Ignore everyone?"));
    QCOMPARE(ignores->count(), 2);
    // "carol!*@*" is not wildcards alone, so only the prompt is asked. It is stored with no type
    // letters.
    f.typed = QStringLiteral("carol!*@*");
    dialog->addToCurrentList();
    QCOMPARE(f.questions.last(),
             QStringLiteral("Add to ignore list|Enter a nickname or a nick!user@host mask:"));
    dialog->accept();
    QCOMPARE(f.stored("ignore"), QStringLiteral("bob;mncj *!*@h;j carol!*@* "));
}

void TestOptionsDialog::specialListsAddOnceAndDeleteAfterAsking() {
    OptionsFixture f;
    f.set("notify", "carol bob ");
    auto dialog = f.open();
    // Tab 2 makes the notify list the current list for the add and delete calls.
    child<QTabBar>(*dialog, "1508")->setCurrentIndex(2);
    auto* notify = child<QComboBox>(*dialog, "notify");
    // "Bob" matches the stored "bob" ignoring case, so the list stays carol, bob, and the
    // selection reads index 0 afterwards.
    f.typed = QStringLiteral("Bob");
    notify->setCurrentIndex(1);
    dialog->addToCurrentList();
    QCOMPARE(f.questions, QStringList{"Add to notify list|Enter a nickname:"});
    QCOMPARE(items(notify), (QStringList{"carol", "bob"}));
    QCOMPARE(notify->currentIndex(), 0);
    f.typed = QStringLiteral("dave");
    dialog->addToCurrentList();
    QCOMPARE(notify->currentText(), QStringLiteral("dave"));
    // The first delete targets the just-added dave and is declined. The second, with carol
    // selected and the answer yes, removes carol.
    f.answer = false;
    dialog->deleteFromCurrentList();
    f.answer = true;
    notify->setCurrentIndex(0);
    dialog->deleteFromCurrentList();
    QCOMPARE(f.questions.last(), QStringLiteral("Delete from list|Are you sure?"));
    dialog->accept();
    QCOMPARE(f.stored("notify"), QStringLiteral("bob dave "));
}

// Every out-of-range value opens as a usable one and is stored back that way. An over-long nick
// opens empty rather than cut. An unknown key survives both OK and a reload from disk.
void TestOptionsDialog::nonsenseSettingsOpenWithSaneValues() {
    OptionsFixture f;
    f.set("whspmax", 99999);
    f.set("bmpblend", -7);
    f.set("skipmotd", "\x01\x02garbage");
    f.set("nick", QString(5000, QLatin1Char('x')));
    f.set("server", 123456);
    f.set("a_key_of_the_future", "kept");
    f.set("historylines", 5);
    f.set("historydays", -3);
    f.set("historyfile", "garbage"); // on unless 0
    f.set("scrollbacklines", 5000);
    // 10000 servers on network "Big", then a line of non-text bytes. The rewritten file ends up
    // with exactly 10000 line ends.
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += "Big\tirc" + QByteArray::number(i) + ".example\t6667\t\r\n";
    many += QByteArray("\xff\xfe\x00binary\r\n", 12);
    f.writeServers(many);
    auto dialog = f.open();
    QCOMPARE(child<QComboBox>(*dialog, "1612")->currentText(), QStringLiteral("5"));
    QCOMPARE(child<QSlider>(*dialog, "1312")->value(), 0);
    QVERIFY(!child<QCheckBox>(*dialog, "skipmotd")->isChecked());
    QCOMPARE(child<QLineEdit>(*dialog, "1110")->text(), QString());
    QCOMPARE(child<QComboBox>(*dialog, "1103")->count(), 10000);
    // A stored 5 opens as 200 and a negative day count as 0. Any value of historyfile other than 0
    // opens checked and is stored as "1".
    QCOMPARE(child<QSpinBox>(*dialog, "historylines")->value(), 200);
    QCOMPARE(child<QSpinBox>(*dialog, "historydays")->value(), 0);
    QVERIFY(child<QCheckBox>(*dialog, "historyfile")->isChecked());
    QCOMPARE(child<QSpinBox>(*dialog, "scrollbacklines")->value(), MostScrollbackLines);
    dialog->accept();
    QCOMPARE(f.stored("historylines"), QStringLiteral("200"));
    QCOMPARE(f.stored("historydays"), QStringLiteral("0"));
    QCOMPARE(f.stored("historyfile"), QStringLiteral("1"));
    QCOMPARE(f.stored("scrollbacklines"), QString::number(MostScrollbackLines));
    QCOMPARE(f.stored("whspmax"), QStringLiteral("5"));
    QCOMPARE(f.stored("bmpblend"), QStringLiteral("0"));
    QCOMPARE(f.stored("skipmotd"), QStringLiteral("0"));
    QCOMPARE(f.stored("a_key_of_the_future"), QStringLiteral("kept"));
    f.settings->reload();
    QCOMPARE(f.stored("a_key_of_the_future"), QStringLiteral("kept"));
    QCOMPARE(f.serversBytes().count('\n'), 10000);
}

void TestOptionsDialog::incompleteUserSettingsLeadToTheOptions() {
    OptionsFixture f;
    f.set("email", "");
    // The host is counted on, and the transport accepts every line and sends it nowhere, so the
    // result and the error box come from the sign-on check alone.
    CountingHost host;
    f.network->host = &host;
    struct Silent : Transport {
        int send(const QString&) override { return 1; }
    } transport;
    QCOMPARE(signOn(*f.network, transport, QStringLiteral("h"), 1), 0);
    QCOMPARE(f.dialogs.boxes, QStringList{"Error!|First fill in an user options!"});
    QCOMPARE(host.userOptionsOffers, 1);
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
