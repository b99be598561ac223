/*
 * Builds the modal "Server" editor and checks its input before it closes. The constructor fills a
 * form from a ServerEntry and a NetworkSettings: text fields, the plain-SASL box with its warning,
 * the client certificate row, the proxy fields and the network's shared settings. accept() reads
 * every widget into a copy of the entry and runs several checks in turn; the first failure calls
 * warn and leaves the dialog open. Only when all checks pass are entry_ and networkSettings_
 * overwritten, so callers read them only after an Accepted result.
 */
#include "options/ServerDialog.h"

#include "settings/OptionsPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Adds one captioned row and returns its field; both widgets are parented to the form's widget, so
// they are destroyed with the dialog.
QLineEdit* addField(QFormLayout* form, const QString& label, const QString& objectName,
                    const QString& text, int limit) {
    auto* field = new QLineEdit(form->parentWidget());
    field->setObjectName(objectName);
    field->setMaxLength(limit);
    // Text longer than the limit is cut to fit: with a limit of 3, "abcdef" shows as "abc".
    field->setText(text.left(limit));
    QString plain = label;
    // The accessible name is the label without its mnemonic marker, so "Pass&word" becomes
    // "Password".
    field->setAccessibleName(plain.remove(QLatin1Char('&')));
    auto* caption = new QLabel(label, form->parentWidget());
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(field);
    form->addRow(caption, field);
    return field;
}
} // namespace

ServerDialog::ServerDialog(const ServerEntry& entry, const NetworkSettings& network,
                           QWidget* parent)
    : QDialog(parent), entry_(entry), networkSettings_(network) {
    setWindowTitle(tr("Server"));
    setObjectName(QStringLiteral("112"));
    auto* form = new QFormLayout(this);
    network_ = addField(form, tr("&Network"), QStringLiteral("3102"), entry.network,
                        ServerEditLimits::network);
    server_ = addField(form, tr("&Server"), QStringLiteral("3104"), entry.server,
                       ServerEditLimits::server);
    ports_ = addField(form, tr("&Port(s)"), QStringLiteral("3106"), entry.ports,
                      ServerEditLimits::ports);
    password_ = addField(form, tr("Pass&word"), QStringLiteral("3108"), entry.password,
                         ServerEditLimits::password);
    password_->setEchoMode(QLineEdit::Password);
    saslAccount_ = addField(form, tr("SASL &account"), QStringLiteral("sasl_account"),
                            entry.saslAccount, ServerEditLimits::saslAccount);
    saslPassword_ = addField(form, tr("SASL passwor&d"), QStringLiteral("sasl_password"),
                             entry.saslPassword, ServerEditLimits::saslPassword);
    saslPassword_->setEchoMode(QLineEdit::Password);
    fingerprint_ = addField(form, tr("Accepted &certificate"), QStringLiteral("fingerprint"),
                            entry.fingerprint, ServerEditLimits::fingerprint);
    fingerprint_->setPlaceholderText(tr("SHA-256 fingerprint"));
    // Wide enough to read most of a pasted fingerprint at a glance.
    fingerprint_->setMinimumWidth(fingerprint_->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                  48);
    fingerprint_->setToolTip(
        tr("The SHA-256 fingerprint of a certificate you checked yourself; it is accepted for "
           "this server even though it does not verify."));
    // The rows are added in call order, so the sequence of these calls is the order of the form
    // from top to bottom.
    addPlainSaslChoice(form, entry.allowPlainSasl);
    addCertificateFile(form, entry.certificateFile);
    addProxyFields(form, entry.proxy);
    addNetworkSettings(form, network);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ServerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ServerDialog::reject);
    // accept() reports every failed check through this member, which can be replaced after
    // construction.
    warn = [this](const QString& text, const QString& caption) {
        QMessageBox::warning(this, caption, text);
    };
}

