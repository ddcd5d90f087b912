#include "printout.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <vector>

#include "export.h"
#include "textsurface.h"

namespace nurukata::ui {

namespace {

// What goes on the paper, in page pixels.
struct Printout {
    PrintedGrid grid;                // with the rows printed
    std::vector<PrintedRun> lines;   // every line of the page, where it goes on paper
    const TextSurface* surface;      // the lines' font and measures
    QString caption;                 // above the page
    QStringList conversion;          // the status line's conversion, on lines as wide as the rest, or nothing
    QPoint conversionAt;             // where its first line goes
    QRect extent;                    // all of it, from the paper's top left corner, caption included
};

constexpr int conversionX = 10;
constexpr int captionX = 10;

// The caption's line and a half-line gap under it, above the page.
int captionHeight(const TextSurface& surface) { return surface.lineHeight() * 3 / 2; }

// The page with the grid's rows as given, from its top left corner.
Printout layOutRows(const PageToPrint& page, PrintedGrid grid) {
    const TextSurface& surface = *page.page;
    const QRect onScreen = grid.place;
    const auto [firstRow, lastRow] = grid.rows;
    Printout out{grid, {}, &surface, page.caption, {}, {}, {}};
    const QRect printedGrid(onScreen.topLeft(), grid.grid->printSize(firstRow, lastRow));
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
    out.extent |= QRect(captionX, -captionHeight(surface), surface.textWidth(page.caption), surface.lineHeight());
    return out;
}

// The page laid out for paper of this shape (any unit): with rows around a given one, as many as
// keep the printout, for its width, no taller than the paper is upright.
Printout layOut(const PageToPrint& page, QSizeF paper) {
    PrintedGrid grid = page.grid;
    if (!grid.rowsAround) return layOutRows(page, grid);
    const int around = *grid.rowsAround;
    const int lastRow = grid.grid->Rows() - 1;
    const auto withRows = [&](int rows) {
        const int first = qBound(1, around - (rows - 1) / 2, lastRow - rows + 1);
        grid.rows = {first, first + rows - 1};
        return layOutRows(page, grid);
    };
    const double upright = qMax(paper.width(), paper.height()) / qMin(paper.width(), paper.height());
    const auto fits = [&](const Printout& out) { return out.extent.height() <= out.extent.width() * upright; };
    // The printout grows with its rows, so the most that fit are found by halving.
    int fitting = 1, tooMany = lastRow + 1;
    while (tooMany - fitting > 1) {
        const int rows = (fitting + tooMany) / 2;
        (fits(withRows(rows)) ? fitting : tooMany) = rows;
    }
    return withRows(fitting);
}

// The paper's printable area, as it is turned.
QSizeF paperOf(const QPageLayout& layout) { return layout.paintRect(QPageLayout::Point).size(); }
// And upright.
QSizeF uprightPaperOf(QPageLayout layout) {
    layout.setOrientation(QPageLayout::Portrait);
    return paperOf(layout);
}

// Returns: the orientation in which a printout of this size comes out larger on the paper.
QPageLayout::Orientation orientationFor(QPageLayout layout, QSize extent) {
    const auto scale = [&](QPageLayout::Orientation orientation) {
        layout.setOrientation(orientation);
        const QSizeF paper = paperOf(layout);
        return qMin(paper.width() / extent.width(), paper.height() / extent.height());
    };
    return scale(QPageLayout::Landscape) > scale(QPageLayout::Portrait) ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The title goes where the device keeps it: a PDF's properties, a print job's name.
void nameDocument(QPagedPaintDevice& device, const QString& title) {
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setDocName(title);
        printer->setCreator(QStringLiteral("ヌルカタ"));
    } else if (auto* writer = dynamic_cast<QPdfWriter*>(&device)) {
        writer->setTitle(title);
        writer->setCreator(QStringLiteral("ヌルカタ"));
    }
}

// Draws the printout onto the device, in its orientation, as large as the paper allows.
// Returns: false when the device cannot be opened.
bool paint(const Printout& out, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QSizeF paper = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    const double scale = qMin(paper.width() / out.extent.width(), paper.height() / out.extent.height());
    painter.translate((paper.width() - out.extent.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    painter.translate(-out.extent.left(), -out.extent.top());
    painter.setPen(Qt::black);
    painter.setFont(out.surface->textFont());
    const int ascent = out.surface->ascent();
    painter.drawText(QPointF(captionX, -captionHeight(*out.surface) + ascent), out.caption);
    out.grid.grid->print(painter, out.grid.place.topLeft(), out.grid.rows.first, out.grid.rows.second, out.grid.framed, out.grid.firstRowText);
    painter.setPen(Qt::black);
    painter.setFont(out.surface->textFont());
    for (const PrintedRun& line : out.lines) painter.drawText(QPointF(line.x, line.y + ascent), line.text);
    for (qsizetype i = 0; i < out.conversion.size(); ++i)
        painter.drawText(QPointF(out.conversionAt.x(), out.conversionAt.y() + i * out.surface->lineHeight() + ascent), out.conversion[i]);
    return painter.end();
}

}  // namespace

bool printPageOn(QPagedPaintDevice& device, const PageToPrint& page) {
    const Printout out = layOut(page, uprightPaperOf(device.pageLayout()));
    device.setPageOrientation(orientationFor(device.pageLayout(), out.extent.size()));
    nameDocument(device, page.title);
    return paint(out, device);
}

void previewAndPrint(QWidget& window, const std::function<PageToPrint()>& page) {
    QPrinter printer(QPrinter::HighResolution);
    const PageToPrint first = page();
    nameDocument(printer, first.title);
    // Printing to a file is then all the print dialog offers; otherwise the printer stays first.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printer.setOutputFileName(QDir(documentsFolder()).filePath(first.fileName));
    // The preview opens in the orientation that fits the page better; the user may turn it.
    printer.setPageOrientation(orientationFor(printer.pageLayout(), layOut(first, uprightPaperOf(printer.pageLayout())).extent.size()));
    QPrintPreviewDialog preview(&printer, &window);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.resize(window.size() * 9 / 10);  // the page large enough to read
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window, [&window, &preview, &page](QPrinter* target) {
        if (paint(layOut(page(), uprightPaperOf(target->pageLayout())), *target)) return;
        const QString where = target->printerName().isEmpty() ? target->outputFileName() : target->printerName();
        QMessageBox::warning(&preview, window.windowTitle(), QStringLiteral("印刷できませんでした。プリンター「%1」を開けません。").arg(where));
    });
    preview.exec();
}

}  // namespace nurukata::ui
