/*
 * Builds the program's pop-up menus as trees of QMenu items, each item carrying a command id in
 * its data. It shows one menu modally and turns the chosen item back into that id. Each build
 * function creates a new menu parented to the given widget, gives it a fixed object name and fills
 * it through the small helpers below. Item texts are marked for extraction at the call sites and
 * translated in the ContextMenus context as each item is added. chooseFromMenu returns the chosen
 * id, and runEditCommand maps the four edit ids onto the line edit's own cut, copy, paste and
 * delete.
 */
#include "commands/ContextMenus.h"

#include "commands/MenuCommands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace {
// The QT_TRANSLATE_NOOP markers at the call sites only mark the text for extraction, so the
// translation happens here, when the item is added. The id goes into the action's data, where
// chooseFromMenu reads it back. The action is returned so that callers can grey it out in the same
// statement.
QAction* addItem(QMenu* menu, const char* text, int id) {
    QAction* item = menu->addAction(QCoreApplication::translate("ContextMenus", text));
    item->setData(id);
    return item;
}

// Builds a submenu holding two items, On then Off, each with its own id. It serves the channel
// modes and the Scroll submenu.
void addOnOff(QMenu* menu, const char* title, int on, int off) {
    QMenu* sub = menu->addMenu(QCoreApplication::translate("ContextMenus", title));
    addItem(sub, QT_TRANSLATE_NOOP("ContextMenus", "O&n"), on);
    addItem(sub, QT_TRANSLATE_NOOP("ContextMenus", "O&ff"), off);
}

// Scroll On/Off is shared by the status, channel and query menus. Each of them places it after a
// separator.
void addScroll(QMenu* menu) {
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "S&croll"), IdScrollOn, IdScrollOff);
}

// Notice, Whois, Ping, Ignore and Unignore, first in both menus about one user.
void addUserItems(QMenu* menu) {
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Notice"), IdUserNotice);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Whois"), IdUserWhois);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Ping"), IdUserPing);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Ignore"), IdUserIgnore);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Unignore"), IdUserUnignore);
}
} // namespace

// Each call makes a fresh menu owned by parent through Qt's parent-child ownership. The five
// builders give five distinct object names.
QMenu* buildStatusMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("123"));
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Away"), IdAway);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Unaway"), IdUnaway);
    menu->addSeparator();
    addScroll(menu);
    return menu;
}

// joined only decides whether Rejoin is enabled. The item is present either way.
QMenu* buildChannelMenu(QWidget* parent, bool joined) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("114"));
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Private"), IdPrivateOn, IdPrivateOff);
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Secret"), IdSecretOn, IdSecretOff);
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Invite"), IdInviteOn, IdInviteOff);
    // Topic and User limit have more than two items, so they are built inline rather than through
    // addOnOff.
    QMenu* topic = menu->addMenu(QCoreApplication::translate("ContextMenus", "&Topic"));
    addItem(topic, QT_TRANSLATE_NOOP("ContextMenus", "set. by &Ops"), IdTopicByOps);
    addItem(topic, QT_TRANSLATE_NOOP("ContextMenus", "set. by &all"), IdTopicByAll);
    addItem(topic, QT_TRANSLATE_NOOP("ContextMenus", "&Show"), IdTopicShow);
    addItem(topic, QT_TRANSLATE_NOOP("ContextMenus", "&Change"), IdTopicChange);
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "&No messages"), IdNoMessagesOn,
             IdNoMessagesOff);
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Moderated"), IdModeratedOn, IdModeratedOff);
    // Off comes first. Each limit carries its own id, not the number itself, so the handler maps
    // the id to the limit.
    QMenu* limit = menu->addMenu(QCoreApplication::translate("ContextMenus", "&User limit"));
    addItem(limit, QT_TRANSLATE_NOOP("ContextMenus", "O&ff"), IdLimitOff);
    addItem(limit, QT_TRANSLATE_NOOP("ContextMenus", "&5"), IdLimit5);
    addItem(limit, QT_TRANSLATE_NOOP("ContextMenus", "1&0"), IdLimit10);
    addItem(limit, QT_TRANSLATE_NOOP("ContextMenus", "&20"), IdLimit20);
    addItem(limit, QT_TRANSLATE_NOOP("ContextMenus", "5&0"), IdLimit50);
    addItem(limit, QT_TRANSLATE_NOOP("ContextMenus", "&100"), IdLimit100);
    addOnOff(menu, QT_TRANSLATE_NOOP("ContextMenus", "Channel &key"), IdKeyOn, IdKeyOff);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Remove ban"), IdRemoveBan);
    // addItem returns the action, so Rejoin is greyed in the same statement while the user is in
    // the channel.
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "Re&join"), IdRejoin)->setEnabled(!joined);
    menu->addSeparator();
    addScroll(menu);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "C&lose tab"), IdCloseTab);
    return menu;
}

// Holds the per-user items for the conversation partner, then Scroll and Close tab.
QMenu* buildQueryMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("115"));
    addUserItems(menu);
    menu->addSeparator();
    addScroll(menu);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "C&lose tab"), IdCloseTab);
    return menu;
}

// Query comes first, then the same per-user items as the query menu, then op/voice and kick/ban,
// each group set off by a separator.
QMenu* buildNickListMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("113"));
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Query"), IdUserQuery);
    addUserItems(menu);
    menu->addSeparator();
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Op"), IdUserOp);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Deop"), IdUserDeop);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Voice"), IdUserVoice);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "D&evoice"), IdUserDevoice);
    menu->addSeparator();
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Kick"), IdUserKick);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "Kick (&Reason)"), IdUserKickReason);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Ban"), IdUserBan);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "B&an, Kick"), IdUserBanKick);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "Ban, Kick (Rea&son)"), IdUserBanKickReason);
    return menu;
}

// Item states are fixed when the menu is built, from the field's selection and the clipboard text
// at that moment. The menu should therefore be built just before it is shown.
QMenu* buildEditMenu(QLineEdit& field, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("126"));
    const bool selected = field.hasSelectedText();
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "Cu&t"), IdCut)->setEnabled(selected);
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Copy"), IdCopy)->setEnabled(selected);
    // The clipboard pointer is tested before its text is read. Paste stays greyed when the
    // clipboard holds only non-text data.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Paste"), IdPaste)
        ->setEnabled(clipboard && !clipboard->text().isEmpty());
    addItem(menu, QT_TRANSLATE_NOOP("ContextMenus", "&Delete"), IdDelete)->setEnabled(selected);
    return menu;
}

// exec runs a nested event loop until an item is picked or the menu is dismissed. A dismissed menu
// gives a null action and so 0, which means 0 cannot serve as a command id.
int chooseFromMenu(QMenu& menu, const QPoint& at) {
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

// Ids other than the four edit commands fall to the default and do nothing. The result of
// chooseFromMenu, 0 included, can therefore be passed straight in.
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
