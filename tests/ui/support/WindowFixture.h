#pragma once
// A main window over a headless client (its own temporary settings and install directory,
// a fixed clock) with a transport that records what would go to the server. The start-up
// splash is off unless asked for, and the profile is past its welcome.
#include "HeadlessClient.h"
#include "connection/Connection.h"
#include "shell/MainWindow.h"

#include <memory>

struct WindowFixture : HeadlessClient {
    RecordingTransport transport;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<MainWindow> window;

    explicit WindowFixture(int splashscr = 0);
    ~WindowFixture();

    ConversationSet& conversations() { return network->conversations; }
    // Pretends a live connection signed on as "me".
    void goOnline();
    // Opens a channel with the given nicks ("@op", "+voice", "plain").
    int openChannel(const QString& name, const QStringList& nicks = {});
    // Adds count numbered lines to a conversation.
    void addLines(const QString& name, int count, const QString& stem = QStringLiteral("line"));
    // The widget that has the keyboard focus once the window is active and the input box was
    // given the focus: keys go there, as the window system would send them.
    QWidget* keyboardFocus();
    // Lets the coalesced repaints and model resets happen.
    static void settle();
};
