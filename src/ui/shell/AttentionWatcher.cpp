#include "shell/AttentionWatcher.h"

#include "Client.h"
#include "shell/DesktopNotifier.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

AttentionWatcher::AttentionWatcher(Client& client, QWidget* window)
    : QObject(window), client_(client), window_(window), notifier_(new DesktopNotifier(this)) {
    client_.conversations.addObserver(this);
    connect(notifier_, &DesktopNotifier::activated, this, &AttentionWatcher::conversationChosen);
    window_->installEventFilter(this);
}

bool AttentionWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowActivate) notifier_->dropHeld();
    return false;
}

AttentionWatcher::~AttentionWatcher() {
    client_.conversations.removeObserver(this);
}

bool AttentionWatcher::wantsAttention(int index) const {
    const Conversation* conversation = client_.conversations.conversationAt(index);
    if (!conversation || conversation->textView->lineCount() == 0) return false;
    const TextView& view = *conversation->textView;
    const quint32 colour = view.lineColour(view.lineCount() - 1);
    if (colour == client_.colour(ClassHlight)) return true;
    const bool isPrivate = index > 0 && !conversation->nickList;
    return isPrivate &&
           (colour == client_.colour(ClassNormal) || colour == client_.colour(ClassAction));
}

void AttentionWatcher::lineAppended(int index) {
    if (window_->isActiveWindow()) return;
    if (client_.settings.readNumber(QStringLiteral("nodesknote")) == 1) return;
    if (!wantsAttention(index)) return;
    const TextView& view = *client_.conversations.conversationAt(index)->textView;
    const QString title =
        index == 0 ? QStringLiteral("Kelpy") : client_.conversations.nameAt(index);
    notifier_->notify(title, view.lineText(view.lineCount() - 1).toString());
    QApplication::alert(window_);
}
