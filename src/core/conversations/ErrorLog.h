#pragma once
// The error log: failed calls reported with the call's label and the operation's name,
// appended to "errors.log" in the install directory when "debug" is exactly 1.
// Every byte of the file is XOR-ed with one fixed mask.
#include <QByteArray>
#include <QString>

class Settings;
class Clock;

class ErrorLog {
  public:
    static constexpr quint8 Mask = 0x5A;

    ErrorLog(const Settings& settings, const Clock& clock) : settings_(settings), clock_(clock) {}

    // Reports the platform's last error (errno by default).
    int logApiError(const QString& label, const QString& operation, int code);
    int logApiError(const QString& label, const QString& operation);
    // Reports a settings-store result code; writes only when the code is not 0.
    int logRegError(int code, const QString& label, const QString& operation);
    // Writes a socket error's line (only when "debug" is 1). Showing it in the status tab
    // and marking the connection lost is the caller's part (logSocketError).
    void writeSocketError(const QString& label, const QString& operation, int code);

    QString filePath() const;
    // Applies the mask to every byte: scrambles and unscrambles alike.
    static QByteArray scramble(QByteArray bytes);

  private:
    void write(const QString& label, const QString& operation, int code);

    const Settings& settings_;
    const Clock& clock_;
    bool writing_ = false; // reporting never reports on itself
};
