#pragma once
// The grids' scroll bars and header sections, drawn with solid fills only. The platform style
// draws them with translucent lines and gradients, and the raster engine hands every long run of
// those to a pool of threads, which the first paint of a scroll bar would start and wake before
// the first page is shown. Solid rectangles are filled in place, on the painting thread. The
// geometry (buttons, slider, extent, section sizes) and the header labels stay the platform
// style's, so the grids behave as usual.

#include <QProxyStyle>

class QAbstractScrollArea;
class QPainter;
class QRect;
class QTableView;
class QStyleOptionSlider;

namespace nurukata::ui {

// The lines between cells and between header sections, each of whole device pixels: a pixel of
// the page rounded to the device's (1 on a screen scaled by 1.25, 2 by 1.5 to 2), ending where
// the cell or section ends, so that on a screen scaled by 1.5 every line is as wide as the next
// rather than one or two pixels by where it falls. The painter is neither rotated nor sheared.
// A line under the span from `from` to `to` (in the widget's pixels) that ends at `end`:
void drawRowLine(QPainter& painter, int from, int to, int end);
// A line right of the span from `from` to `to` that ends at `end`:
void drawColumnLine(QPainter& painter, int from, int to, int end);
// The lines of a table view that does not draw its own (setShowGrid(false)): under each row and
// right of each column within `area` of its viewport, where its own would stand. Call in its
// paintEvent, after the cells are painted.
void drawCellLines(QTableView& view, const QRect& area);

class GridStyle : public QProxyStyle {
public:
    // Gives the area's scroll bars, and a table view's headers, a style of this kind, which the
    // area owns.
    static void install(QAbstractScrollArea& area);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    void drawScrollBar(const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) const;
};

}  // namespace nurukata::ui