void ServerDialog::addPlainSaslChoice(QFormLayout* form, bool allowed) {
    // The box and its warning in one row, the warning right under the box.
    auto* choice = new QWidget(this);
    auto* column = new QVBoxLayout(choice);
    // With zero margins the check box lines up with the fields in the rows above.
    column->setContentsMargins(0, 0, 0, 0);
    allowPlainSasl_ = new QCheckBox(tr("A&llow SASL without TLS"), choice);
    allowPlainSasl_->setObjectName(QStringLiteral("allow_plain_sasl"));
    allowPlainSasl_->setChecked(allowed);
    auto* warning =
        new QLabel(tr("Warning: on a port without TLS the SASL account and password cross the "
                      "network unencrypted, readable by anyone on the way. Without this, SASL "
                      "is used over TLS only."),
                   choice);
    warning->setObjectName(QStringLiteral("plain_sasl_warning"));
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(allowPlainSasl_);
    column->addWidget(warning);
    // An empty label puts the widget in the field column, under the other inputs.
    form->addRow(QString(), choice);
}

void ServerDialog::addNetworkSettings(QFormLayout* form, const NetworkSettings& values) {
    auto* heading = new QLabel(tr("For every server of this network (empty: as in "
                                  "the options):"),
                               this);
    heading->setWordWrap(true);
    form->addRow(heading);
    // The nick fields reuse the network name's limit, and the real name reuses the server limit.
    networkNick_ = addField(form, tr("N&ick"), QStringLiteral("network_nick"), values.nick,
                            ServerEditLimits::network);
    networkAlternativeNick_ =
        addField(form, tr("Alternati&ve nick"), QStringLiteral("network_alternick"),
                 values.alternativeNick, ServerEditLimits::network);
    networkRealName_ = addField(form, tr("Real na&me"), QStringLiteral("network_fullname"),
                                values.realName, ServerEditLimits::server);
    connectAtStart_ = new QCheckBox(tr("Conn&ect at start"), this);
    connectAtStart_->setObjectName(QStringLiteral("connect_at_start"));
    connectAtStart_->setChecked(values.connectAtStart);
    // Like the plain-SASL box, this box takes no caption and sits in the field column.
    form->addRow(QString(), connectAtStart_);
}

