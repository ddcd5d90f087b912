#include "ui/printout.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <vector>

#include "ui/grid.h"
#include "ui/textsurface.h"

namespace nurukata::ui {

namespace {

// What goes on the paper, in page pixels.
struct Printout {
    PrintedGrid grid;
    std::vector<PrintedRun> lines;   // every line of the page, where it goes on paper
    const TextSurface* surface;      // the lines' font and measures
    QStringList conversion;          // the status line's conversion, on lines as wide as the rest, or nothing
    QPoint conversionAt;             // where its first line goes
    QRect extent;                    // all of it, from the page's top left corner
};

constexpr int conversionX = 10;

Printout layOut(const PageToPrint& page) {
    const TextSurface& surface = *page.page;
    const QRect onScreen = page.grid.place;
    const auto [firstRow, lastRow] = page.grid.rows;
    Printout out{page.grid, {}, &surface, {}, {}, {}};
    const QRect printedGrid(onScreen.topLeft(), page.grid.grid->printSize(firstRow, lastRow));
    // Lines below the grid on screen stay below it on paper.
    const int screenBottom = onScreen.bottom() + 1;
    const int moved = qMax(0, printedGrid.bottom() - onScreen.bottom());
    out.extent = printedGrid | QRect(0, 0, 1, 1);
    for (const PrintedRun& run : surface.runs()) {
        const PrintedRun& line = out.lines.emplace_back(PrintedRun{run.x, run.y >= screenBottom ? run.y + moved : run.y, run.text});
        out.extent |= QRect(line.x, line.y, surface.textWidth(line.text), surface.lineHeight());
    }
    // The conversion wraps as the status line does, so that a long one does not widen the paper
    // and shrink the whole page.
    if (!page.conversion.isEmpty()) {
        out.conversion = surface.wrapped(page.conversion, out.extent.right() + 1 - conversionX);
        out.conversionAt = {conversionX, out.extent.bottom() + 1 + surface.lineHeight()};
        for (qsizetype i = 0; i < out.conversion.size(); ++i)
            out.extent |= QRect(out.conversionAt + QPoint(0, i * surface.lineHeight()), QSize(surface.textWidth(out.conversion[i]), surface.lineHeight()));
    }
    return out;
}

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
    out.grid.grid->print(painter, out.grid.place.topLeft(), out.grid.rows.first, out.grid.rows.second);
    painter.setPen(Qt::black);
    painter.setFont(out.surface->textFont());
    const int ascent = out.surface->ascent();
    for (const PrintedRun& line : out.lines) painter.drawText(QPointF(line.x, line.y + ascent), line.text);
    for (qsizetype i = 0; i < out.conversion.size(); ++i)
        painter.drawText(QPointF(out.conversionAt.x(), out.conversionAt.y() + i * out.surface->lineHeight() + ascent), out.conversion[i]);
    return painter.end();
}

}  // namespace

bool printPageOn(QPrinter& printer, const PageToPrint& page) {
    const Printout out = layOut(page);
    printer.setPageOrientation(orientationFor(printer, out.extent.size()));
    return paint(out, printer);
}

void previewAndPrint(QWidget& window, const std::function<PageToPrint()>& page) {
    QPrinter printer(QPrinter::HighResolution);
    // The preview opens in the orientation that fits the page better; the user may turn it.
    printer.setPageOrientation(orientationFor(printer, layOut(page()).extent.size()));
    QPrintPreviewDialog preview(&printer, &window);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.resize(window.size() * 9 / 10);  // the page large enough to read
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window, [&window, &preview, &page](QPrinter* target) {
        if (paint(layOut(page()), *target)) return;
        const QString where = target->printerName().isEmpty() ? target->outputFileName() : target->printerName();
        QMessageBox::warning(&preview, window.windowTitle(), QStringLiteral("印刷できませんでした。プリンター「%1」を開けません。").arg(where));
    });
    preview.exec();
}

}  // namespace nurukata::ui
