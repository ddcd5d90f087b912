#pragma once
// The grids' scroll bars and header sections, drawn with solid fills only. The platform style
// draws them with translucent lines and gradients, and the raster engine hands every long run of
// those to a pool of threads, which the first paint of a scroll bar would start and wake before
// the first page is shown. Solid rectangles are filled in place, on the painting thread. The
// geometry (buttons, slider, extent, section sizes) and the header labels stay the platform
// style's, so the grids behave as usual.

#include <QProxyStyle>

class QAbstractScrollArea;
class QStyleOptionSlider;

namespace nurukata::ui {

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