void ServerDialog::addProxyFields(QFormLayout* form, const ProxySettings& proxy) {
    proxyKind_ = new QComboBox(this);
    proxyKind_->setObjectName(QStringLiteral("proxy_kind"));
    proxyKind_->setAccessibleName(tr("Proxy"));
    // The kinds in the order of ProxyKind, so an item's index is its kind.
    proxyKind_->addItems({tr("None"), QStringLiteral("SOCKS5"), QStringLiteral("HTTP CONNECT")});
    // The stored kind becomes the selected index; this relies on the item order above.
    proxyKind_->setCurrentIndex(int(proxy.kind));
    proxyKind_->setToolTip(
        tr("Reach this server through a proxy. The proxy looks up the server's name, so it never "
           "goes to the local name service; TLS still checks the server's own certificate. The "
           "system's proxy settings are not used."));
    auto* caption = new QLabel(tr("Pro&xy"), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(proxyKind_);
    form->addRow(caption, proxyKind_);
    proxyHost_ = addField(form, tr("Proxy &host"), QStringLiteral("proxy_host"), proxy.host,
                          ServerEditLimits::proxyHost);
    proxyPort_ = addField(form, tr("Proxy p&ort"), QStringLiteral("proxy_port"),
                          proxy.port > 0 ? QString::number(proxy.port) : QString(), 5 + 1);
    proxyPort_->setValidator(new QIntValidator(0, 65535, proxyPort_));
    proxyUser_ = addField(form, tr("Proxy &user"), QStringLiteral("proxy_user"), proxy.user,
                          ServerEditLimits::proxyUser);
    proxyUser_->setPlaceholderText(QStringLiteral("none"));
    proxyPassword_ = addField(form, tr("Proxy passwo&rd"), QStringLiteral("proxy_password"),
                              proxy.password, ServerEditLimits::proxyPassword);
    proxyPassword_->setEchoMode(QLineEdit::Password);
    // Host, port, user and password are enabled for any kind except None.
    const auto enableFields = [this](int kind) {
        for (QLineEdit* field : {proxyHost_, proxyPort_, proxyUser_, proxyPassword_})
            field->setEnabled(kind != int(ProxyKind::None));
    };
    // The signal fires only on later changes, so the starting state is applied here once.
    enableFields(proxyKind_->currentIndex());
    connect(proxyKind_, &QComboBox::currentIndexChanged, this, enableFields);
}

// The port text goes through QString::toInt, which gives 0 for an empty or non-numeric field. The
// host is trimmed; the user name and password are kept exactly as typed.
ProxySettings ServerDialog::typedProxy() const {
    ProxySettings proxy;
    proxy.kind = ProxyKind(proxyKind_->currentIndex());
    proxy.host = proxyHost_->text().trimmed();
    proxy.port = proxyPort_->text().toInt();
    proxy.user = proxyUser_->text();
    proxy.password = proxyPassword_->text();
    return proxy;
}

void ServerDialog::addCertificateFile(QFormLayout* form, const QString& file) {
    certificateFile_ = new QLineEdit(this);
    certificateFile_->setObjectName(QStringLiteral("certificate_file"));
    certificateFile_->setMaxLength(ServerEditLimits::certificateFile);
    certificateFile_->setText(file.left(ServerEditLimits::certificateFile));
    certificateFile_->setAccessibleName(tr("Client certificate"));
    certificateFile_->setPlaceholderText(tr("PEM file: certificate and key"));
    certificateFile_->setToolTip(
        tr("A PEM file holding your client certificate and its unencrypted key. It "
           "is presented on TLS connections, and SASL EXTERNAL signs you in with it."));
    auto* caption = new QLabel(tr("Client cer&tificate"), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(certificateFile_);
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse_certificate"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getOpenFileName(this, tr("Client certificate"), certificateFile_->text(),
                                         tr("PEM files (*.pem *.crt *.key);;All files (*)"));
        // A cancelled file dialog returns an empty string, which leaves the typed path unchanged.
        if (!chosen.isEmpty()) certificateFile_->setText(chosen);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(certificateFile_, 1);
    row->addWidget(browse);
    form->addRow(caption, row);
}

// Each check runs in order and returns before QDialog::accept, so a rejected input keeps the
// dialog open. In that case neither entry_ nor networkSettings_ changes.
void ServerDialog::accept() {
    // The stored secrets field goes along: it is written again if the secrets are left empty
    // where they could not be read, or cannot be sealed.
    ServerEntry typed = entry_;
    typed.network = network_->text();
    typed.server = server_->text();
    typed.ports = ports_->text();
    typed.password = password_->text();
    typed.saslAccount = saslAccount_->text();
    typed.saslPassword = saslPassword_->text();
    typed.fingerprint = fingerprint_->text();
    typed.allowPlainSasl = allowPlainSasl_->isChecked();
    typed.proxy = typedProxy();
    // Only the certificate path and the proxy host are trimmed; the other text fields are stored
    // as typed.
    typed.certificateFile = certificateFile_->text().trimmed();
    // An empty path means no certificate and passes; a non-empty path must name a readable file.
    if (!typed.certificateFile.isEmpty() && !QFileInfo(typed.certificateFile).isReadable()) {
        warn(tr("The client certificate file cannot be read:\n") + typed.certificateFile,
             tr("Warning"));
        return;
    }
    // A fingerprint of only spaces counts as none. Any other text is refused when
    // normalFingerprint gives back an empty string, although the untrimmed text is what gets
    // stored.
    if (!typed.fingerprint.trimmed().isEmpty() && normalFingerprint(typed.fingerprint).isEmpty()) {
        // The message is looked up in the "OptionsPages" translation context, and its carriage
        // returns are removed before display.
        warn(QCoreApplication::translate("OptionsPages", fingerprintInvalidText)
                 .remove(QLatin1Char('\r')),
             tr("Warning"));
        return;
    }
    if (!proxyEntryComplete(typed.proxy)) {
        warn(QCoreApplication::translate("OptionsPages", proxyIncompleteText)
                 .remove(QLatin1Char('\r')),
             tr("Warning"));
        return;
    }
    if (!completeServerEntry(typed)) {
        // The warning's two lines, as a desktop message box shows them.
        warn(QCoreApplication::translate("OptionsPages", serverFieldsMissingText)
                 .remove(QLatin1Char('\r')),
             tr("Warning"));
        return; // stays open with what was typed
    }
    // The entry and the network settings are copied only after every check has passed.
    entry_ = typed;
    networkSettings_.nick = networkNick_->text();
    networkSettings_.alternativeNick = networkAlternativeNick_->text();
    networkSettings_.realName = networkRealName_->text();
    networkSettings_.connectAtStart = connectAtStart_->isChecked();
    QDialog::accept();
}
