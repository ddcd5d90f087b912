#include "glyphtext.h"

#include <QList>
#include <QPaintEngine>
#include <QPointF>

namespace nurukata::ui {

GlyphText::GlyphText(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {}

const GlyphText::Glyph& GlyphText::glyph(QChar c) const {
    auto found = glyphs_.constFind(c.unicode());
    if (found != glyphs_.constEnd()) return *found;
    quint32 index = 0;
    int count = 1;
    raw_.glyphIndexesForChars(&c, 1, &index, &count);
    QPointF advance;
    raw_.advancesForGlyphIndexes(&index, &advance, 1);
    return *glyphs_.insert(c.unicode(), {index, advance.x()});
}

qreal GlyphText::width(const QString& text) const {
    qreal total = 0;
    for (QChar c : text) total += glyph(c).advance;
    return total;
}

void GlyphText::draw(QPainter& painter, QPointF origin, const QString& text) const {
    if (text.isEmpty()) return;
    // On a printer, or into a recording of one, the text goes as text, so that it can be searched
    // and copied from the printout; only the screen takes glyphs straight.
    if (painter.paintEngine()->type() != QPaintEngine::Raster) {
        painter.setFont(font_);
        painter.drawText(origin, text);
        return;
    }
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (QChar c : text) {
        const Glyph& g = glyph(c);
        indexes.append(g.index);
        positions.append(QPointF(x, 0));
        x += g.advance;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
}

}  // namespace nurukata::ui
