/*
 * Builds a main window over the headless client for UI tests. The constructor sets the splash
 * setting and removes startnick. It plugs the recording transport into the network, then creates
 * the Connection and MainWindow on that network and waits for the window to show. The helpers fake
 * a signed-on link, open joined channels, append numbered lines and focus the input box.
 */
#include "WindowFixture.h"

#include "conversations/OutputPipeline.h"

#include <QApplication>
#include <QTest>

WindowFixture::WindowFixture(int splashscr) {
    set("splashscr", splashscr);
    // A profile past its welcome: the nick counts as the user's own.
    settings->removeValue(Settings::SettingsKey, QStringLiteral("startnick"));
    network->transport = &transport;
    connection = std::make_unique<Connection>(*network);
    window = std::make_unique<MainWindow>(*network, *connection);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the window was not shown");
    settle();
}

WindowFixture::~WindowFixture() {
    // The network lives in the base and outlives the transport member, so its pointer to that
    // member is cleared first.
    network->transport = nullptr;
    window.reset();
}

void WindowFixture::goOnline() {
    network->startConnecting();
    network->linkOpened();
    network->server.ownNick = QStringLiteral("me");
    network->signedOn();
}

int WindowFixture::openChannel(const QString& name, const QStringList& nicks) {
    const int index = conversations().addConversation(name);
    conversations().setJoined(index, true); // as the server's confirmation of our join does
    for (const QString& nick : nicks)
        conversations().addNick(name, nick);
    return index;
}

void WindowFixture::addLines(const QString& name, int count, const QString& stem) {
    for (int i = 1; i <= count; ++i)
        showLine(*network, name, stem + QLatin1Char(' ') + QString::number(i), 0);
}

QWidget* WindowFixture::keyboardFocus() {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    window->focusInput();
    settle();
    return QApplication::focusWidget();
}

void WindowFixture::settle() {
    // Three passes also run the events that were posted while earlier ones were handled.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
