#include "textsurface.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace nurukata::ui {

namespace {
constexpr int pagePixelSize = 10;  // what fits: the month list left of the chronology, the header left of the buttons
constexpr int pageLineHeight = 14;
// The images of blocks kept: a year's and the one beside it, in each of the views.
constexpr std::size_t keptImages = 4;
}  // namespace

QFont pageFont(int pixelSize) {
    // IPAGothic first: a TrueType face, which a printout embeds as text (an OpenType CFF face
    // such as Noto's is printed as outlines, and a PDF of it cannot be searched).
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    font.setStyleHint(QFont::TypeWriter);
    // Either face holds every character the program shows: no search for fallback faces.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(pixelSize);
    return font;
}

TextSurface::TextSurface(QWidget* parent, Zoom zoom)
    : QWidget(parent), zoom_(zoom), font_(pageFont(pagePixelSize)), glyphs_(font_) {
    // A line as tall as the text, not the font's generous CJK line spacing: the page was laid out
    // for lines of about the character height.
    lineHeight_ = pageLineHeight;
    ascent_ = qMin(QFontMetrics(font_).ascent(), lineHeight_ - 2);
    // The surface paints its own background, but where a block's image covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Base);
}

void TextSurface::Cls() {
    // Only where text stood needs painting again; the controls on the surface stay as they are.
    // A block's runs are one box.
    std::size_t i = 0;
    for (const Block& block : blocks_) {
        for (; i < block.first; ++i) update(screenBox(i));
        update(screenBox(block.extent));
        i = block.end;
    }
    for (; i < runs_.size(); ++i) update(screenBox(i));
    runs_.clear();
    runWidths_.clear();
    blocks_.clear();
    inBlock_ = false;
    keptBottom_ = 0;
    CurrentX = 0;
    CurrentY = 0;
}

void TextSurface::print(std::initializer_list<PrintItem> items, bool endLine) {
    QString text;
    for (const PrintItem& item : items) text += item.text();
    const int width = text.isEmpty() ? 0 : textWidth(text);
    if (!text.isEmpty()) {
        runs_.push_back({CurrentX, CurrentY, text});
        runWidths_.push_back(width);
        if (!inBlock_) update(screenBox(runs_.size() - 1));
    }
    if (endLine) {
        CurrentX = 0;
        CurrentY += lineHeight_;
    } else {
        CurrentX += width;
    }
}

void TextSurface::beginBlock() {
    endBlock();
    blocks_.push_back({runs_.size(), runs_.size(), {}, 0});
    inBlock_ = true;
}

void TextSurface::endBlock() {
    if (!inBlock_) return;
    inBlock_ = false;
    Block& block = blocks_.back();
    block.end = runs_.size();
    std::size_t key = qHash(block.end - block.first);
    for (std::size_t i = block.first; i < block.end; ++i) {
        block.extent |= QRect(runs_[i].x, runs_[i].y, runWidths_[i], lineHeight_);
        key = qHashMulti(key, runs_[i].x, runs_[i].y, runs_[i].text);
    }
    block.key = key;
    if (block.first == block.end) {
        blocks_.pop_back();
        return;
    }
    update(screenBox(block.extent));
}

int TextSurface::textWidth(const QString& text) const { return qRound(glyphs_.width(text)); }

QStringList TextSurface::wrapped(const QString& text, int width) const {
    QStringList lines;
    for (QString rest = text; !rest.isEmpty();) {
        const QString indent = lines.isEmpty() ? QString() : QStringLiteral("  ");
        qsizetype fits = rest.size();
        while (fits > 1 && textWidth(indent + rest.left(fits)) > width) --fits;
        lines << indent + rest.left(fits);
        rest = rest.mid(fits);
    }
    return lines;
}

QRect TextSurface::textExtent() const {
    QRect box;
    for (std::size_t i = 0; i < runs_.size(); ++i) box |= QRect(runs_[i].x, runs_[i].y, runWidths_[i], lineHeight_);
    if (!box.isEmpty() && keptBottom_ > box.bottom()) box.setBottom(keptBottom_);
    return box;
}

QString TextSurface::lineAt(int y) const {
    std::vector<const PrintedRun*> line;
    for (const PrintedRun& run : runs_)
        if (run.y == y) line.push_back(&run);
    std::stable_sort(line.begin(), line.end(), [](const PrintedRun* a, const PrintedRun* b) { return a->x < b->x; });
    QString text;
    for (const PrintedRun* run : line) text += run->text;
    return text;
}

// Where a run stands on the screen, with a pixel to spare for the zoom's rounding.
QRect TextSurface::screenBox(std::size_t i) const {
    const PrintedRun& run = runs_[i];
    return screenBox(QRect(run.x, run.y, runWidths_[i], lineHeight_));
}

QRect TextSurface::screenBox(const QRect& pageBox) const {
    return QRect(zoom_.pixels(pageBox.x()), zoom_.pixels(pageBox.y()), zoom_.pixels(pageBox.width()) + 1,
                 zoom_.pixels(pageBox.height()) + 1);
}

// Preconditions: the painter is scaled to page pixels and has the text's pen.
void TextSurface::drawRun(QPainter& painter, std::size_t i) const {
    glyphs_.draw(painter, QPointF(runs_[i].x, runs_[i].y + ascent_), runs_[i].text);
}

// The block's runs drawn on the surface's background, as the screen shows them, into an image
// whose top left pixel is the screen pixel of the block's box; kept, the most recent first.
const QImage& TextSurface::imageOf(const Block& block, qreal devicePixelRatio) {
    const qreal scale = zoom_.factor * devicePixelRatio;
    const QRgb text = palette().color(QPalette::Text).rgba(), base = palette().color(QPalette::Base).rgba();
    const auto first = runs_.begin() + static_cast<std::ptrdiff_t>(block.first),
               end = runs_.begin() + static_cast<std::ptrdiff_t>(block.end);
    for (auto kept = images_.begin(); kept != images_.end(); ++kept)
        if (kept->key == block.key && kept->scale == scale && kept->text == text && kept->base == base &&
            std::equal(first, end, kept->runs.begin(), kept->runs.end())) {
            images_.splice(images_.begin(), images_, kept);
            return images_.front().image;
        }
    const QRect box = screenBox(block.extent);
    QImage image(box.size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(palette().color(QPalette::Base));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-box.topLeft());
        painter.scale(zoom_.factor, zoom_.factor);
        painter.setPen(palette().color(QPalette::Text));
        for (std::size_t i = block.first; i < block.end; ++i) drawRun(painter, i);
    }
    images_.push_front({block.key, std::vector<PrintedRun>(first, end), scale, text, base, std::move(image)});
    if (images_.size() > keptImages) images_.pop_back();
    return images_.front().image;
}

void TextSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The blocks first, each an image on the screen's pixels with its background; then the
    // background around them, and the text, which may stand within a block's box.
    QRegion background = event->region();
    for (const Block& block : blocks_) {
        const QRect box = screenBox(block.extent);
        if (!box.intersects(event->rect())) continue;
        painter.drawImage(box.topLeft(), imageOf(block, devicePixelRatio()));
        background -= box;
    }
    for (const QRect& rect : background) painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom_.factor, zoom_.factor);
    painter.setPen(palette().color(QPalette::Text));
    std::size_t i = 0;
    const auto drawLoose = [&](std::size_t end) {
        for (; i < end; ++i)
            if (screenBox(i).intersects(event->rect())) drawRun(painter, i);
    };
    for (const Block& block : blocks_) {
        drawLoose(block.first);
        i = block.end;
    }
    drawLoose(runs_.size());
}

}  // namespace nurukata::ui
