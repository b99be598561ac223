#include "commands/ContextMenus.h"

#include "commands/MenuCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace {
QAction* addItem(QMenu* menu, const char* text, int id) {
    QAction* item = menu->addAction(QString::fromLatin1(text));
    item->setData(id);
    return item;
}

void addOnOff(QMenu* menu, const char* title, int on, int off) {
    QMenu* sub = menu->addMenu(QString::fromLatin1(title));
    addItem(sub, "O&n", on);
    addItem(sub, "O&ff", off);
}

void addScroll(QMenu* menu) {
    addOnOff(menu, "S&croll", IdScrollOn, IdScrollOff);
}

// Notice, Whois, Ping, Ignore and Unignore, first in both menus about one user.
void addUserItems(QMenu* menu) {
    addItem(menu, "&Notice", IdUserNotice);
    addItem(menu, "&Whois", IdUserWhois);
    addItem(menu, "&Ping", IdUserPing);
    addItem(menu, "&Ignore", IdUserIgnore);
    addItem(menu, "&Unignore", IdUserUnignore);
}
} // namespace

QMenu* buildStatusMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("123"));
    addItem(menu, "&Away", IdAway);
    addItem(menu, "&Unaway", IdUnaway);
    menu->addSeparator();
    addScroll(menu);
    return menu;
}

QMenu* buildChannelMenu(QWidget* parent, bool joined) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("114"));
    addOnOff(menu, "&Private", IdPrivateOn, IdPrivateOff);
    addOnOff(menu, "&Secret", IdSecretOn, IdSecretOff);
    addOnOff(menu, "&Invite", IdInviteOn, IdInviteOff);
    QMenu* topic = menu->addMenu(QStringLiteral("&Topic"));
    addItem(topic, "set. by &Ops", IdTopicByOps);
    addItem(topic, "set. by &all", IdTopicByAll);
    addItem(topic, "&Show", IdTopicShow);
    addItem(topic, "&Change", IdTopicChange);
    addOnOff(menu, "&No messages", IdNoMessagesOn, IdNoMessagesOff);
    addOnOff(menu, "&Moderated", IdModeratedOn, IdModeratedOff);
    QMenu* limit = menu->addMenu(QStringLiteral("&User limit"));
    addItem(limit, "O&ff", IdLimitOff);
    addItem(limit, "&5", IdLimit5);
    addItem(limit, "1&0", IdLimit10);
    addItem(limit, "&20", IdLimit20);
    addItem(limit, "5&0", IdLimit50);
    addItem(limit, "&100", IdLimit100);
    addOnOff(menu, "Channel &key", IdKeyOn, IdKeyOff);
    addItem(menu, "&Remove ban", IdRemoveBan);
    addItem(menu, "Re&join", IdRejoin)->setEnabled(!joined);
    menu->addSeparator();
    addScroll(menu);
    addItem(menu, "C&lose tab", IdCloseTab);
    return menu;
}

QMenu* buildQueryMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("115"));
    addUserItems(menu);
    menu->addSeparator();
    addScroll(menu);
    addItem(menu, "C&lose tab", IdCloseTab);
    return menu;
}

QMenu* buildNickListMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("113"));
    addItem(menu, "&Query", IdUserQuery);
    addUserItems(menu);
    menu->addSeparator();
    addItem(menu, "&Op", IdUserOp);
    addItem(menu, "&Deop", IdUserDeop);
    addItem(menu, "&Voice", IdUserVoice);
    addItem(menu, "D&evoice", IdUserDevoice);
    menu->addSeparator();
    addItem(menu, "&Kick", IdUserKick);
    addItem(menu, "Kick (&Reason)", IdUserKickReason);
    addItem(menu, "&Ban", IdUserBan);
    addItem(menu, "B&an, Kick", IdUserBanKick);
    addItem(menu, "Ban, Kick (Rea&son)", IdUserBanKickReason);
    return menu;
}

QMenu* buildEditMenu(QLineEdit& field, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("126"));
    const bool selected = field.hasSelectedText();
    addItem(menu, "Cu&t", IdCut)->setEnabled(selected);
    addItem(menu, "&Copy", IdCopy)->setEnabled(selected);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    addItem(menu, "&Paste", IdPaste)->setEnabled(clipboard && !clipboard->text().isEmpty());
    addItem(menu, "&Delete", IdDelete)->setEnabled(selected);
    return menu;
}

int chooseFromMenu(QMenu& menu, const QPoint& at) {
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

void runEditCommand(QLineEdit& field, int id) {
    switch (id) {
    case IdCut:
        field.cut();
        break;
    case IdCopy:
        field.copy();
        break;
    case IdPaste:
        field.paste();
        break;
    case IdDelete:
        field.del();
        break;
    default:
        break;
    }
}
