#pragma once
// The window's text surface: text printed at pixel positions with a print position that moves
// on as items are printed, the way the page is laid out. It paints what was printed under the
// controls that stand on it, and keeps every printed run so that it can be read back.

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <initializer_list>
#include <list>
#include <string_view>
#include <vector>

#include "glyphtext.h"
#include "zoom.h"

namespace nurukata::ui {

// An item of a print statement. A text is printed unchanged; a number is printed as a sign place
// (a space, or "-"), its digits and one space: 701 prints as " 701 ".
class PrintItem {
public:
    PrintItem(const QString& text) : text_(text) {}
    PrintItem(const char16_t* text) : text_(QString::fromUtf16(text)) {}
    PrintItem(std::string_view utf8) : text_(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) {}
    PrintItem(int number) : text_(formatNumber(number)) {}

    // A run of n spaces (n = 0 prints nothing).
    static PrintItem spaces(int n) { return PrintItem(QString(qMax(0, n), u' ')); }
    // The print form of a number: " 5 ", "-5 ".
    static QString formatNumber(int n) { return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(n)) + u' '; }

    const QString& text() const { return text_; }

private:
    QString text_;
};

// One print statement's output: where it began and what it printed.
struct PrintedRun {
    int x;
    int y;
    QString text;
    friend bool operator==(const PrintedRun&, const PrintedRun&) = default;
};

class TextSurface : public QWidget {
    Q_OBJECT
public:
    explicit TextSurface(QWidget* parent = nullptr, Zoom zoom = {});

    // The print position, in page pixels from the top left of the surface.
    int CurrentX = 0;
    int CurrentY = 0;

    // Cls: erases all printed text; the print position returns to (0, 0).
    void Cls();
    // The print statement: the items one after another from the print position, nothing between
    // them. Ending the line moves the position to x = 0, one text line below where it stood.
    void print(std::initializer_list<PrintItem> items, bool endLine = true);
    // A statement without items that ends the line: an empty line.
    void newLine() { print({}, true); }
    // The runs printed between beginBlock() and endBlock() are painted together, from an image of
    // them made the first time they are painted and kept for the last few blocks printed: a page
    // stepped to and back, or painted again, draws their glyphs once. A block is known by what
    // it holds, so that printing the same text at the same places again finds its image.
    void beginBlock();
    void endBlock();

    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }  // from the top of a line to its baseline
    const QFont& textFont() const { return font_; }
    int textWidth(const QString& text) const;
    // The text broken into lines no wider than `width` (a character wider than that stands alone),
    // each line after the first indented by two spaces.
    QStringList wrapped(const QString& text, int width) const;
    // The page keeps room down to `bottom` (page pixels), as if text reached there, until it is
    // cleared: a part of the page whose height changes from page to page keeps the page still.
    void keepRoomTo(int bottom) { keptBottom_ = qMax(keptBottom_, bottom); }
    // The box that the printed text covers, with the room kept, in page pixels (empty when
    // nothing is printed).
    QRect textExtent() const;
    const std::vector<PrintedRun>& runs() const { return runs_; }
    // All text printed at one height, joined left to right (for reading a line back).
    QString lineAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs [first, end) of runs_, the page box they cover and what identifies their text.
    struct Block {
        std::size_t first = 0, end = 0;
        QRect extent;
        std::size_t key = 0;
    };
    // An image of a block's runs at a zoom and a device pixel ratio, in the palette's colours.
    struct BlockImage {
        std::size_t key;
        std::vector<PrintedRun> runs;
        qreal scale;
        QRgb text, base;
        QImage image;
    };

    QRect screenBox(std::size_t run) const;
    QRect screenBox(const QRect& pageBox) const;
    void drawRun(QPainter& painter, std::size_t run) const;
    const QImage& imageOf(const Block& block, qreal devicePixelRatio);

    Zoom zoom_;
    QFont font_;
    GlyphText glyphs_;
    int lineHeight_ = 0;
    int ascent_ = 0;
    std::vector<PrintedRun> runs_;
    std::vector<int> runWidths_;  // each run's width, measured once when printed
    std::vector<Block> blocks_;
    bool inBlock_ = false;
    int keptBottom_ = 0;
    std::list<BlockImage> images_;  // the most recently painted first
};

}  // namespace nurukata::ui
