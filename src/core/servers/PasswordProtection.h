#pragma once
// Server passwords are never written in the clear: the servers file holds them sealed with
// a secret key that lives in its own file (readable by its owner only) beside the settings.
// An entry with SASL credentials or an accepted certificate seals those in the same field.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class ErrorLog;
class Settings;

class PasswordProtection {
  public:
    // Marks a sealed field; the rest of the field is base64 of nonce and sealed bytes.
    static constexpr char Marker[] = "$sealed1$";
    // Marks a sealed field holding several values (the password first), each ended by NUL.
    static constexpr char FieldsMarker[] = "$sealed2$";

    explicit PasswordProtection(QString keyFilePath, ErrorLog* log = nullptr);
    // The key file of the user whose settings these are: beside the settings file.
    static QString keyFileFor(const Settings& settings);

    // The field to store: empty for an empty password, otherwise the sealed form (no TAB,
    // CR or LF). The key file is created on first use. Empty when sealing is impossible.
    QByteArray protect(const QString& password) const;
    // The password a field holds. A field not in sealed form is a plain password from an
    // older file. None for a sealed field this key cannot open (no key, a damaged or another
    // key): the field must then be kept as it is, never replaced by an empty password.
    std::optional<QString> reveal(QByteArrayView field) const;
    // The field for several values: a lone password (or none) is sealed as protect() seals
    // it, so entries without the other values are stored exactly as before.
    QByteArray protectFields(const QStringList& values) const;
    // The values a field holds, the password first; a password-only field gives one value.
    // None for a sealed field this key cannot open, as with reveal().
    std::optional<QStringList> revealFields(QByteArrayView field) const;

  private:
    bool loadKey(bool createWhenMissing) const;
    QByteArray seal(const QByteArray& plain, const char* marker) const;
    // The sealed bytes (nonce, then sealed text) of a field written with marker; none when
    // the field is not in that sealed form at all.
    static std::optional<QByteArray> sealedPart(QByteArrayView field, QByteArrayView marker);
    // The plain bytes of sealed bytes; none when this key cannot open them.
    std::optional<QByteArray> open(const QByteArray& sealed) const;

    QString keyFilePath_;
    ErrorLog* log_;
    mutable QByteArray key_; // read once
};
