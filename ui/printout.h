#pragma once
// Printing: the page as a page. Not a picture of the window: no buttons, menus, scroll bars or
// selection, but the header line, the legend or the month list, the whole calendar grid or the
// chronology's rows in view with all their columns, every other line of the page (moved down
// when the printed grid is taller than the one on screen), and the conversion of the status
// line. All of it is text, scaled to fit the paper; a preview comes before printing.

#include <QRect>
#include <QString>

#include <functional>
#include <utility>

class QPrinter;
class QWidget;

namespace nurukata::ui {

class Grid;
class TextSurface;

// A view's grid as it goes on paper: where it stands on the page (in page pixels) and the rows
// printed, first and last, under its fixed row.
struct PrintedGrid {
    const Grid* grid;
    QRect place;
    std::pair<int, int> rows;
};

// What a printout is made of: the grid on screen, every line of the page, and the conversion the
// status line holds (empty for none).
struct PageToPrint {
    PrintedGrid grid;
    const TextSurface* page;
    QString conversion;
};

// Prints the page, scaled to the paper, in the orientation that fits it better.
// Returns: false when the printer cannot be opened (nothing is printed).
bool printPageOn(QPrinter& printer, const PageToPrint& page);

// 印　刷: a preview of the page, over the window, from which the user prints it. The page is
// asked for again whenever the preview is drawn.
void previewAndPrint(QWidget& window, const std::function<PageToPrint()>& page);

}  // namespace nurukata::ui
