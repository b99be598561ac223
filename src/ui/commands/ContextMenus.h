#pragma once
// The pop-up menus of the status tab, a channel, a private conversation, the nick list and
// the input field, each item carrying its command id in data(), and showing one of them.
#include <QPoint>

class QLineEdit;
class QMenu;
class QWidget;

QMenu* buildStatusMenu(QWidget* parent);
// "Rejoin" is offered while the user is not in the channel (kicked, or the link lost).
QMenu* buildChannelMenu(QWidget* parent, bool joined);
QMenu* buildQueryMenu(QWidget* parent);
QMenu* buildNickListMenu(QWidget* parent);
// Cut, Copy and Delete greyed without a selection in the field, Paste without text on the
// clipboard.
QMenu* buildEditMenu(QLineEdit& field, QWidget* parent);

// Shows the menu at the screen point and waits: the chosen item's command id, 0 when none.
int chooseFromMenu(QMenu& menu, const QPoint& at);
// The chosen edit command acts on the field.
void runEditCommand(QLineEdit& field, int id);
