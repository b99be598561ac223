#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray RaiseRequest = "raise\n";
constexpr int AnswerWaitMs = 1000;

// A folder nobody but this user can enter or change: a real folder (no link), the user's
// own, open to the owner only.
bool isPrivateFolder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

// Where the socket goes: the user's runtime directory, else a private folder of the user's
// in the temporary folder, made when missing. Empty when neither is private: in a temporary
// folder anyone can write to, another user could have made the folder first.
QString socketFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime)) return runtime;
    const QString own =
        QDir::tempPath() + QStringLiteral("/kelpy-") + QString::number(qulonglong(::geteuid()));
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) return {};
    return isPrivateFolder(own) ? own : QString();
}

// Whether the other end of a local socket runs as this user.
bool peerIsThisUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return descriptor >= 0 &&
           ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}
} // namespace

QString SingleInstance::serverNameFor(const QString& settingsFile) {
    const QString folder = socketFolder();
    if (folder.isEmpty()) return {};
    // The name stays short, as a socket path has little room.
    const QByteArray profile =
        QCryptographicHash::hash(QFileInfo(settingsFile).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return folder + QStringLiteral("/kelpy-") + QString::number(qulonglong(::geteuid())) +
           QLatin1Char('-') + QString::fromLatin1(profile);
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), serverName_(serverName) {}

bool SingleInstance::claim() {
    if (serverName_.isEmpty()) return true; // no private place for the socket: no guard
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
    // Whoever listens there as another user is not our running copy, and is not told a thing.
    if (!peerIsThisUser(socket.socketDescriptor())) return false;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(AnswerWaitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptLaterCopy() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            if (socket->canReadLine() && socket->readLine() == RaiseRequest) emit raiseRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
    }
}
