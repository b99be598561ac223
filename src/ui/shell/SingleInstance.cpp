#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray RaiseRequest = "raise\n";
constexpr int AnswerWaitMs = 1000;
} // namespace

QString SingleInstance::serverNameFor(const QString& settingsFile) {
    // The user's runtime directory when there is one, else the temporary folder; the name
    // stays short, as a socket path has little room.
    QString directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (directory.isEmpty() || !QFileInfo(directory).isDir()) directory = QDir::tempPath();
    const QByteArray profile =
        QCryptographicHash::hash(QFileInfo(settingsFile).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return directory + QStringLiteral("/kelpy-") + QString::number(qulonglong(getuid())) +
           QLatin1Char('-') + QString::fromLatin1(profile);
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
