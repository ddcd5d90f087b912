#include "gridstyle.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QTableView>

#include <cmath>

namespace nurukata::ui {

namespace {

// A filled box with a one-pixel border, both solid.
void drawBox(QPainter& painter, const QRect& box, const QColor& fill, const QColor& border) {
    if (!box.isValid()) return;
    painter.fillRect(box, border);
    // The border is what the smaller fill leaves uncovered: a 16 x 16 box gets a 14 x 14 face.
    painter.fillRect(box.adjusted(1, 1, -1, -1), fill);
}

}  // namespace

namespace {

// The device pixels of a line that ends at `end` (in the painter's pixels) along one axis, whose
// scale and offset to the device are given: its first pixel, in the painter's pixels, and its
// width. The device's pixels are counted from the painter's transform, offset included, for a
// widget stands at a fraction of a device pixel in its window on a screen scaled by 1.5.
std::pair<qreal, qreal> lineSpan(qreal scale, qreal offset, int end) {
    const qreal width = qMax(1, qRound(scale));
    const qreal deviceEnd = std::round(end * scale + offset);
    return {(deviceEnd - width - offset) / scale, width / scale};
}

}  // namespace

void drawRowLine(QPainter& painter, int from, int to, int end) {
    const QTransform device = painter.deviceTransform();
    const auto [top, height] = lineSpan(device.m22(), device.dy(), end);
    painter.fillRect(QRectF(from, top, to - from, height), painter.pen().color());
}

void drawColumnLine(QPainter& painter, int from, int to, int end) {
    const QTransform device = painter.deviceTransform();
    const auto [left, width] = lineSpan(device.m11(), device.dx(), end);
    painter.fillRect(QRectF(left, from, width, to - from), painter.pen().color());
}

void drawCellLines(QTableView& view, const QRect& area) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr || model->rowCount() == 0 || model->columnCount() == 0) return;
    QStyleOption option;
    option.initFrom(&view);
    QPainter painter(view.viewport());
    painter.setClipRect(area);
    painter.setPen(QColor::fromRgba(static_cast<QRgb>(view.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &view))));
    const int lastRow = model->rowCount() - 1, lastColumn = model->columnCount() - 1;
    const int right = qMin(view.viewport()->width(), view.columnViewportPosition(lastColumn) + view.columnWidth(lastColumn));
    const int bottom = qMin(view.viewport()->height(), view.rowViewportPosition(lastRow) + view.rowHeight(lastRow));
    const int firstRow = qMax(0, view.rowAt(area.top())), firstColumn = qMax(0, view.columnAt(area.left()));
    for (int r = firstRow; r <= lastRow && view.rowViewportPosition(r) <= area.bottom(); ++r)
        drawRowLine(painter, 0, right, view.rowViewportPosition(r) + view.rowHeight(r));
    for (int c = firstColumn; c <= lastColumn && view.columnViewportPosition(c) <= area.right(); ++c)
        drawColumnLine(painter, 0, bottom, view.columnViewportPosition(c) + view.columnWidth(c));
}

void GridStyle::install(QAbstractScrollArea& area) {
    // A style object is not owned by the widgets that use it; the area owns this one, and its
    // scroll bars and headers, made before it, are deleted before it.
    auto* style = new GridStyle;
    style->setParent(&area);
    area.horizontalScrollBar()->setStyle(style);
    area.verticalScrollBar()->setStyle(style);
    // The cast gives null for an area that is not a table view, which then has only its scroll
    // bars restyled.
    if (auto* table = qobject_cast<QTableView*>(&area)) {
        table->horizontalHeader()->setStyle(style);
        table->verticalHeader()->setStyle(style);
    }
}

void GridStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar != nullptr && painter != nullptr) {
        drawScrollBar(*bar, *painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void GridStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element == CE_HeaderSection && header != nullptr && painter != nullptr) {
        // The section's face, with a line on its right and bottom edges between it and the next, of
        // whole device pixels, as the grid's own lines are: on a screen scaled by 1.5 a line of one
        // pixel of the page would be one or two of the screen's by where it falls.
        const QRect r = header->rect;
        const bool sunken = (header->state & State_Sunken) != 0;
        const QColor face = header->palette.color(QPalette::Button);
        const QColor line = header->palette.color(QPalette::Mid);
        painter->fillRect(r, sunken ? face.darker(110) : face);
        painter->save();
        painter->setPen(line);
        drawRowLine(*painter, r.left(), r.right() + 1, r.bottom() + 1);
        drawColumnLine(*painter, r.top(), r.bottom() + 1, r.right() + 1);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void GridStyle::drawScrollBar(const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) const {
    const QPalette& palette = bar.palette;
    // A bar with nothing to scroll, such as a range of 0 to 0, counts as disabled: greyed arrows
    // and no slider.
    const bool enabled = (bar.state & State_Enabled) != 0 && bar.maximum > bar.minimum;
    const auto face = [&](SubControl part) {
        // Both tests are needed, since a part can also be active because the mouse is merely over
        // it.
        const bool pressed = (bar.activeSubControls & part) != 0 && (bar.state & State_Sunken) != 0;
        return pressed ? palette.color(QPalette::Button).darker(120) : palette.color(QPalette::Button);
    };

    painter.fillRect(bar.rect, palette.color(QPalette::Window).darker(104));  // the groove

    const bool horizontal = bar.orientation == Qt::Horizontal;
    const struct {
        SubControl part;
        PrimitiveElement arrow;
    } buttons[] = {
        {SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
        {SC_ScrollBarAddLine, horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown},
    };
    for (const auto& button : buttons) {
        const QRect box = proxy()->subControlRect(CC_ScrollBar, &bar, button.part, widget);
        drawBox(painter, box, face(button.part), palette.color(QPalette::Mid));
        // A copy, so that the new rectangle and state leave the bar's own option as it was for the
        // next button.
        QStyleOption arrow(bar);
        arrow.rect = box.adjusted(3, 3, -3, -3);
        if (!enabled) arrow.state &= ~State_Enabled;
        proxy()->drawPrimitive(button.arrow, &arrow, &painter, widget);
    }

    if (enabled) {
        const QRect slider = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
        // Darkened on top of face(), so the slider stands out from the buttons whether pressed or
        // not.
        drawBox(painter, slider, face(SC_ScrollBarSlider).darker(108), palette.color(QPalette::Dark));
    }
}

}  // namespace nurukata::ui
