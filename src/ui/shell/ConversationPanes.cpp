/*
 * Keeps one Pane of widgets for each tab of WindowTabs, in the same order as the tabs, and shows
 * only the pane at shown_. As an observer of the tabs, it inserts, erases and refreshes panes as
 * conversations come, go and change, and it adjusts shown_ so that it keeps naming the same pane.
 * layoutCurrent places the current pane. A text view with no nick list fills the whole widget. A
 * channel gets its topic line above the text view, the nick list at the right, and the splitter
 * button straddling the boundary near the bottom. Dragging that button, watched through
 * eventFilter, writes the channel's nickListWidth and lays the panes out again.
 */
#include "shell/ConversationPanes.h"

#include "Environment.h"
#include "Network.h"
#include "WindowTabs.h"
#include "colours/QtColour.h"
#include "commands/ChannelTopic.h"
#include "resources/Bitmaps.h"
#include "shell/BackgroundPicture.h"
#include "shell/BitmapButton.h"
#include "shell/NickListWidget.h"
#include "shell/TopicLine.h"
#include "textview/TextViewWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// This is half of the button's fixed 20-pixel width. The button's x is boundary - 10, and during a
// drag, adding the 10 back turns the button's left edge into the boundary.
constexpr int SplitterHalf = 10;       // the splitter is centred on the boundary
constexpr int SplitterFromBottom = 40; // and sits this far above the bottom of the panes
} // namespace

ConversationPanes::ConversationPanes(WindowTabs& tabs, const Environment& env,
                                     const FontMeasurer& measurer, QWidget* parent)
    : QWidget(parent), tabs_(tabs), env_(env), measurer_(measurer),
      splitter_(new BitmapButton(this)) {
    splitter_->setObjectName(QStringLiteral("127"));
    splitter_->setFaces(BmpButtonFrame, BmpSplitter, BmpSplitterDown);
    splitter_->setCursor(Qt::SplitHCursor);
    // The button paints what lies beneath it itself, from the picture or the pane colours, because
    // it straddles both panes.
    splitter_->setBackgroundPainter(
        [this](QPainter& painter, const QRect& rect) { paintSplitterBackground(painter, rect); });
    // Mouse events on the button come to eventFilter here, which turns them into dragSplitterTo
    // calls.
    splitter_->installEventFilter(this);
    splitter_->hide();
    // Panes are created in tab order before observing starts, so panes_[i] belongs to tab i from
    // the start.
    for (int i = 0; i < tabs_.count(); ++i)
        createPane(i);
    // From here on, tab changes arrive as the observer callbacks below.
    tabs_.addObserver(this);
    showCurrentPanes();
}

ConversationPanes::~ConversationPanes() {
    tabs_.removeObserver(this);
}

// An out-of-range index, including the -1 that indexOf gives, returns null instead of reading past
// panes_.
TextViewWidget* ConversationPanes::textView(int index) const {
    return index >= 0 && index < int(panes_.size()) ? panes_[size_t(index)].text : nullptr;
}

NickListWidget* ConversationPanes::nickList(int index) const {
    return index >= 0 && index < int(panes_.size()) ? panes_[size_t(index)].nicks : nullptr;
}

TopicLine* ConversationPanes::topicLine(int index) const {
    return index >= 0 && index < int(panes_.size()) ? panes_[size_t(index)].topic : nullptr;
}

// Maps a child widget back to its pane index by comparing pointers. It gives -1 for a widget that
// is in no pane, such as one already erased by conversationRemoving.
int ConversationPanes::indexOf(QObject* widget) const {
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (panes_[i].text == widget || panes_[i].nicks == widget || panes_[i].topic == widget)
            return int(i);
    }
    return -1;
}

