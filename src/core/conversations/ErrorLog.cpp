/*
 * Appends one line per reported failure: the time, the operation, the label, the code and the
 * system's text for it. The line is encoded in the system's local encoding and XOR-scrambled
 * before it is written. Every public entry goes through write, which checks the debug setting and
 * blocks re-entry.
 */
#include "ErrorLog.h"

#include "Platform.h"
#include "TimeFormat.h"
#include "settings/PrivateFiles.h"
#include "settings/Settings.h"

#include <QFile>
#include <QStringEncoder>
#include <cerrno>
#include <cstring>

QString ErrorLog::filePath() const {
    return settings_.installDir() + QStringLiteral("errors.log");
}

QByteArray ErrorLog::scramble(QByteArray bytes) {
    for (char& c : bytes)
        c = char(quint8(c) ^ Mask);
    return bytes;
}

void ErrorLog::write(const QString& label, const QString& operation, int code) {
    // Any value of "debug" other than 1 writes nothing, and a report made while writing is
    // dropped.
    if (writing_ || settings_.readNumber(QStringLiteral("debug")) != 1) return;
    writing_ = true;
    QStringEncoder toLocal(QStringEncoder::System);
    const QString head = formatLogTime(clock_.now()) + QLatin1Char(' ') + operation +
                         QStringLiteral("\t\t") + label + QStringLiteral(" : ") +
                         QString::number(code) + QStringLiteral("\t\t");
    // The head is cut to 255 characters before it is encoded.
    QByteArray bytes = toLocal(head.left(255));
    // The system's text for the code; codes the system does not know end with the line break.
    QByteArray systemText;
    if (code > 0) {
        const char* text = std::strerror(code);
        // Codes of zero or below, and the system's "Unknown error" texts, add no text.
        if (text && !QByteArray(text).startsWith("Unknown error"))
            systemText = QByteArray(text).left(253);
    }
    bytes += systemText + "\r\n";
    QFile file(filePath());
    // When the file cannot be opened, the line is dropped without a report.
    if (openPrivate(file, QIODevice::ReadWrite | QIODevice::Append)) file.write(scramble(bytes));
    writing_ = false;
}

int ErrorLog::logApiError(const QString& label, const QString& operation, int code) {
    write(label, operation, code);
    return 1;
}

int ErrorLog::logApiError(const QString& label, const QString& operation) {
    // errno is read before anything else can change it, and it is reset afterwards.
    const int code = errno;
    write(label, operation, code);
    errno = 0;
    return 1;
}

int ErrorLog::logRegError(int code, const QString& label, const QString& operation) {
    if (code != 0) write(label, operation, code);
    return 1;
}

void ErrorLog::writeSocketError(const QString& label, const QString& operation, int code) {
    write(label, operation, code);
}
