#pragma once
// Text of one monospaced face drawn glyph by glyph, without a shaping pass. Every character the
// program shows is a single glyph of its Japanese face that advances by its own width (no
// ligatures, no combining marks, no kerning), so looking the glyphs up is all the layout there is,
// and the page's many short cells are drawn without a shaping pass each.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QString>

namespace nurukata::ui {

class GlyphText {
public:
    explicit GlyphText(const QFont& font);

    // The advance of the text, in pixels of the font.
    qreal width(const QString& text) const;
    // Draws the text with its baseline starting at `origin`. On a printer or into a recording,
    // it is drawn as text, so that the printed text can be searched and copied.
    void draw(QPainter& painter, QPointF origin, const QString& text) const;

private:
    struct Glyph {
        quint32 index;
        qreal advance;
    };
    const Glyph& glyph(QChar c) const;

    QFont font_;
    QRawFont raw_;
    mutable QHash<char16_t, Glyph> glyphs_;
};

}  // namespace nurukata::ui
