// Printing: the page as a page. Not a picture of the window: no buttons, menus, scroll bars or
// selection, but the header line, the legend or the month list, the whole calendar grid or the
// chronology's rows in view with all their columns, every other line of the page (moved down
// when the printed grid is taller than the one on screen), and the conversion of the status
// line. All of it is text, scaled to fit the paper; a preview comes before printing.

#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <vector>

#include "ui/form1.h"
#include "ui/grid.h"
#include "ui/places.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

// What goes on the paper, in page pixels.
struct Printout {
    const Grid* grid;
    QPoint gridAt;
    std::pair<int, int> rows;        // the grid's rows printed, first and last
    std::vector<PrintedRun> lines;   // every line of the page, where it goes on paper
    const TextSurface* surface;      // the lines' font and measures
    QStringList conversion;          // the status line's conversion, on lines as wide as the rest, or nothing
    QPoint conversionAt;             // where its first line goes
    QRect extent;                    // all of it, from the page's top left corner
};

namespace {

constexpr int conversionX = 10;

// Returns: the orientation in which a printout of this size comes out larger on the printer's paper.
QPageLayout::Orientation orientationFor(const QPrinter& printer, QSize extent) {
    QPageLayout layout = printer.pageLayout();
    const auto scale = [&](QPageLayout::Orientation orientation) {
        layout.setOrientation(orientation);
        const QRectF paper = layout.paintRect(QPageLayout::Point);
        return qMin(paper.width() / extent.width(), paper.height() / extent.height());
    };
    return scale(QPageLayout::Landscape) > scale(QPageLayout::Portrait) ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Draws the printout onto the printer, in its orientation, as large as the paper allows.
// Returns: false when the printer cannot be opened.
bool paint(const Printout& out, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QSizeF paper = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const double scale = qMin(paper.width() / out.extent.width(), paper.height() / out.extent.height());
    painter.translate((paper.width() - out.extent.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    out.grid->print(painter, out.gridAt, out.rows.first, out.rows.second);
    painter.setPen(Qt::black);
    painter.setFont(out.surface->textFont());
    const int ascent = out.surface->ascent();
    for (const PrintedRun& line : out.lines) painter.drawText(QPointF(line.x, line.y + ascent), line.text);
    for (qsizetype i = 0; i < out.conversion.size(); ++i)
        painter.drawText(QPointF(out.conversionAt.x(), out.conversionAt.y() + i * out.surface->lineHeight() + ascent), out.conversion[i]);
    return painter.end();
}

}  // namespace

Printout Form1::printout() const {
    const bool calendar = currentView == View::calendar;
    const Grid& grid = calendar ? *Grid2 : *Grid1;
    const QRect onScreen = (calendar ? grid2Place : grid1Place).page();
    Printout out{&grid, onScreen.topLeft(), calendar ? std::pair{1, grid.Rows() - 1} : grid.rowsInView(), {}, surface, {}, {}, {}};
    const QRect printedGrid(out.gridAt, grid.printSize(out.rows.first, out.rows.second));
    // Lines below the grid on screen stay below it on paper.
    const int screenBottom = onScreen.bottom() + 1;
    const int moved = qMax(0, printedGrid.bottom() - onScreen.bottom());
    out.extent = printedGrid | QRect(0, 0, 1, 1);
    for (const PrintedRun& run : surface->runs()) {
        const PrintedRun& line = out.lines.emplace_back(PrintedRun{run.x, run.y >= screenBottom ? run.y + moved : run.y, run.text});
        out.extent |= QRect(line.x, line.y, surface->textWidth(line.text), surface->lineHeight());
    }
    // The conversion wraps as the status line does, so that a long one does not widen the paper
    // and shrink the whole page.
    if (!conversion.isEmpty()) {
        out.conversion = surface->wrapped(conversion, out.extent.right() + 1 - conversionX);
        out.conversionAt = {conversionX, out.extent.bottom() + 1 + surface->lineHeight()};
        for (qsizetype i = 0; i < out.conversion.size(); ++i)
            out.extent |= QRect(out.conversionAt + QPoint(0, i * surface->lineHeight()), QSize(surface->textWidth(out.conversion[i]), surface->lineHeight()));
    }
    return out;
}

bool Form1::printPage(QPrinter& printer) {
    const Printout out = printout();
    printer.setPageOrientation(orientationFor(printer, out.extent.size()));
    return paint(out, printer);
}

void Form1::Command8_Click() {
    QPrinter printer(QPrinter::HighResolution);
    // The preview opens in the orientation that fits the page better; the user may turn it.
    printer.setPageOrientation(orientationFor(printer, printout().extent.size()));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.resize(size() * 9 / 10);  // the page large enough to read
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &preview](QPrinter* target) {
        if (paint(printout(), *target)) return;
        const QString where = target->printerName().isEmpty() ? target->outputFileName() : target->printerName();
        QMessageBox::warning(&preview, windowTitle(), QStringLiteral("印刷できませんでした。プリンター「%1」を開けません。").arg(where));
    });
    preview.exec();
}

}  // namespace nurukata::ui
