/*
 * Shows a channel's topic in a word-wrapped rich-text label and swaps in a line edit to change it
 * in place. showTopic strips formatting codes and turns each found link into an anchor whose href
 * is a private prefix plus an index into links_. openLink maps a clicked anchor back through that
 * index to a channel or link signal. An event filter on both children starts editing on a double
 * click of the label and ends it on Escape or focus loss; Enter closes the editor before
 * topicEdited carries the typed text out.
 */
#include "shell/TopicLine.h"

#include "textview/LinkFinder.h"
#include "textview/TextFormat.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {
constexpr int MostLines = 3;
constexpr int Margin = 3;
// Anchors carry this prefix and a position in links_ instead of the link text, so openLink looks
// the link up by number and ignores any href without the prefix.
const QString LinkScheme = QStringLiteral("topic-link:");
} // namespace

TopicLine::TopicLine(const QString& channel, QWidget* parent)
    : QWidget(parent), channel_(channel), label_(new QLabel(this)), editor_(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(0);
    layout->addWidget(label_);
    layout->addWidget(editor_);
    label_->setTextFormat(Qt::RichText);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                    Qt::TextSelectableByKeyboard);
    label_->setContextMenuPolicy(Qt::DefaultContextMenu); // Copy, Select All
    label_->setAccessibleDescription(tr("Topic of %1").arg(channel));
    // The filter lets a double click on the label open the editor (see eventFilter).
    label_->installEventFilter(this);
    editor_->setAccessibleName(tr("New topic of %1").arg(channel));
    editor_->installEventFilter(this);
    editor_->hide();
    setAutoFillBackground(true);
    connect(label_, &QLabel::linkActivated, this, &TopicLine::openLink);
    // The text is read first, and the editor is closed, emitting editingFinished, before
    // topicEdited goes out.
    connect(editor_, &QLineEdit::returnPressed, this, [this] {
        const QString typed = editor_->text();
        stopEditing();
        emit topicEdited(typed);
    });
    // Starts with the italic "No topic" placeholder and an empty link list.
    showTopic(QString());
}

// If findLinks reports a channel link at start 4 and length 6 in "see #abcde now", the label gets
// "see ", an anchor with href "topic-link:0" around "#abcde", then " now", all escaped, and
// links_[0] holds "#abcde" flagged as a channel.
void TopicLine::showTopic(const QString& topic) {
    topic_ = topic;
    const QString visible = stripFormatting(topic);
    links_.clear();
    QString html;
    // The end of the last link handled; the text between links is copied escaped from here.
    qsizetype done = 0;
    for (const TextLink& link : findLinks(visible)) {
        html += visible.mid(done, link.start - done).toHtmlEscaped();
        const QString text = visible.mid(link.start, link.length);
        html += QStringLiteral("<a href=\"%1%2\">%3</a>")
                    .arg(LinkScheme, QString::number(links_.size()), text.toHtmlEscaped());
        links_.push_back({text, link.kind == TextLink::Channel});
        done = link.start + link.length;
    }
    html += visible.mid(done).toHtmlEscaped();
    if (visible.trimmed().isEmpty()) html = QStringLiteral("<i>%1</i>").arg(tr("No topic"));
    label_->setText(html);
    label_->setAccessibleName(visible.trimmed().isEmpty() ? tr("No topic") : visible);
    // The tool tip keeps the whole plain text, which heightFor may cut to three lines.
    label_->setToolTip(visible);
    // Makes the layout ask for the height again, since the new text may wrap differently.
    updateGeometry();
}

void TopicLine::setColours(const QColor& text, const QColor& background) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
}

// Follows the editor's visibility, so while the whole line is hidden this is false too.
bool TopicLine::isEditing() const {
    return editor_->isVisible();
}

bool TopicLine::startEditing() {
    // With no callback set, editing is never allowed.
    if (!editAllowed_ || !editAllowed_()) return false;
    // The editor starts from the raw topic with its formatting codes, not the stripped text shown.
    editor_->setText(topic_);
    editor_->selectAll();
    label_->hide();
    editor_->show();
    editor_->setFocus(Qt::MouseFocusReason);
    return true;
}

void TopicLine::stopEditing() {
    // When the editor is already hidden this returns at once, so a later ending such as a focus
    // loss emits no second editingFinished.
    if (!isEditing()) return;
    editor_->hide();
    label_->show();
    emit editingFinished();
}

// "topic-link:2" gives index 2 and links_[2]; a reference that is not a number, negative or past
// the list is ignored.
void TopicLine::openLink(const QString& reference) {
    if (!reference.startsWith(LinkScheme)) return;
    bool number = false;
    const qsizetype index = reference.mid(LinkScheme.size()).toLongLong(&number);
    if (!number || index < 0 || index >= qsizetype(links_.size())) return;
    const Link& link = links_[size_t(index)];
    if (link.channel)
        emit channelRequested(link.text);
    else
        emit linkClicked(link.text);
}

// At width 200 with a line spacing of 15, inner is 194 and the cap is 45; a label wanting 60 gets
// 45, plus 6 for the margins gives 51. Even an empty topic takes one line.
int TopicLine::heightFor(int width) const {
    const int inner = qMax(1, width - 2 * Margin);
    const int lineHeight = fontMetrics().lineSpacing();
    const int wanted = isEditing() ? editor_->sizeHint().height()
                                   : qMin(label_->heightForWidth(inner), MostLines * lineHeight);
    return qMax(wanted, lineHeight) + 2 * Margin;
}

// The double click is consumed only when editing really started; otherwise the label handles it as
// usual.
bool TopicLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonDblClick && startEditing())
        return true;
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            stopEditing();
            return true;
        }
        // Focus loss ends the edit without sending it, and the event still reaches the editor.
        if (event->type() == QEvent::FocusOut) stopEditing();
    }
    return QWidget::eventFilter(watched, event);
}
