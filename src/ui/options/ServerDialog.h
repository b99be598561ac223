#pragma once
// The "Server" dialog: adds a server to the options dialog's list or edits one.
#include "servers/ServerList.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QFormLayout;
class QLineEdit;

class ServerDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows the entry (empty for a new server); the fields are limited as the file keeps them.
    explicit ServerDialog(const ServerEntry& entry, QWidget* parent = nullptr);
    // The entry as typed, once accepted.
    const ServerEntry& entry() const { return entry_; }
    // Shows the warning when a field is missing; a test replaces it.
    std::function<void(const QString& text, const QString& caption)> warn;

    void accept() override;

  private:
    // The "Allow SASL without TLS" box and the warning beside it.
    void addPlainSaslChoice(QFormLayout* form, bool allowed);
    // The client certificate file's field and its "Browse..." button.
    void addCertificateFile(QFormLayout* form, const QString& file);

    ServerEntry entry_;
    QLineEdit* network_;
    QLineEdit* server_;
    QLineEdit* ports_;
    QLineEdit* password_;
    QLineEdit* saslAccount_;
    QLineEdit* saslPassword_;
    QLineEdit* fingerprint_;
    QCheckBox* allowPlainSasl_;
    QLineEdit* certificateFile_;
};
