#include "gridstyle.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QTableView>

namespace nurukata::ui {

namespace {

// A filled box with a one-pixel border, both solid.
void drawBox(QPainter& painter, const QRect& box, const QColor& fill, const QColor& border) {
    if (!box.isValid()) return;
    painter.fillRect(box, border);
    painter.fillRect(box.adjusted(1, 1, -1, -1), fill);
}

}  // namespace

void GridStyle::install(QAbstractScrollArea& area) {
    // A style object is not owned by the widgets that use it; the area owns this one, and its
    // scroll bars and headers, made before it, are deleted before it.
    auto* style = new GridStyle;
    style->setParent(&area);
    area.horizontalScrollBar()->setStyle(style);
    area.verticalScrollBar()->setStyle(style);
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
        // The section's face, with a line on its right and bottom edges between it and the next.
        const QRect r = header->rect;
        const bool sunken = (header->state & State_Sunken) != 0;
        const QColor face = header->palette.color(QPalette::Button);
        const QColor line = header->palette.color(QPalette::Mid);
        painter->fillRect(r, sunken ? face.darker(110) : face);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void GridStyle::drawScrollBar(const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) const {
    const QPalette& palette = bar.palette;
    const bool enabled = (bar.state & State_Enabled) != 0 && bar.maximum > bar.minimum;
    const auto face = [&](SubControl part) {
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
        QStyleOption arrow(bar);
        arrow.rect = box.adjusted(3, 3, -3, -3);
        if (!enabled) arrow.state &= ~State_Enabled;
        proxy()->drawPrimitive(button.arrow, &arrow, &painter, widget);
    }

    if (enabled) {
        const QRect slider = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
        drawBox(painter, slider, face(SC_ScrollBarSlider).darker(108), palette.color(QPalette::Dark));
    }
}

}  // namespace nurukata::ui
