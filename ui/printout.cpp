#include "printout.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "export.h"
#include "textsurface.h"
#include "wholefile.h"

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

// A number at the start of `text`, the spaces before it passed over; `text` moves past it.
std::optional<long> numberAt(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < 0) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// Whether a PDF is whole, as Qt writes one: its end names its table of objects, and every object
// the table lists begins where it says. A PDF cut short by a full disk, or with a part of it
// missing, is not.
bool isWholePdf(std::string_view pdf) {
    std::string_view end = pdf;
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' ')) end.remove_suffix(1);
    const std::size_t start = end.rfind("startxref");
    if (!pdf.starts_with("%PDF-") || !end.ends_with("%%EOF") || start == std::string_view::npos) return false;
    std::string_view rest = end.substr(start + std::string_view("startxref").size());
    const auto table = numberAt(rest);
    if (!table || static_cast<std::size_t>(*table) >= pdf.size()) return false;
    std::string_view entries = pdf.substr(static_cast<std::size_t>(*table));
    if (!entries.starts_with("xref")) return false;
    entries.remove_prefix(4);
    const auto first = numberAt(entries), count = numberAt(entries);
    if (!first || !count) return false;
    for (long object = *first; object < *first + *count; ++object) {
        const auto offset = numberAt(entries), generation = numberAt(entries);
        while (!entries.empty() && entries.front() == ' ') entries.remove_prefix(1);
        if (!offset || !generation || entries.empty()) return false;
        const char kind = entries.front();
        entries.remove_prefix(1);
        if (kind != 'n') continue;  // a free entry
        const std::string begins = std::to_string(object) + " " + std::to_string(*generation) + " obj";
        if (static_cast<std::size_t>(*offset) >= pdf.size() || !pdf.substr(static_cast<std::size_t>(*offset)).starts_with(begins)) return false;
    }
    return true;
}

// Printing onto a PDF file, not the preview's pages.
bool printsIntoPdfFile(QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && printer.paintEngine() != nullptr &&
           printer.paintEngine()->type() == QPaintEngine::Pdf;
}

// A PDF printed from the print dialog is written as every file is (files/wholefile.h): the
// printer prints into a new file beside the one chosen, which is checked whole, then synced and
// put in its place. Returns: why it could not be, or nothing.
std::optional<QString> printPdfFile(QPrinter& printer, const PageToPrint& page) {
    const QString chosen = printer.outputFileName();
    auto opened = files::FileBeside::open(pathOf(chosen));
    if (const auto* error = std::get_if<files::WriteError>(&opened)) return whyNotWritten(*error);
    files::FileBeside& file = std::get<files::FileBeside>(opened);
    printer.setOutputFileName(QFile::decodeName(file.path().c_str()));
    const bool printed = paint(layOut(page, uprightPaperOf(printer.pageLayout())), printer);
    printer.setOutputFileName(chosen);
    if (!printed) return QStringLiteral("PDF を書き始められません");
    QFile written(QFile::decodeName(file.path().c_str()));
    const QByteArray pdf = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    if (!isWholePdf(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) return whyNotWritten({files::Step::check});
    if (const auto error = file.commit()) return whyNotWritten(*error);
    return std::nullopt;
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
        if (printsIntoPdfFile(*target)) {
            const QString file = target->outputFileName();
            if (const auto why = printPdfFile(*target, page())) {
                QMessageBox box(QMessageBox::Warning, window.windowTitle(), QStringLiteral("PDF を保存できませんでした。"), QMessageBox::Ok, &preview);
                box.setObjectName(QStringLiteral("printError"));
                box.setInformativeText(QStringLiteral("「%1」に書き込めません（%2）。書き込める場所か別の名前を選んで、もう一度印刷してください。")
                                           .arg(QDir::toNativeSeparators(file), *why));
                box.exec();
            }
            return;
        }
        if (paint(layOut(page(), uprightPaperOf(target->pageLayout())), *target)) return;
        const QString where = target->printerName().isEmpty() ? target->outputFileName() : target->printerName();
        QMessageBox::warning(&preview, window.windowTitle(), QStringLiteral("印刷できませんでした。プリンター「%1」を開けません。").arg(where));
    });
    preview.exec();
}

}  // namespace nurukata::ui
