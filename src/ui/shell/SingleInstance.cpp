#include "shell/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray RaiseRequest = "raise\n";
constexpr int AnswerWaitMs = 1000;
} // namespace

QString SingleInstance::defaultServerName() {
    return QStringLiteral("kelpy-") + QString::number(qulonglong(getuid()));
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), serverName_(serverName) {}

bool SingleInstance::claim() {
    if (askRunningCopyToRaise()) return false;
    server_ = new QLocalServer(this);
    // Only this user may talk to the running copy.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // A socket file left behind by a copy that crashed: nobody answered on it above.
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_))
            return true; // run without the single-instance guard rather than not at all
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptLaterCopy);
    return true;
}

bool SingleInstance::askRunningCopyToRaise() {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(AnswerWaitMs)) return false;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(AnswerWaitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptLaterCopy() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto readRequest = [this, socket] {
            if (socket->canReadLine() && socket->readLine() == RaiseRequest) emit raiseRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
