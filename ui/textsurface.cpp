#include "textsurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace nurukata::ui {

namespace {
constexpr int pagePixelSize = 10;  // what fits: the month list left of the chronology, the header left of the buttons
constexpr int pageLineHeight = 14;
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
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TextSurface::Cls() {
    // Only where text stood needs painting again; the controls on the surface stay as they are.
    for (std::size_t i = 0; i < runs_.size(); ++i) update(screenBox(i));
    runs_.clear();
    runWidths_.clear();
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
        update(screenBox(runs_.size() - 1));
    }
    if (endLine) {
        CurrentX = 0;
        CurrentY += lineHeight_;
    } else {
        CurrentX += width;
    }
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
    return QRect(zoom_.pixels(run.x), zoom_.pixels(run.y), zoom_.pixels(runWidths_[i]) + 1, zoom_.pixels(lineHeight_) + 1);
}

void TextSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom_.factor, zoom_.factor);
    painter.setPen(palette().color(QPalette::Text));
    for (std::size_t i = 0; i < runs_.size(); ++i)
        if (screenBox(i).intersects(event->rect())) glyphs_.draw(painter, QPointF(runs_[i].x, runs_[i].y + ascent_), runs_[i].text);
}

}  // namespace nurukata::ui
