/*
 * Holds the lines of one text view: the newest stay in memory, their text copied into large
 * chunks, with each line's pixel bottom kept as a running sum. With a LineArchive attached, older
 * lines leave in batches and are then known only by their row counts, summed per block, until
 * their pages are requested and arrive through installLines. Heights from the layout engine drive
 * scrollPos_, which follows the end while atEnd_ is set. findBottomLine maps a pixel row to a line
 * in either part, and visibleLines walks upward from it. Searches go through the archive for older
 * lines and through the chunks for the rest.
 */
#include "TextView.h"

#include "TextMeasurer.h"
#include "TextSearch.h"
#include "colours/ColourClasses.h"
#include "colours/LineColour.h"

#include <algorithm>
#include <cstring>

namespace {
// Units per text chunk; a line longer than this gets a chunk of exactly its own length.
constexpr qsizetype TextChunkUnits = 32 * 1024;

// The line colour of a line with formatting codes: codes before the speaker's end would move
// the speaker in the visible text, so such a line names none.
quint32 speakerKeptOrDropped(QStringView text, quint32 colour) {
    const SpeakerSpan speaker = speakerOf(colour);
    // Only codes up to the speaker's end count; codes after it leave the speaker where it is.
    if (speaker.length > 0 &&
        hasFormatting(text.first(qMin(text.size(), qsizetype(speaker.start + speaker.length)))))
        return inClass(classOfLine(colour));
    return colour;
}
} // namespace

TextView::TextView(TextViewShared& shared, int width, int height)
    : shared_(shared), width_(width), height_(height) {}

TextView::~TextView() = default;

// Copies text into the newest chunk, opening a new chunk when the rest is too small, and returns
// where the copy landed. Lines added one after another are therefore adjacent in memory, which
// blockEnd relies on. Empty text gets null and takes no space.
const char16_t* TextView::storeText(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0) return nullptr;
    // The unused tail of a full chunk is left behind, so no line spans two chunks.
    if (chunks_.empty() || chunkSize_ - chunkUsed_ < n) {
        chunkSize_ = std::max(TextChunkUnits, n);
        chunks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(chunkSize_)));
        chunkSizes_.push_back(chunkSize_);
        chunkUsed_ = 0;
    }
    char16_t* copy = chunks_.back().get() + chunkUsed_;
    std::memcpy(copy, text.utf16(), size_t(n) * sizeof(char16_t));
    chunkUsed_ += n;
    return copy;
}

// The line's pixel height at the current width, from the layout engine's measure mode; empty text
// measures 0.
int TextView::measure(QStringView text) const {
    return layoutText(*shared_.measurer, text, int(text.size()), TextRect{0, 0, width_, height_},
                      QPoint(), LayoutMeasure);
}

void TextView::addLine(QStringView text, quint32 colour) {
    if (hasFormatting(text)) {
        colour = speakerKeptOrDropped(text, colour);
        FormattedText formatted = parseFormatting(text);
        // lineCount() is still the index the new line is about to get. Appending in order keeps
        // formats_ sorted by line, which the binary search in lineFormat needs.
        if (!formatted.runs.empty()) formats_.emplace_back(lineCount(), std::move(formatted.runs));
        addVisibleLine(formatted.text, colour);
        return;
    }
    addVisibleLine(text, colour);
}

// The height must be in bottoms_ before evictOldLines can move lines out. followEnd runs before
// the unseen check, so a view that follows the end never counts the line as unseen.
void TextView::addVisibleLine(QStringView text, quint32 colour) {
    lines_.push_back({storeText(text), int(text.size()), colour});
    const int height = measure(text);
    totalHeight_ += height;
    // bottoms_ are running sums from the first line in memory: heights 13 and 26 give bottoms 13
    // and 39.
    bottoms_.push_back((bottoms_.empty() ? 0 : bottoms_.back()) + height);
    evictOldLines();
    followEnd();
    if (scrollPos_ < maxScrollPos()) ++unseenLines_;
}