// Builds the widgets for tab index and inserts them at that same position, which shifts every
// later pane up by one. A conversation with a nick list also gets a nick list and a topic line;
// the others leave those pointers null. Every widget starts hidden, and layoutCurrent shows the
// current pane's widgets.
void ConversationPanes::createPane(int index) {
    const TabPlace place = tabs_.placeOf(index);
    Conversation* conversation = tabs_.conversationAt(index);
    if (!conversation) return;
    Pane pane;
    pane.text = new TextViewWidget(*conversation->textView, measurer_, this);
    pane.text->setBackground(toQColor(env_.colour(SlotTextBackground)));
    pane.text->setBackgroundPicture(picture_);
    pane.text->setAccessibleName(tr("Conversation %1").arg(conversation->name));
    pane.text->hide();
    connect(pane.text, &TextViewWidget::contextMenuRequested, this,
            [this](const QPoint& at) { emit textContextMenuRequested(indexOf(sender()), at); });
    connect(pane.text, &TextViewWidget::channelRequested, this,
            &ConversationPanes::channelRequested);
    connect(pane.text, &TextViewWidget::linkClicked, this, &ConversationPanes::linkClicked);
    if (conversation->nickList) {
        // Every new channel pane starts from the initial width, whatever width was stored before.
        conversation->nickListWidth = InitialNickListWidth;
        pane.nicks = new NickListWidget(*conversation->nickList, *place.network, this);
        pane.nicks->setBackgroundPicture(picture_);
        pane.nicks->setAccessibleName(tr("Nicks in %1").arg(conversation->name));
        pane.nicks->hide();
        connect(pane.nicks, &NickListWidget::tabStepRequested, this,
                &ConversationPanes::tabStepRequested);
        connect(pane.nicks, &NickListWidget::contextMenuRequested, this,
                [this](const QPoint& at) { emit nickContextMenuRequested(indexOf(sender()), at); });
        pane.topic = createTopicLine(*conversation);
    }
    panes_.insert(panes_.begin() + index, pane);
}

TopicLine* ConversationPanes::createTopicLine(const Conversation& conversation) {
    auto* line = new TopicLine(conversation.name, this);
    line->showTopic(conversation.topic);
    line->setColours(toQColor(env_.colour(ClassNormal)), toQColor(env_.colour(SlotTextBackground)));
    line->hide();
    // This is asked when editing is attempted. The line's current index is looked up at that
    // moment, and editing is allowed only if the tab still belongs to a network and mayChangeTopic
    // allows it for that conversation's name.
    line->setEditAllowed([this, line] {
        const TabPlace place = tabs_.placeOf(indexOf(line));
        return place.network &&
               mayChangeTopic(*place.network, place.network->conversations.nameAt(place.index));
    });
    connect(line, &TopicLine::topicEdited, this,
            [this, line](const QString& topic) { emit topicEdited(indexOf(line), topic); });
    connect(line, &TopicLine::linkClicked, this, &ConversationPanes::linkClicked);
    connect(line, &TopicLine::channelRequested, this, &ConversationPanes::channelRequested);
    // When editing ends, the panes are laid out again for the shown topic, and focus is handed
    // back to the input.
    connect(line, &TopicLine::editingFinished, this, [this] {
        layoutCurrent();
        emit focusInputRequested();
    });
    return line;
}

void ConversationPanes::conversationAdded(int index) {
    createPane(index);
    // Example: with shown_ at 3, a tab added at 2 or at 3 moves the old pane to 4, so shown_
    // becomes 4; a tab added at 4 leaves shown_ at 3.
    if (shown_ >= index) ++shown_; // a tab of a network before the shown one
}

