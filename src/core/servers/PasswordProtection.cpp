/*
 * Seals server secrets with libsodium's secretbox under a key kept in its own file, and opens them
 * again. protect and protectFields hand plain bytes to seal, which loads the key (creating the
 * file if it is missing) and returns a marker followed by base64 of nonce, MAC and ciphertext.
 * reveal and revealFields go through sealedPart, which checks the marker and decoding, then
 * through open, which never creates a key. The key is cached in key_ after the first successful
 * load and reused by every later call.
 */
#include "PasswordProtection.h"

#include "conversations/ErrorLog.h"
#include "settings/PrivateFiles.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <sodium.h>

namespace {
// Sealed bytes are nonce, MAC, then ciphertext, so a 5-byte password seals to 24 + 16 + 5 = 45
// bytes before base64.
constexpr qsizetype KeySize = crypto_secretbox_KEYBYTES;
constexpr qsizetype NonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype MacSize = crypto_secretbox_MACBYTES;
const QString Operation = QStringLiteral("PasswordProtection");

// The text of a secret's UTF-8 bytes. A leading U+FEFF belongs to the secret: taken for a byte
// order mark and dropped, it would be lost the next time the field is read.
QString secretText(QByteArrayView bytes) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode(bytes);
}
} // namespace

PasswordProtection::PasswordProtection(QString keyFilePath, ErrorLog* log)
    : keyFilePath_(std::move(keyFilePath)), log_(log) {}

QString PasswordProtection::keyFileFor(const Settings& settings) {
    return QFileInfo(settings.filePath()).absolutePath() + QStringLiteral("/servers.key");
}

bool PasswordProtection::loadKey(bool createWhenMissing) const {
    // key_ stays empty until a load succeeds, so a failed load is tried again on the next call.
    if (key_.size() == KeySize) return true;
    if (sodium_init() < 0) {
        if (log_) log_->logApiError(QStringLiteral("sodium_init"), Operation, 0);
        return false;
    }
    QFile file(keyFilePath_);
    if (file.open(QIODevice::ReadOnly)) {
        // Reading one byte past KeySize lets an overlong file show up as the wrong size instead of
        // being silently cut to a key.
        const QByteArray key = file.read(KeySize + 1);
        if (key.size() == KeySize) {
            key_ = key;
            return true;
        }
        // A damaged key file is left for the user to look at, never replaced.
        if (log_) log_->logApiError(QStringLiteral("ReadFile"), Operation, EINVAL);
        return false;
    }
    // A file that exists but could not be opened is never replaced. open() passes false, so
    // revealing a field never creates a key.
    if (!createWhenMissing || QFileInfo::exists(keyFilePath_)) return false;
    makePrivatePath(QFileInfo(keyFilePath_).absolutePath());
    QByteArray key(KeySize, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    // On disk before anything is sealed with it: after a power loss the key file is whole or
    // absent, never an empty file beside sealed passwords nothing can open. An existing key is
    // never overwritten.
    if (!writeNewPrivateFile(keyFilePath_, key)) {
        if (log_) log_->logApiError(QStringLiteral("CreateFile"), Operation);
        return false;
    }
    // The key is cached only once it is on disk, so nothing is sealed with a key that was never
    // saved.
    key_ = key;
    return true;
}

QByteArray PasswordProtection::protect(const QString& password) const {
    // An empty password stays an empty field, with no marker and no sealing.
    if (password.isEmpty()) return {};
    return seal(password.toUtf8(), Marker);
}

QByteArray PasswordProtection::protectFields(const QStringList& values) const {
    // Values after the first decide the form: {"pw", "", ""} is sealed like protect("pw"). An
    // empty list gives an empty field, because value(0) yields an empty string.
    bool onlyPassword = true;
    for (qsizetype i = 1; i < values.size(); ++i)
        onlyPassword = onlyPassword && values[i].isEmpty();
    if (onlyPassword) return protect(values.value(0));
    QByteArray plain;
    for (const QString& value : values)
        plain += value.toUtf8() + '\0';
    return seal(plain, FieldsMarker);
}

std::optional<QStringList> PasswordProtection::revealFields(QByteArrayView field) const {
    // A field without FieldsMarker falls back to reveal, which also accepts "$sealed1$" fields and
    // plain passwords.
    const std::optional<QByteArray> sealed = sealedPart(field, FieldsMarker);
    if (!sealed) {
        const std::optional<QString> password = reveal(field);
        if (!password) return std::nullopt;
        return QStringList{*password};
    }
    const std::optional<QByteArray> plain = open(*sealed);
    if (!plain) return std::nullopt;
    QStringList values;
    for (const QByteArray& value : plain->split('\0'))
        values << secretText(value);
    // Splitting "a\0b\0" gives "a", "b" and a trailing empty piece, so only two values remain.
    values.removeLast(); // what follows the last NUL
    return values;
}

QByteArray PasswordProtection::seal(const QByteArray& plain, const char* marker) const {
    if (!loadKey(true)) return {};
    QByteArray sealed(NonceSize + MacSize + plain.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh random nonce for every seal makes two seals of the same password different.
    randombytes_buf(out, NonceSize);
    crypto_secretbox_easy(out + NonceSize, reinterpret_cast<const unsigned char*>(plain.data()),
                          quint64(plain.size()), out,
                          reinterpret_cast<const unsigned char*>(key_.constData()));
    // Base64 never contains TAB, CR or LF, so the field fits on one line of the servers file.
    return QByteArray(marker) + sealed.toBase64();
}

std::optional<QString> PasswordProtection::reveal(QByteArrayView field) const {
    const std::optional<QByteArray> sealed = sealedPart(field, Marker);
    if (!sealed) return secretText(field); // a plain password of an older file
    const std::optional<QByteArray> plain = open(*sealed);
    if (!plain) return std::nullopt;
    return secretText(*plain);
}

std::optional<QByteArray> PasswordProtection::sealedPart(QByteArrayView field,
                                                         QByteArrayView marker) {
    if (!field.startsWith(marker)) return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(field.sliced(marker.size()).toByteArray(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // The size check also keeps the length computed in open() from going negative.
    if (!decoded || decoded.decoded.size() < NonceSize + MacSize)
        return std::nullopt; // text that merely starts like a sealed field
    return std::move(decoded.decoded);
}

std::optional<QByteArray> PasswordProtection::open(const QByteArray& sealed) const {
    // Opening never creates a key: a missing key file means sealed fields cannot be read.
    if (!loadKey(false)) {
        if (log_) log_->logApiError(QStringLiteral("OpenKey"), Operation, ENOENT);
        return std::nullopt;
    }
    QByteArray plain(sealed.size() - NonceSize - MacSize, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    // The length passed includes the MAC, which sits right after the nonce.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + NonceSize,
                                   quint64(sealed.size() - NonceSize), in,
                                   reinterpret_cast<const unsigned char*>(key_.constData())) != 0) {
        if (log_)
            log_->logApiError(QStringLiteral("crypto_secretbox_open_easy"), Operation, EBADMSG);
        return std::nullopt;
    }
    return plain;
}
