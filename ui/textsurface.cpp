#include "ui/textsurface.h"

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
    font.setPixelSize(pixelSize);
    return font;
}

TextSurface::TextSurface(QWidget* parent, Zoom zoom)
    : QWidget(parent), zoom_(zoom), font_(pageFont(pagePixelSize)), metrics_(font_) {
    // A line as tall as the text, not the font's generous CJK line spacing: the page was laid out
    // for lines of about the character height.
    lineHeight_ = pageLineHeight;
    ascent_ = qMin(metrics_.ascent(), lineHeight_ - 2);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TextSurface::Cls() {
    runs_.clear();
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void TextSurface::print(std::initializer_list<PrintItem> items, bool endLine) {
    QString text;
    for (const PrintItem& item : items) text += item.text();
    if (!text.isEmpty()) {
        runs_.push_back({CurrentX, CurrentY, text});
        update(screenBox(runs_.back()));
    }
    if (endLine) {
        CurrentX = 0;
        CurrentY += lineHeight_;
    } else {
        CurrentX += textWidth(text);
    }
}

int TextSurface::textWidth(const QString& text) const { return metrics_.horizontalAdvance(text); }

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
QRect TextSurface::screenBox(const PrintedRun& run) const {
    return QRect(zoom_.pixels(run.x), zoom_.pixels(run.y), zoom_.pixels(textWidth(run.text)) + 1, zoom_.pixels(lineHeight_) + 1);
}

void TextSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom_.factor, zoom_.factor);
    painter.setFont(font_);
    painter.setPen(palette().color(QPalette::Text));
    for (const PrintedRun& run : runs_)
        if (screenBox(run).intersects(event->rect())) painter.drawText(run.x, run.y + ascent_, run.text);
}

}  // namespace nurukata::ui