void ConversationPanes::conversationRemoving(int index) {
    if (index < 0 || index >= int(panes_.size())) return;
    // The conversation's model goes next: cut the widgets loose from it now, while it is
    // still there, and delete them once the event that led here has finished.
    Pane pane = panes_[size_t(index)];
    // Once the pane is erased, indexOf no longer finds these widgets, and any signal they still
    // send reports index -1.
    panes_.erase(panes_.begin() + index);
    pane.text->detach();
    pane.text->hide();
    pane.text->deleteLater();
    if (pane.nicks) {
        pane.nicks->detach();
        pane.nicks->hide();
        pane.nicks->deleteLater();
    }
    if (pane.topic) {
        pane.topic->hide();
        pane.topic->deleteLater();
    }
    // Removing the shown pane leaves none shown until showCurrentPanes runs. Removing an earlier
    // pane shifts the index down: for example, shown_ 4 becomes 3 when tab 1 goes.
    if (shown_ == index)
        shown_ = -1;
    else if (shown_ > index)
        --shown_;
}

void ConversationPanes::currentChanged(int) {
    showCurrentPanes();
}

void ConversationPanes::nickListChanged(int index) {
    // The nick list's rows only schedule a reset, so a burst of nick changes rebuilds them once.
    if (NickListWidget* list = nickList(index)) list->rows().scheduleReset();
}

void ConversationPanes::topicChanged(int index) {
    const Conversation* conversation = tabs_.conversationAt(index);
    TopicLine* line = topicLine(index);
    if (!conversation || !line) return;
    line->showTopic(conversation->topic);
    if (index == shown_) layoutCurrent(); // a longer topic may take another line
}

void ConversationPanes::lineAppended(int index) {
    if (TextViewWidget* view = textView(index)) view->scheduleRefresh();
    readMarkerChanged(index); // the first line after the marker makes it show
}

void ConversationPanes::readMarkerChanged(int index) {
    TextViewWidget* view = textView(index);
    const Conversation* conversation = tabs_.conversationAt(index);
    // The unread line is worked out again from the marker and the current line count, so it
    // follows both a moved marker and newly appended lines.
    if (view && conversation)
        view->setUnreadLine(
            conversation->readMarker.lineAbove(conversation->textView->lineCount()));
}

void ConversationPanes::showCurrentPanes() {
    const int current = tabs_.currentIndex();
    // The previous pane is hidden only when it differs from the current one and is still a valid
    // index; after the shown pane was removed, shown_ is -1 and this step is skipped.
    if (shown_ != current && shown_ >= 0 && shown_ < int(panes_.size())) {
        const Pane& hidden = panes_[size_t(shown_)];
        hidden.text->hide();
        if (hidden.nicks) hidden.nicks->hide();
        if (hidden.topic) hidden.topic->hide();
    }
    shown_ = current;
    layoutCurrent();
}

void ConversationPanes::layoutCurrent() {
    // When there is no pane for shown_, for example -1 with no tabs, the widgets are left as they
    // are.
    if (shown_ < 0 || shown_ >= int(panes_.size())) return;
    const Pane& pane = panes_[size_t(shown_)];
    const Conversation* conversation = tabs_.conversationAt(shown_);
    const int w = width();
    const int h = height();
    if (!pane.nicks) {
        splitter_->hide();
        pane.text->setGeometry(0, 0, w, h);
        pane.text->show();
        return;
    }
    // A window made narrower than the channel's width shows a narrower list for now; the
    // channel keeps its width for when the window grows again.
    const int listWidth =
        qBound(MinPaneWidth, conversation->nickListWidth, qMax(MinPaneWidth, w - MinPaneWidth));
    const int boundary = w - listWidth;
    // The topic line gets the height it needs at the text pane's width, but never more than half
    // the height of the panes.
    const int topicHeight = qMin(pane.topic->heightFor(boundary), h / 2);
    pane.topic->setGeometry(0, 0, boundary, topicHeight);
    pane.topic->show();
    pane.text->setGeometry(0, topicHeight, boundary, h - topicHeight);
    pane.nicks->setGeometry(boundary, 0, listWidth, h);
    pane.text->show();
    pane.nicks->show();
    // This x puts the button's centre on the boundary. This y keeps the button 40 pixels above the
    // bottom, or at 0 when the panes are shorter than that.
    splitter_->move(boundary - SplitterHalf, qMax(0, h - SplitterFromBottom));
    splitter_->show();
    // Raised so that it stays above the text view and the nick list it overlaps.
    splitter_->raise();
}

