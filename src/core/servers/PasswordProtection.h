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
    // older file. A sealed field this key cannot open gives the empty password.
    QString reveal(QByteArrayView field) const;
    // The field for several values: a lone password (or none) is sealed as protect() seals
    // it, so entries without the other values are stored exactly as before.
    QByteArray protectFields(const QStringList& values) const;
    // The values a field holds, the password first; a password-only field gives one value.
    QStringList revealFields(QByteArrayView field) const;

  private:
    bool loadKey(bool createWhenMissing) const;
    QByteArray seal(const QByteArray& plain, const char* marker) const;
    // The plain bytes of a field after its marker; none when it is not sealed text at all.
    // A sealed field this key cannot open gives empty bytes.
    std::optional<QByteArray> open(QByteArrayView field, QByteArrayView marker) const;

    QString keyFilePath_;
    ErrorLog* log_;
    mutable QByteArray key_; // read once
};