QStringView TextView::lineText(int line) const {
    if (line >= first_) {
        const StoredLine& l = stored(line);
        return QStringView(l.text, l.length);
    }
    const Page* page = pageOf(line);
    // This is the line's index within its page; an archived line whose page isn't loaded reads as
    // empty.
    return page ? QStringView(page->texts[size_t(line - (line / PageLines) * PageLines)])
                : QStringView();
}

bool TextView::lineLoaded(int line) const {
    return line >= first_ || pageOf(line) != nullptr;
}

// Formats of lines in memory are in formats_, sorted by line; formats of archived lines come with
// their page. Null means no format, which is also the answer when plainText is set or the page
// isn't loaded.
const std::vector<StyledRun>* TextView::lineFormat(int line) const {
    if (shared_.plainText) return nullptr;
    if (line < first_) {
        const Page* page = pageOf(line);
        if (!page) return nullptr;
        const std::vector<StyledRun>& runs = page->formats[size_t(line % PageLines)];
        return runs.empty() ? nullptr : &runs;
    }
    if (formats_.empty()) return nullptr;
    const auto found = std::lower_bound(formats_.begin(), formats_.end(), line,
                                        [](const auto& entry, int l) { return entry.first < l; });
    return found != formats_.end() && found->first == line ? &found->second : nullptr;
}

quint32 TextView::storedLineColour(int line) const {
    if (line >= first_) return stored(line).colour;
    const Page* page = pageOf(line);
    // An archived line on a page that isn't loaded gives 0.
    return page ? page->colours[size_t(line % PageLines)] : 0;
}

quint32 TextView::lineColour(int line) const {
    const quint32 colour = storedLineColour(line);
    return shared_.colours ? resolveLineColour(*shared_.colours, colour) : colour;
}