void ConversationPanes::dragSplitterTo(int x) {
    Conversation* conversation = tabs_.conversationAt(shown_);
    if (!conversation || !conversation->nickList) return;
    // Example: with a width of 500, x 480 clamps to 470, which gives a 30-pixel list; x 10 clamps
    // to 30, which gives a 470-pixel list.
    const int boundary = qMax(MinPaneWidth, qMin(x, width() - MinPaneWidth));
    conversation->nickListWidth = width() - boundary;
    layoutCurrent();
}

bool ConversationPanes::eventFilter(QObject* watched, QEvent* event) {
    if (watched != splitter_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Remembers where inside the button the press landed, so that the drag keeps that spot
        // under the pointer instead of making the button jump.
        grabOffset_ = int(static_cast<QMouseEvent*>(event)->position().x());
        break;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (grabOffset_ >= 0 && (move->buttons() & Qt::LeftButton)) {
            // This is the pointer's x in this widget's coordinates. Subtracting the grab offset
            // gives the button's left edge, and adding SplitterHalf gives its centre, the
            // boundary. Example: a press at 4 inside the button and the pointer at 300 give a
            // boundary of 300 - 4 + 10 = 306.
            const int pointer = splitter_->mapToParent(move->position().toPoint()).x();
            dragSplitterTo(pointer - grabOffset_ + SplitterHalf);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Focus goes back to the input on release only when a press started a drag.
        if (grabOffset_ >= 0) {
            grabOffset_ = -1;
            emit focusInputRequested();
        }
        break;
    default:
        break;
    }
    // The events still reach the button, so it keeps its own press handling and shows its pressed
    // face while held.
    return QWidget::eventFilter(watched, event);
}

void ConversationPanes::paintSplitterBackground(QPainter& painter, const QRect& rect) const {
    // When picture_->paint reports that it painted the area, that is all. Otherwise three colour
    // blocks stand for what surrounds the button: the input colour on the bottom half, the
    // nick-list colour at the top right, and the text colour at the top left.
    if (picture_ && picture_->paint(painter, *splitter_, rect)) return;
    const int w = rect.width();
    const int h = rect.height();
    // With odd sizes, the extra row or column goes to the bottom and right blocks. For example, a
    // height of 21 gives 10 rows to the top and 11 to the bottom.
    painter.fillRect(QRect(0, h / 2, w, h - h / 2), toQColor(env_.colour(SlotInputBackground)));
    painter.fillRect(QRect(w / 2, 0, w - w / 2, h / 2),
                     toQColor(env_.colour(SlotNickListBackground)));
    painter.fillRect(QRect(0, 0, w / 2, h / 2), toQColor(env_.colour(SlotTextBackground)));
}

// Pushes the colours to every pane, hidden ones too, so that switching tabs needs no further
// refresh.
void ConversationPanes::applyColours() {
    for (const Pane& pane : panes_) {
        pane.text->setBackground(toQColor(env_.colour(SlotTextBackground)));
        if (pane.nicks) pane.nicks->applyColours();
        if (pane.topic)
            pane.topic->setColours(toQColor(env_.colour(ClassNormal)),
                                   toQColor(env_.colour(SlotTextBackground)));
    }
    splitter_->update();
}

// Applied to every existing pane. Panes created later take picture_ in createPane.
void ConversationPanes::setBackgroundPicture(const BackgroundPicture* picture) {
    picture_ = picture;
    for (const Pane& pane : panes_) {
        pane.text->setBackgroundPicture(picture);
        if (pane.nicks) pane.nicks->setBackgroundPicture(picture);
    }
    splitter_->update();
}

void ConversationPanes::resizeEvent(QResizeEvent*) {
    layoutCurrent();
}
