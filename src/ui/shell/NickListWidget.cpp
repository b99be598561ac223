/*
 * Shows a NickList in a list view. NickListModel exposes each NickEntry's text, nick, away state,
 * tooltip and accessible description, and NickRowDelegate paints each row in the colour
 * NickListWidget::rowColour picks. Changes to the list reach the view only through scheduleReset,
 * which folds any number of calls into one model reset on the next event-loop turn; detach empties
 * the model for good. The widget adds a long press that opens the context menu, Left and Right
 * keys that ask for a tab step, and an optional background picture under the rows.
 */
#include "shell/NickListWidget.h"

#include "Network.h"
#include "colours/QtColour.h"
#include "conversations/NickList.h"
#include "shell/BackgroundPicture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Paints a row: its text, left and top aligned, in its class colour; an away user's in
// italics, half faded.
class NickRowDelegate : public QStyledItemDelegate {
  public:
    explicit NickRowDelegate(NickListWidget& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        const bool away = index.data(NickListModel::AwayRole).toBool();
        // Only a selected row gets a fill, so unselected rows leave the background, palette Base
        // or the picture, showing through.
        if (selected) painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        QColor colour = selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : list_.rowColour(text, index.data(NickListModel::NickRole).toString());
        // Away rows are faded only when unselected; a selected row keeps the full HighlightedText
        // colour.
        if (away && !selected) colour.setAlphaF(0.5);
        painter->setPen(colour);
        QFont font = option.font;
        font.setItalic(away);
        painter->setFont(font);
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // One font line high, in line with setUniformItemSizes in the widget.
        return {option.rect.width(), option.fontMetrics.height()};
    }

  private:
    NickListWidget& list_;
};

} // namespace

NickListModel::NickListModel(const NickList& list, QObject* parent)
    : QAbstractListModel(parent), list_(&list) {}

int NickListModel::rowCount(const QModelIndex& parent) const {
    // A detached model, or any child index, has no rows.
    return parent.isValid() || !list_ ? 0 : list_->count();
}

QVariant NickListModel::data(const QModelIndex& index, int role) const {
    // Rows at or past count give an empty value instead of reaching list_->row.
    if (!list_ || !index.isValid() || index.row() >= list_->count()) return {};
    const NickEntry& entry = list_->row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case AwayRole:
        return entry.user().away;
    case NickRole:
        return entry.nick;
    case Qt::ToolTipRole:
        return toolTipOf(entry);
    case Qt::AccessibleDescriptionRole:
        return descriptionOf(entry);
    default:
        return {};
    }
}

QString NickListModel::toolTipOf(const NickEntry& entry) {
    const UserDetails& user = entry.user();
    // The first line is the nick, with the address in parentheses when it is known, e.g. "alice
    // (a@host)".
    QStringList lines{user.address.isEmpty()
                          ? entry.nick
                          : entry.nick + QStringLiteral(" (") + user.address + QLatin1Char(')')};
    if (!user.realName.isEmpty()) lines << user.realName;
    // An account of "*" shows as not logged in; an empty account adds no line.
    if (user.account == QLatin1String("*"))
        lines << tr("Not logged in");
    else if (!user.account.isEmpty())
        lines << tr("Account: %1").arg(user.account);
    if (user.away) lines << tr("Away: %1").arg(user.awayMessage);
    return lines.join(QLatin1Char('\n'));
}

QString NickListModel::descriptionOf(const NickEntry& entry) {
    const UserDetails& user = entry.user();
    QStringList parts;
    // Parts are joined with "; ", so an away user with account bob reads "away; account bob"; with
    // nothing known the description is empty.
    if (user.away)
        parts << (user.awayMessage.isEmpty() ? tr("away") : tr("away: %1").arg(user.awayMessage));
    if (user.account == QLatin1String("*"))
        parts << tr("not logged in");
    else if (!user.account.isEmpty())
        parts << tr("account %1").arg(user.account);
    return parts.join(QStringLiteral("; "));
}

void NickListModel::scheduleReset() {
    // Calls made while a reset is already queued return here, so a burst of changes costs one
    // reset.
    if (resetPending_) return;
    resetPending_ = true;
    // A zero delay runs once control is back in the event loop; with the model as context object,
    // the callback is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        resetPending_ = false;
        beginResetModel();
        endResetModel();
    });
}

void NickListModel::detach() {
    // Nulling the pointer inside the reset makes views drop every row as rowCount starts returning
    // 0.
    beginResetModel();
    list_ = nullptr;
    endResetModel();
}

