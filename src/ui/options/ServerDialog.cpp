#include "options/ServerDialog.h"

#include "settings/OptionsPages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {
QLineEdit* addField(QFormLayout* form, const QString& label, const QString& objectName,
                    const QString& text, int limit) {
    auto* field = new QLineEdit(form->parentWidget());
    field->setObjectName(objectName);
    field->setMaxLength(limit);
    field->setText(text.left(limit));
    QString plain = label;
    field->setAccessibleName(plain.remove(QLatin1Char('&')));
    auto* caption = new QLabel(label, form->parentWidget());
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(field);
    form->addRow(caption, field);
    return field;
}
} // namespace

ServerDialog::ServerDialog(const ServerEntry& entry, QWidget* parent)
    : QDialog(parent), entry_(entry) {
    setWindowTitle(QStringLiteral("Server"));
    setObjectName(QStringLiteral("112"));
    auto* form = new QFormLayout(this);
    network_ = addField(form, QStringLiteral("&Network"), QStringLiteral("3102"), entry.network,
                        ServerEditLimits::network);
    server_ = addField(form, QStringLiteral("&Server"), QStringLiteral("3104"), entry.server,
                       ServerEditLimits::server);
    ports_ = addField(form, QStringLiteral("&Port(s)"), QStringLiteral("3106"), entry.ports,
                      ServerEditLimits::ports);
    password_ = addField(form, QStringLiteral("Pass&word"), QStringLiteral("3108"), entry.password,
                         ServerEditLimits::password);
    password_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ServerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ServerDialog::reject);
    warn = [this](const QString& text, const QString& caption) {
        QMessageBox::warning(this, caption, text);
    };
}

void ServerDialog::accept() {
    // The stored password field goes along: it is written again if the password is left
    // empty where it could not be read, or cannot be sealed.
    ServerEntry typed = entry_;
    typed.network = network_->text();
    typed.server = server_->text();
    typed.ports = ports_->text();
    typed.password = password_->text();
    if (!completeServerEntry(typed)) {
        // The warning's two lines, as a desktop message box shows them.
        warn(QString::fromLatin1(serverFieldsMissingText).remove(QLatin1Char('\r')),
             QStringLiteral("Warning"));
        return; // stays open with what was typed
    }
    entry_ = typed;
    QDialog::accept();
}
