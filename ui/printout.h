#pragma once
// Printing: the page as a page. Not a picture of the window: no buttons, menus, scroll bars or
// selection, but a caption line that names the year, then the header line, the legend or the
// month list, the whole calendar grid (the day the conversion names framed) or a page full of the
// chronology's rows around the current year with all their columns, every other line of the page
// (moved down when the printed grid is taller than the one on screen), and the conversion of the
// status line. All of it is text, scaled to fit the paper; a preview comes before printing.

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "grid.h"

class QPagedPaintDevice;
class QWidget;

namespace nurukata::ui {

class TextSurface;

// A view's grid as it goes on paper: where it stands on the page (in page pixels) and the rows
// printed under its fixed row, first and last.
struct PrintedGrid {
    const Grid* grid;
    QRect place;
    std::pair<int, int> rows;
    std::optional<Cell> framed = std::nullopt;  // a cell framed on paper
    // Instead of `rows`: as many rows around this one as fill the paper, the page upright.
    std::optional<int> rowsAround = std::nullopt;
    // What the first row printed writes in a cell (row, col), where it differs from the screen: on
    // paper no row above it says what its 〃 stands for.
    std::function<QString(int row, int col)> firstRowText = {};
};

// What a printout is made of: the grid on screen, every line of the page, and the conversion the
// status line holds (empty for none); what the document is called and what it says it is.
struct PageToPrint {
    PrintedGrid grid;
    const TextSurface* page;
    QString conversion;
    QString title;     // a PDF's title, a print job's name: "ヌルカタ 1582年 天正10年"
    QString caption;   // the line above the page on paper
    QString fileName;  // offered for a PDF of it: "nurukata-1582.pdf"
};

// Prints the page on a printer or into a PDF, scaled to the paper, in the orientation that fits
// it better, under the page's title.
// Returns: false when the device cannot be opened (nothing is printed).
bool printPageOn(QPagedPaintDevice& device, const PageToPrint& page);

// 印　刷: a preview of the page, over the window, from which the user prints it. The page is
// asked for again whenever the preview is drawn. Without a printer on the system it prints to a
// PDF file, offered under the page's file name in the documents folder.
void previewAndPrint(QWidget& window, const std::function<PageToPrint()>& page);

}  // namespace nurukata::ui