// Returns the stored format. For a normal or action line that has a speaker inside its text, while
// nick colours are on, it instead returns that format with the speaker's span recoloured by the
// nick colour. The result may point into scratch, which must outlive its use.
const std::vector<StyledRun>* TextView::paintFormat(int line,
                                                    std::vector<StyledRun>& scratch) const {
    const std::vector<StyledRun>* format = lineFormat(line);
    const quint32 colour = storedLineColour(line);
    const int colourClass = classOfLine(colour);
    const SpeakerSpan speaker = speakerOf(colour);
    const QStringView text = lineText(line);
    if (!shared_.nickColours.enabled() || speaker.length == 0 ||
        (colourClass != ClassNormal && colourClass != ClassAction) ||
        speaker.start + speaker.length > text.size())
        return format;
    const QStringView nick = text.mid(speaker.start, speaker.length);
    const quint32 bgr = shared_.nickColours.colourOf(
        nick, shared_.caseMapping ? *shared_.caseMapping : CaseMapping::Rfc1459);
    // The format's colours are 0xRRGGBB.
    const int nickStyle =
        TextStyle::RgbColour | int(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
    // With no format, one default run over the whole line gives the overlay something to split.
    scratch = format ? *format : std::vector<StyledRun>{{0, int(text.size()), {}}};
    scratch = overlayForeground(scratch, speaker.start, speaker.length, nickStyle);
    return &scratch;
}

// Archived lines sit on whole rows: their top is the number of rows above them times the row
// height. A line in memory starts after the archived height, at the bottom of the line before it.
int TextView::lineTop(int line) const {
    if (line < first_) return archivedRowTop(line) * rowHeight();
    const int local = line - first_;
    return archivedHeight() + (local > 0 ? bottoms_[size_t(local - 1)] : 0);
}

int TextView::lineHeight(int line) const {
    if (line < first_) return archivedRows_[size_t(line)] * rowHeight();
    const int local = line - first_;
    return bottoms_[size_t(local)] - (local > 0 ? bottoms_[size_t(local - 1)] : 0);
}

// This is never below 1, so rowsOf and findBottomLine can divide by it.
int TextView::rowHeight() const {
    return std::max(1, shared_.measurer->rowHeight());
}

// Whole rows, rounded down and capped at MaxArchivedRows because they are kept in quint8 entries:
// with rows of 13, a height of 39 gives 3 and a height of 20 gives 1.
int TextView::rowsOf(int height) const {
    return std::min(height / rowHeight(), MaxArchivedRows);
}

void TextView::updateTotalHeight() {
    totalHeight_ = archivedHeight() + (bottoms_.empty() ? 0 : bottoms_.back());
}

int TextView::archivedRowTop(int line) const {
    const int block = line / BlockLines;
    int rows = blockRows_[size_t(block)];
    for (int l = block * BlockLines; l < line; ++l)
        rows += archivedRows_[size_t(l)];
    return rows;
}

void TextView::pushArchivedRows(int rows) {
    // When the new line starts a block, the running total is recorded before it is added, so
    // blockRows_[b] stays the sum over the lines before b * BlockLines.
    if (archivedRows_.size() % BlockLines == 0) blockRows_.push_back(archivedRowsTotal_);
    archivedRows_.push_back(quint8(rows));
    archivedRowsTotal_ += rows;
}

void TextView::sumBlocksFrom(int first, int end, int delta) {
    // Blocks starting inside or right after the changed lines are summed again from the block
    // before them; the later ones move by the change.
    const int blocks = int(blockRows_.size());
    const int lastSummed = std::min(blocks - 1, (end - 1) / BlockLines + 1);
    for (int b = first / BlockLines + 1; b <= lastSummed; ++b) {
        int rows = blockRows_[size_t(b - 1)];
        for (int l = (b - 1) * BlockLines; l < b * BlockLines; ++l)
            rows += archivedRows_[size_t(l)];
        blockRows_[size_t(b)] = rows;
    }
    for (int b = lastSummed + 1; b < blocks; ++b)
        blockRows_[size_t(b)] += delta;
    archivedRowsTotal_ += delta;
}

void TextView::attachArchive(std::unique_ptr<LineArchive> archive, int windowLines) {
    // Only an empty view without archived lines takes an archive; any other call is ignored.
    if (!lines_.empty() || first_ > 0 || !archive) return;
    archive_ = std::move(archive);
    windowLines_ = std::max(1, windowLines);
    // Lines stored before the view opened count one row each until their page is read.
    const int earlier = archive_->earlierLines();
    archivedRows_.reserve(size_t(earlier));
    for (int i = 0; i < earlier; ++i)
        pushArchivedRows(1);
    first_ = earlier;
    archive_->setReceiver([this](int first, std::vector<ArchivedLine> lines) {
        installLines(first, std::move(lines));
    });
    updateTotalHeight();
    followEnd();
}

void TextView::evictOldLines() {
    if (!archive_) return;
    const int inMemory = int(lines_.size());
    // Lines leave in batches, and only once the archive has them.
    const int batch = std::max(1, windowLines_ / 8);
    // With windowLines_ 800 the batch is 100: nothing leaves until 900 lines are in memory. Then
    // the lines beyond the window leave, but no more than the archive already stores past first_.
    if (inMemory < windowLines_ + batch) return;
    const int count = std::min(inMemory - windowLines_, archive_->storedLines() - first_);
    if (count < batch) return;
    // The pixel height of the leaving lines is taken off the bottoms that stay, so those count
    // from the new first line.
    const int leaving = bottoms_[size_t(count - 1)];
    int top = 0;
    for (int k = 0; k < count; ++k) {
        pushArchivedRows(rowsOf(bottoms_[size_t(k)] - top));
        top = bottoms_[size_t(k)];
    }
    lines_.erase(lines_.begin(), lines_.begin() + count);
    bottoms_.erase(bottoms_.begin(), bottoms_.begin() + count);
    for (int& bottom : bottoms_)
        bottom -= leaving;
    first_ += count;
    // Formats of lines now archived are dropped; fillPage parses them again when their page is
    // read.
    formats_.erase(formats_.begin(),
                   std::lower_bound(formats_.begin(), formats_.end(), first_,
                                    [](const auto& entry, int l) { return entry.first < l; }));
    // Chunks that hold only lines that left are freed (the newest chunk always stays).
    const auto withText = std::find_if(lines_.begin(), lines_.end(),
                                       [](const StoredLine& l) { return l.length > 0; });
    while (chunks_.size() > 1) {
        const char16_t* begin = chunks_.front().get();
        const bool holdsKeptText = withText != lines_.end() && withText->text >= begin &&
                                   withText->text < begin + chunkSizes_.front();
        if (holdsKeptText) break;
        chunks_.pop_front();
        chunkSizes_.pop_front();
    }
    // The rows kept for the lines that left may be rounded: the total follows them.
    updateTotalHeight();
    ++archiveGeneration_;
}

const TextView::Page* TextView::pageOf(int line) const {
    // Pages are keyed by their first line, a multiple of PageLines. A page that was asked for but
    // hasn't arrived is not returned.
    const auto found = pages_.find(line - line % PageLines);
    return found != pages_.end() && found->second.loaded ? &found->second : nullptr;
}

// The range is clamped to archived lines. Every page it touches is marked as just used, so
// dropFarPages drops it last.
void TextView::loadLines(int first, int last) {
    if (!archive_) return;
    first = std::max(0, first);
    last = std::min(last, first_ - 1);
    for (int page = first - first % PageLines; page <= last; page += PageLines) {
        Page& entry = pages_[page];
        entry.lastUse = ++pageUses_;
        // A page that has texts but isn't loaded has a request outstanding; the one marker entry
        // stops it from being asked for twice.
        if (entry.loaded || !entry.texts.empty()) continue;
        entry.texts.resize(1); // asked for
        // The last page before first_ may be short: only lines that are still archived are asked
        // for.
        archive_->requestLines(page, std::min(PageLines, first_ - page));
    }
    dropFarPages(first, last);
}

// While more than MaxPages are held, drops the least recently used page outside [keepFrom,
// keepTo]; if every page is in that range, all of them stay. If a dropped page was still pending,
// installLines finds nothing when it arrives.
void TextView::dropFarPages(int keepFrom, int keepTo) {
    while (int(pages_.size()) > MaxPages) {
        auto oldest = pages_.end();
        for (auto it = pages_.begin(); it != pages_.end(); ++it) {
            // A page overlaps the range when it ends after keepFrom and starts no later than
            // keepTo.
            const bool wanted = it->first + PageLines > keepFrom && it->first <= keepTo;
            if (!wanted && (oldest == pages_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (oldest == pages_.end()) return;
        pages_.erase(oldest);
        ++archiveGeneration_;
    }
}

// Fills page from lines[begin, begin + count), moving the text out of lines. Formatting is parsed
// and the speaker dropped as in addLine, and the result holds each line's whole rows at the
// current width.
std::vector<int> TextView::fillPage(Page& page, std::vector<ArchivedLine>& lines, int begin,
                                    int count) {
    page.texts.assign(size_t(count), QString());
    page.formats.assign(size_t(count), {});
    page.colours.assign(size_t(count), 0);
    std::vector<int> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ArchivedLine& line = lines[size_t(begin + i)];
        if (hasFormatting(line.text)) {
            line.colour = speakerKeptOrDropped(line.text, line.colour);
            FormattedText formatted = parseFormatting(line.text);
            page.texts[size_t(i)] = std::move(formatted.text);
            page.formats[size_t(i)] = std::move(formatted.runs);
        } else {
            page.texts[size_t(i)] = std::move(line.text);
        }
        page.colours[size_t(i)] = line.colour;
        rows[size_t(i)] = rowsOf(measure(page.texts[size_t(i)]));
    }
    page.loaded = true;
    return rows;
}

void TextView::installLines(int first, std::vector<ArchivedLine> lines) {
    const auto found = pages_.find(first);
    // Deliveries for pages dropped since, or cleared by prependArchived, find nothing here and are
    // ignored.
    if (found == pages_.end() || first % PageLines != 0) return; // no longer wanted
    const int count = std::min(int(lines.size()), first_ - first);
    const std::vector<int> rows = fillPage(found->second, lines, 0, count);
    // The lines above the view's top keep it in place when their rows change.
    const int topLine = findBottomLine(scrollPos_).line;
    int delta = 0;
    int deltaAbove = 0;
    for (int i = 0; i < count; ++i) {
        quint8& kept = archivedRows_[size_t(first + i)];
        const int change = rows[size_t(i)] - kept;
        kept = quint8(rows[size_t(i)]);
        delta += change;
        if (first + i < topLine) deltaAbove += change;
    }
    ++archiveGeneration_;
    if (delta != 0) {
        sumBlocksFrom(first, first + count, delta);
        updateTotalHeight();
        scrollPos_ += deltaAbove * rowHeight();
        // A view at the end stays at the end even when rows changed below its top.
        if (atEnd_) scrollPos_ = maxScrollPos();
        followEnd();
    }
    if (linesArrived_) linesArrived_();
}

void TextView::prependLines(std::vector<ArchivedLine> older) {
    const int count = int(older.size());
    if (count == 0) return;
    const int heightBefore = totalHeight_;
    if (archive_)
        prependArchived(older);
    else
        prependInMemory(older);
    prependedLines_ += count;
    selLine_ += count;
    updateTotalHeight();
    // The rows above grew: the line on screen stays where it was.
    scrollPos_ += totalHeight_ - heightBefore;
    ++archiveGeneration_;
    followEnd();
    if (linesArrived_) linesArrived_();
}

void TextView::prependArchived(std::vector<ArchivedLine>& older) {
    const int count = int(older.size());
    // Pages are numbered from line 0, which moved: those held go, and the new lines make
    // their own, except a last one the older lines after them would share.
    pages_.clear();
    std::vector<quint8> rows(static_cast<size_t>(count));
    for (int page = 0; page < count; page += PageLines) {
        const int lines = std::min(PageLines, count - page);
        // A short last page is kept only when no archived lines follow it (first_ still holds the
        // old count here). Otherwise its page would also cover older lines that aren't loaded, so
        // only its rows are recorded.
        const bool complete = lines == PageLines || first_ == 0;
        Page filled;
        const std::vector<int> measured = fillPage(filled, older, page, lines);
        for (int i = 0; i < lines; ++i)
            rows[size_t(page + i)] = quint8(measured[size_t(i)]);
        if (complete) {
            filled.lastUse = ++pageUses_;
            pages_.emplace(page, std::move(filled));
        }
    }
    archivedRows_.insert(archivedRows_.begin(), rows.begin(), rows.end());
    first_ += count;
    // Every line's index has moved, so all block sums are rebuilt.
    sumAllBlocks();
    dropFarPages(0, PageLines * MaxPages);
}

void TextView::prependInMemory(std::vector<ArchivedLine>& older) {
    const int count = int(older.size());
    for (auto& entry : formats_)
        entry.first += count;
    std::vector<std::pair<int, std::vector<StyledRun>>> olderFormats;
    std::vector<int> heights(static_cast<size_t>(count));
    // Walking from the newest of the older lines back to the oldest lets push_front leave them in
    // order. Their formats are collected in falling index and inserted in reverse, so formats_
    // stays sorted.
    for (int i = count - 1; i >= 0; --i) {
        ArchivedLine& line = older[size_t(i)];
        QString visible = std::move(line.text);
        if (hasFormatting(visible)) {
            line.colour = speakerKeptOrDropped(visible, line.colour);
            FormattedText formatted = parseFormatting(visible);
            if (!formatted.runs.empty()) olderFormats.emplace_back(i, std::move(formatted.runs));
            visible = std::move(formatted.text);
        }
        lines_.push_front({storeText(visible), int(visible.size()), line.colour});
        heights[size_t(i)] = measure(visible);
    }
    formats_.insert(formats_.begin(), std::make_move_iterator(olderFormats.rbegin()),
                    std::make_move_iterator(olderFormats.rend()));
    // The new lines' running heights come first, then each old bottom moved down by their total
    // height.
    std::deque<int> bottoms;
    int bottom = 0;
    for (int height : heights)
        bottoms.push_back(bottom += height);
    for (int later : bottoms_)
        bottoms.push_back(later + bottom);
    bottoms_ = std::move(bottoms);
}

void TextView::sumAllBlocks() {
    blockRows_.clear();
    archivedRowsTotal_ = 0;
    for (size_t line = 0; line < archivedRows_.size(); ++line) {
        if (line % BlockLines == 0) blockRows_.push_back(archivedRowsTotal_);
        archivedRowsTotal_ += archivedRows_[line];
    }
}

void TextView::setLoadingOlder(bool loading) {
    if (loadingOlder_ == loading) return;
    loadingOlder_ = loading;
    if (linesArrived_) linesArrived_();
}

void TextView::followEnd() {
    if (shared_.follow <= 0 || !atEnd_) return;
    scrollPos_ = maxScrollPos();
    unseenLines_ = 0;
}

void TextView::scrollToEnd() {
    scrollPos_ = maxScrollPos();
    atEnd_ = true;
    unseenLines_ = 0;
}

// Rebuilds bottoms_ from fresh heights. Each loaded page's change in rows goes to sumBlocksFrom on
// its own, so the block sums stay right between pages.
void TextView::remeasureAll() {
    int bottom = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        bottom += measure(lineText(first_ + int(i)));
        bottoms_[i] = bottom;
    }
    // Archived lines on pages in memory are laid out again too; the others keep their rows
    // until they are read.
    for (const auto& [first, page] : pages_) {
        if (!page.loaded) continue;
        int delta = 0;
        for (size_t i = 0; i < page.texts.size(); ++i) {
            quint8& rows = archivedRows_[size_t(first) + i];
            const int now = rowsOf(measure(page.texts[i]));
            delta += now - rows;
            rows = quint8(now);
        }
        if (delta != 0) sumBlocksFrom(first, first + int(page.texts.size()), delta);
    }
    updateTotalHeight();
}

void TextView::setSize(int width, int height) {
    // Only a width change reflows the lines; the height only changes how much is shown.
    const bool newWidth = width != width_;
    width_ = width;
    height_ = height;
    if (newWidth) remeasureAll();
    followEnd();
}

void TextView::relayout() {
    remeasureAll();
    followEnd();
}

// Sets scrollPos_ to the target of request, starting from the bar's position. PageUp and PageDown
// move by the view height, and the thumb requests take trackPosition. Returns whether the view
// must be redrawn.
bool TextView::scroll(ScrollRequest request, int barPosition, int trackPosition) {
    const int p = barPosition;
    scrollPos_ = p;
    int n = p;
    switch (request) {
    case ScrollRequest::LineUp:
        n = p - LineStep;
        break;
    case ScrollRequest::LineDown:
        n = p + LineStep;
        break;
    case ScrollRequest::PageUp:
        n = p - height_;
        break;
    case ScrollRequest::PageDown:
        n = p + height_;
        break;
    case ScrollRequest::Top:
        n = 0;
        break;
    case ScrollRequest::Bottom:
        n = maxScrollPos();
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        n = trackPosition;
        break;
    case ScrollRequest::EndScroll:
        break;
    }
    // A move of more than NoRedrawStep either way, or one that ends at the top or the bottom,
    // calls for a redraw and is clamped to [0, maxScrollPos()].
    const bool redraw =
        n - p > NoRedrawStep || n - p < -NoRedrawStep || n == 0 || n == maxScrollPos();
    if (redraw) {
        n = std::max(n, 0);
        n = std::min(n, maxScrollPos());
    }
    scrollPos_ = n;
    atEnd_ = n >= maxScrollPos();
    if (atEnd_) unseenLines_ = 0;
    // Every request except LineDown, PageDown, Bottom and EndScroll counts as upwards; reaching 0
    // with one of them calls topReached_.
    const bool upwards = request != ScrollRequest::LineDown && request != ScrollRequest::PageDown &&
                         request != ScrollRequest::Bottom && request != ScrollRequest::EndScroll;
    if (upwards && n <= 0 && topReached_) topReached_();
    return redraw;
}

TextView::BottomLine TextView::findBottomLine(int bottomRow) const {
    const int count = lineCount();
    if (count == 0) return {0, 0};
    if (totalHeight_ <= bottomRow) return {count - 1, 0};
    const int archived = archivedHeight();
    if (first_ > 0 && (bottomRow < archived || lines_.empty())) {
        // The first archived line whose bottom lies below the row: its block first.
        const int row = std::max(0, bottomRow) / rowHeight();
        const auto block = std::upper_bound(blockRows_.begin(), blockRows_.end(), row) - 1;
        int line = int(block - blockRows_.begin()) * BlockLines;
        int rows = *block;
        // The walk never passes the newest archived line.
        while (line < first_ - 1 && rows + archivedRows_[size_t(line)] <= row)
            rows += archivedRows_[size_t(line++)];
        return {line, (rows + archivedRows_[size_t(line)]) * rowHeight() - bottomRow};
    }
    // The newest line whose top is at or above the row; the oldest when the row lies above
    // the text. A line's top is the bottom of the one before it.
    const int row = bottomRow - archived;
    const auto tops = bottoms_.begin();
    const int local = int(std::upper_bound(tops, tops + (int(lines_.size()) - 1), row) - tops);
    return {first_ + local, bottoms_[size_t(local)] - row};
}

std::vector<TextView::VisibleLine> TextView::visibleLines() const {
    std::vector<VisibleLine> visible;
    if (lineCount() == 0) return visible;
    const BottomLine bottom = findBottomLine(scrollPos_ + height_ - 1);
    int edge = height_ + bottom.overhang; // bottom edge of the current line in the view
    for (int line = bottom.line; line >= 0 && edge > 0; --line) {
        const int h = lineHeight(line);
        if (h > 0) visible.push_back({line, edge - h, h});
        edge -= h;
    }
    return visible;
}

std::vector<TextRun> TextView::rows(int line) const {
    return lineRows(*shared_.measurer, lineText(line), width_);
}

// Runs for characters [first, first + count) of a line, each placed where the full line's layout
// puts it.
std::vector<TextRun> TextView::rangeRuns(int line, int first, int count) const {
    std::vector<TextRun> runs;
    const QStringView text = lineText(line);
    layoutText(*shared_.measurer, text, count, TextRect{0, 0, width_, height_}, QPoint(first, 0),
               LayoutDraw | LayoutRange, &runs);
    return runs;
}

// x and y are taken from the line's top-left corner; the result is a character index, and 0 when
// the point is on no row.
int TextView::hitTest(int line, int x, int y) const {
    const QStringView text = lineText(line);
    return layoutText(*shared_.measurer, text, int(text.size()), TextRect{0, 0, width_, height_},
                      QPoint(x, y), LayoutHitTest);
}

void TextView::setSelectionStart(int line, int index) {
    selLine_ = line;
    selStart_ = index;
}

TextMatch TextView::find(QStringView needle, int line, int index, bool backwards) const {
    if (needle.isEmpty() || lineCount() == 0) return {};
    // Archived lines are searched in the archive, the window in memory; each part is
    // entered at its edge when the search starts in the other.
    if (!backwards) {
        if (line < first_ && archive_) {
            const TextMatch found = archive_->find(needle, line, index, false, first_);
            if (found.line >= 0) return found;
            line = first_;
            index = 0;
        }
        return findInMemory(needle, line, index, false);
    }
    if (line >= first_) {
        const TextMatch found = findInMemory(needle, line, index, true);
        // When nothing is archived, the in-memory answer stands, found or not.
        if (found.line >= 0 || first_ == 0) return found;
        line = first_;
    }
    return archive_ ? archive_->find(needle, line, index, true, first_) : TextMatch{};
}

TextMatch TextView::findInMemory(QStringView needle, int line, int index, bool backwards) const {
    const int count = lineCount();
    if (lines_.empty()) return {};
    const CaselessFinder finder(needle);
    const int length = int(needle.size());
    // The line the search starts in counts only from (or up to) index.
    if (line >= first_ && line < count) {
        const QStringView text = lineText(line);
        qsizetype found = -1;
        if (!backwards) {
            found = finder.indexIn(text, qMax(0, index));
        } else {
            // A backward match must start at or before index and fit in the line. With 10
            // characters, a needle of 3 and index 9, starts up to 7 count; every match from the
            // line's start is tried and the last one is kept.
            const qsizetype last = qMin<qsizetype>(index, text.size() - length);
            for (qsizetype at = finder.indexIn(text, 0); at >= 0 && at <= last;
                 at = finder.indexIn(text, at + 1))
                found = at;
        }
        if (found >= 0) return {line, int(found), length};
    }
    // Then whole lines, a block of lines stored one after another at a time: one search runs
    // through a block, and a match is kept when it lies within one line.
    if (!backwards) {
        for (int first = qMax(first_, line + 1); first < count;) {
            const int last = blockEnd(first, 1);
            const TextMatch found = findInBlock(finder, first, last, false);
            if (found.line >= 0) return found;
            first = last + 1;
        }
    } else {
        // Backward blocks end at the line before the start; a start past the end is taken as the
        // end.
        for (int last = qMin(line, count) - 1; last >= first_;) {
            const int first = blockEnd(last, -1);
            const TextMatch found = findInBlock(finder, first, last, true);
            if (found.line >= 0) return found;
            last = first - 1;
        }
    }
    return {};
}

// Extends from line from, in direction step, while each line's text begins where the previous text
// ended. Lines without text join freely, since they have no pointer to compare. Returns the
// farthest line of that run; the start of a new chunk ends it.
int TextView::blockEnd(int from, int step) const {
    const int count = lineCount();
    const StoredLine* edge = &stored(from); // the outermost line with text so far
    int end = from;
    for (int next = from + step; next >= first_ && next < count; next += step) {
        const StoredLine& l = stored(next);
        if (l.length > 0 && edge->length > 0) {
            const bool adjacent =
                step > 0 ? edge->text + edge->length == l.text : l.text + l.length == edge->text;
            if (!adjacent) break;
        }
        if (l.length > 0) edge = &l;
        end = next;
    }
    return end;
}

// Searches lines first to last as one stretch of memory and maps each match back to its line. With
// newest set it keeps the last match; otherwise it returns the first.
TextMatch TextView::findInBlock(const CaselessFinder& finder, int first, int last,
                                bool newest) const {
    const int length = int(finder.length());
    // The block's text runs from its first line with text to the end of its last one.
    int from = first;
    // Lines without text have no pointer, so the stretch is bounded by the outermost lines that
    // have text.
    while (from <= last && stored(from).length == 0)
        ++from;
    int to = last;
    while (to >= from && stored(to).length == 0)
        --to;
    if (from > to) return {};
    const char16_t* begin = stored(from).text;
    const char16_t* end = stored(to).text + stored(to).length;
    const QStringView block(begin, end - begin);
    TextMatch best;
    int l = from;
    for (qsizetype at = finder.indexIn(block, 0); at >= 0; at = finder.indexIn(block, at + 1)) {
        const char16_t* p = begin + at;
        auto lineEnd = [&] { return stored(l).text + stored(l).length; };
        // Matches come in rising order, so l only moves forward.
        while (l < to && (stored(l).length == 0 || lineEnd() <= p))
            ++l;
        if (p + length > lineEnd()) continue; // runs on into the next line
        best = {l, int(p - stored(l).text), length};
        if (!newest) return best;
    }
    return best;
}