NickListWidget::NickListWidget(const NickList& list, const Network& network, QWidget* parent)
    : QListView(parent), network_(network), model_(list, this) {
    setObjectName(QStringLiteral("lista"));
    setModel(&model_);
    // The delegate is parented to the widget and keeps a reference back to it for rowColour.
    setItemDelegate(new NickRowDelegate(*this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QFont rowFont = font();
    // A fixed 11-pixel font, so the row height does not follow the system font size.
    rowFont.setPixelSize(11);
    setFont(rowFont);
    applyColours();
    longPress_.setSingleShot(true);
    // A 700 ms hold before the menu opens; the move and release handlers stop it sooner.
    longPress_.setInterval(700);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        // The row under the press point becomes current before the menu is asked for, as with a
        // right click.
        const QModelIndex row = indexAt(pressPoint_);
        if (row.isValid()) setCurrentIndex(row);
        emit contextMenuRequested(viewport()->mapToGlobal(pressPoint_));
    });
}

void NickListWidget::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so the press still selects as usual; only the left button arms
    // the long press.
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressPoint_ = event->position().toPoint();
    longPress_.start();
}

void NickListWidget::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // Moving further than the drag distance cancels the long press, so a drag does not open the
    // menu.
    if ((event->position().toPoint() - pressPoint_).manhattanLength() >
        QApplication::startDragDistance())
        longPress_.stop();
}

void NickListWidget::mouseReleaseEvent(QMouseEvent* event) {
    longPress_.stop();
    QListView::mouseReleaseEvent(event);
}

void NickListWidget::applyColours() {
    // The colouring mode comes from the number setting "nickcolours", and the colours are made
    // against the list's background slot.
    nickColours_.configure(
        nickColouringOf(network_.env.settings.readNumber(QStringLiteral("nickcolours"))),
        network_.env.colour(SlotNickListBackground));
    QPalette colours = palette();
    // Base is the view background, so empty space below the last row takes the same slot.
    colours.setColor(QPalette::Base, toQColor(network_.env.colour(SlotNickListBackground)));
    setPalette(colours);
    viewport()->update();
}

void NickListWidget::setBackgroundPicture(const BackgroundPicture* picture) {
    picture_ = picture;
    viewport()->update();
}

void NickListWidget::paintEvent(QPaintEvent* event) {
    // The picture goes onto the viewport first, and the base class then paints the rows over it.
    if (picture_ && picture_->shown()) {
        QPainter painter(viewport());
        picture_->paint(painter, *viewport(), viewport()->rect());
    }
    QListView::paintEvent(event);
}

void NickListWidget::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // The base scroll shifts pixels, the picture's included, so a full repaint redraws the picture
    // in place.
    if (picture_ && picture_->shown()) viewport()->update();
}

QColor NickListWidget::rowColour(const QString& text, const QString& nick) const {
    // The user's own row keeps its rank's colour, as the own lines keep their class's.
    if (nickColours_.enabled() && !nick.isEmpty() &&
        foldName(nick, network_.server.support.caseMapping) !=
            foldName(network_.server.ownNick, network_.server.support.caseMapping))
        return toQColor(nickColours_.colourOf(nick, network_.server.support.caseMapping));
    // Without per-nick colours the rank symbol at the start of the text decides: "@alice" gets
    // SlotOperator, "+bob" SlotVoice, "carol" SlotUser.
    if (text.startsWith(QLatin1Char('@'))) return toQColor(network_.env.colour(SlotOperator));
    if (text.startsWith(QLatin1Char('+'))) return toQColor(network_.env.colour(SlotVoice));
    return toQColor(network_.env.colour(SlotUser));
}

void NickListWidget::keyReleaseEvent(QKeyEvent* event) {
    QListView::keyReleaseEvent(event);
    // Acting on release, and skipping auto-repeats and any modifier, gives one tab step per plain
    // key press.
    if (event->isAutoRepeat() || event->modifiers() != Qt::NoModifier) return;
    if (event->key() == Qt::Key_Left)
        emit tabStepRequested(-1);
    else if (event->key() == Qt::Key_Right)
        emit tabStepRequested(1);
}

void NickListWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The row under the pointer is the one the menu acts on; from the keyboard, the
    // selected row is.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex row = indexAt(event->pos());
        // From the keyboard, the current selection is left as it is.
        if (row.isValid()) setCurrentIndex(row);
    }
    emit contextMenuRequested(event->globalPos());
}

QString NickListWidget::selectedRow() const {
    // Single selection allows at most one index; its display text includes the rank symbol.
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QString() : rows.first().data(Qt::DisplayRole).toString();
}
