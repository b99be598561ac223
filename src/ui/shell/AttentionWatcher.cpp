/*
 * Watches every conversation for new lines and, while the window is not active, uses the newest
 * line's colour class to decide whether to tell the user. The constructor registers the watcher as
 * an observer of the conversation set, and the destructor removes it. A wanted line always emits
 * lineWaiting. Unless "nodesknote" is 1, it also sends a desktop notification and asks the taskbar
 * for attention. The window's activation tells the notifier to drop the lines it held back, and
 * clicked notifications come back as conversationChosen.
 */
#include "shell/AttentionWatcher.h"

#include "Network.h"
#include "colours/LineColour.h"
#include "shell/DesktopNotifier.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

AttentionWatcher::AttentionWatcher(Network& network, QWidget* window)
    : QObject(window), network_(network), window_(window), notifier_(new DesktopNotifier(this)) {
    network_.conversations.addObserver(this);
    connect(notifier_, &DesktopNotifier::activated, this, &AttentionWatcher::conversationChosen);
    window_->installEventFilter(this);
}

bool AttentionWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WindowActivate) notifier_->dropHeld();
    // Returning false lets activation and every other event still reach the window.
    return false;
}

AttentionWatcher::~AttentionWatcher() {
    network_.conversations.removeObserver(this);
}

bool AttentionWatcher::wantsAttention(int index) const {
    const Conversation* conversation = network_.conversations.conversationAt(index);
    // A missing conversation or an empty view gives false, which also keeps lineCount() - 1 from
    // reaching -1 below.
    if (!conversation || conversation->textView->lineCount() == 0) return false;
    const TextView& view = *conversation->textView;
    const int colourClass = classOfLine(view.storedLineColour(view.lineCount() - 1));
    if (colourClass == ClassHlight) return true;
    // Index 0 never counts as private; any other conversation without a nick list does.
    const bool isPrivate = index > 0 && !conversation->nickList;
    // In private conversations, normal and action lines call for attention; elsewhere only
    // highlights do.
    return isPrivate && (colourClass == ClassNormal || colourClass == ClassAction);
}

void AttentionWatcher::lineAppended(int index) {
    // What a bouncer replays was said earlier: it is history, not news.
    if (network_.server.lineReplayed || window_->isActiveWindow() || !wantsAttention(index)) return;
    // The signal is sent before the setting is read, so listeners hear of waiting lines even with
    // notifications switched off.
    emit lineWaiting();
    if (network_.env.settings.readNumber(QStringLiteral("nodesknote")) == 1) return;
    const TextView& view = *network_.conversations.conversationAt(index)->textView;
    const QString title =
        index == 0 ? QStringLiteral("Kelpy") : network_.conversations.nameAt(index);
    notifier_->notify(title, view.lineText(view.lineCount() - 1).toString());
    // Without a duration, the taskbar request lasts until the window is activated.
    QApplication::alert(window_);
}
