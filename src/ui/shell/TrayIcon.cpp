/*
 * Keeps a tray icon and its menu in step with the main window and its networks. The window's
 * events are filtered: activation clears the waiting count, and activation, showing and hiding
 * redraw the state; noteWaitingLine raises the count, which adds a red dot and a counted tool tip.
 * showState recomputes the Show/Hide text, the Away check, the picture and the tool tip each time
 * it runs. The menu has no parent, so the destructor deletes it.
 */
#include "shell/TrayIcon.h"

#include "Network.h"
#include "commands/IdleAway.h"
#include "shell/MainWindow.h"
#include "shell/WindowNetworks.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>

namespace {
constexpr int IconSize = 64;

// The program's icon, drawn: a speech bubble on an evening sky; with lines waiting, a red
// dot in its corner.
QIcon trayPicture(bool waiting) {
    QPixmap picture(IconSize, IconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, IconSize);
    sky.setColorAt(0, QColor(0x3b, 0x1f, 0x5c));
    sky.setColorAt(0.55, QColor(0xc2, 0x46, 0x7a));
    sky.setColorAt(1, QColor(0xf6, 0xa6, 0x4a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(2, 2, IconSize - 4, IconSize - 4), 12, 12);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(12, 14, 40, 26), 10, 10);
    // The tail overlaps the bubble; simplified merges the two into one outline so the overlap
    // fills white instead of leaving a gap under the odd-even fill rule.
    bubble.moveTo(20, 38);
    bubble.lineTo(16, 50);
    bubble.lineTo(30, 39);
    painter.setBrush(Qt::white);
    painter.drawPath(bubble.simplified());
    if (waiting) {
        painter.setBrush(QColor(0xe0, 0x20, 0x20));
        // The white ring keeps the dot apart from the bubble under it.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawEllipse(QRectF(38, 2, 24, 24));
    }
    return QIcon(picture);
}
} // namespace

bool TrayIcon::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon::TrayIcon(MainWindow& window)
    : QObject(&window), window_(window), icon_(new QSystemTrayIcon(this)), menu_(new QMenu) {
    showHide_ = menu_->addAction(tr("Hide"), this, &TrayIcon::toggleWindow);
    away_ = menu_->addAction(tr("Away"), this, &TrayIcon::toggleAway);
    away_->setCheckable(true);
    menu_->addSeparator();
    menu_->addAction(tr("Quit"), this, &TrayIcon::quitRequested);
    // The checks are brought up to date each time the menu opens.
    connect(menu_, &QMenu::aboutToShow, this, &TrayIcon::showState);
    icon_->setContextMenu(menu_);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger) toggleWindow();
            });
    window_.installEventFilter(this);
    showState();
    icon_->show();
}

TrayIcon::~TrayIcon() {
    delete menu_;
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // Always returns false, so the window still receives every event it is sent.
    if (watched != &window_) return false;
    if (event->type() == QEvent::WindowActivate) waiting_ = 0;
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show ||
        event->type() == QEvent::Hide)
        showState();
    return false;
}

void TrayIcon::noteWaitingLine() {
    ++waiting_;
    showState();
}

QString TrayIcon::toolTip() const {
    // With 3 lines waiting the tip reads "Kelpy: messages for you (3)".
    if (waiting_ == 0) return QStringLiteral("Kelpy");
    return tr("Kelpy: messages for you (%1)").arg(waiting_);
}

void TrayIcon::showState() {
    showHide_->setText(window_.isVisible() ? tr("Hide") : tr("Show"));
    away_->setChecked(anyAway());
    icon_->setIcon(trayPicture(waiting_ > 0));
    icon_->setToolTip(toolTip());
}

bool TrayIcon::anyAway() const {
    for (const Network* network : window_.networks().tabs().networks())
        if (network->link() == LinkState::Connected && network->server.away) return true;
    return false;
}

void TrayIcon::toggleWindow() {
    // A visible but minimized window counts as not shown and is raised.
    if (window_.isVisible() && !window_.isMinimized())
        window_.hide();
    else
        window_.raiseToFront();
    showState();
}

void TrayIcon::toggleAway() {
    // If any connected network is away, the action brings all back: with two connected and one
    // away, goAway is false and only the away one gets a bare AWAY.
    const bool goAway = !anyAway();
    for (Network* network : window_.networks().tabs().networks()) {
        if (network->link() != LinkState::Connected || network->server.away == goAway) continue;
        // Set by hand: the idle watch leaves it alone.
        network->server.awayByIdle = false;
        SendLine(*network, goAway ? QStringLiteral("AWAY :") + awayMessage(network->env.settings)
                                  : QStringLiteral("AWAY"));
    }
}
