#pragma once
// The "Server" dialog: adds a server to the options dialog's list or edits one.
#include "servers/ServerList.h"
#include "settings/NetworkSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

class ServerDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows the entry (empty for a new server); the fields are limited as the file keeps them.
    // The settings shown are those of the entry's network, which every server of it shares.
    explicit ServerDialog(const ServerEntry& entry, const NetworkSettings& network = {},
                          QWidget* parent = nullptr);
    // The entry as typed, once accepted.
    const ServerEntry& entry() const { return entry_; }
    // The network's settings as typed, once accepted.
    const NetworkSettings& networkSettings() const { return networkSettings_; }
    // Shows the warning when a field is missing; a test replaces it.
    std::function<void(const QString& text, const QString& caption)> warn;

    void accept() override;

  private:
    // The "Allow SASL without TLS" box and the warning beside it.
    void addPlainSaslChoice(QFormLayout* form, bool allowed);
    // The network's own nick, alternative nick, real name and "Connect at start".
    void addNetworkSettings(QFormLayout* form, const NetworkSettings& values);
    // The proxy's kind, host, port, user name and password; the fields are enabled while a
    // kind is chosen.
    void addProxyFields(QFormLayout* form, const ProxySettings& proxy);
    ProxySettings typedProxy() const;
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
    NetworkSettings networkSettings_;
    QLineEdit* networkNick_;
    QLineEdit* networkAlternativeNick_;
    QLineEdit* networkRealName_;
    QCheckBox* connectAtStart_;
    QComboBox* proxyKind_;
    QLineEdit* proxyHost_;
    QLineEdit* proxyPort_;
    QLineEdit* proxyUser_;
    QLineEdit* proxyPassword_;
    QLineEdit* certificateFile_;
};
