#pragma once
// The grid control: a rectangle of Rows x Cols text cells over a Qt table view, driven the way
// the program writes it: choose the current cell with Row and Col, then read or write Text.
// Row 0 and column 0 are the fixed row and column (they stay in place while the rest scrolls);
// the program writes them like any other cell. Every member works while the grid is hidden.

#include <QAbstractTableModel>
#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTableView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "zoom.h"

class QLabel;
class QPainter;

namespace nurukata::ui {

// Marks that a cell can carry beside its text, which stays as it is; they can be combined.
namespace cellmark {
inline constexpr unsigned frame = 1;   // a coloured frame: the first day of an era
inline constexpr unsigned dotted = 2;  // a dotted frame: a month that published tables give differently
inline constexpr unsigned greyed = 4;  // greyed: a date that was never used
inline constexpr unsigned corner = 8;  // a filled triangle in the top right corner: a day on which a solar term falls
}  // namespace cellmark

// The role under which the model gives a cell's marks.
inline constexpr int marksRole = Qt::UserRole + 1;

// A cell of a grid; row 0 and column 0 are the fixed ones.
struct Cell {
    int row;
    int col;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Where a key asks the keyboard's cell to go: the arrow keys, Home and End.
enum class Move { up, down, left, right, home, end };

// The cells, with the fixed row and column shown as the view's headers.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void resize(int rows, int cols);
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const QString& cell(int row, int col) const { return cells_[slot(row, col)]; }
    // Stores a cell; tells the view only when `notify` (a hidden grid is told all at once later).
    void setCell(int row, int col, const QString& text, bool notify);
    unsigned marks(int row, int col) const { return marks_[slot(row, col)]; }
    // Sets a cell's marks; tells the view only when `notify`.
    void setMarks(int row, int col, unsigned marks, bool notify);
    // Tells the view that any cell may have changed.
    void refreshAll();
    // The tooltip of a cell (row, col), fixed ones included; empty for none.
    std::function<QString(int row, int col)> toolTip;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void cornerChanged(const QString& text);

private:
    std::size_t slot(int row, int col) const { return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col); }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> cells_;
    std::vector<unsigned char> marks_;  // a cell's marks, cellmark bits
};

class GridView;

class Grid : public QObject {
    Q_OBJECT
public:
    // name: the object name of the grid and of its view, by which tests find them.
    Grid(QWidget* parent, Zoom zoom, const QString& name = {});

    // The view on the screen (for grabbing it, and tests); made on first need.
    QTableView* view() const;
    // Where the grid stands on its parent, in screen pixels.
    void setGeometry(QRect screenPixels);

    // property 14: set to 3 before each set-up. It selects nothing in this grid and is kept only
    // so that the set-up reads as written.
    void setProperty14(int value) { property14_ = value; }
    int property14() const { return property14_; }

    int Rows() const { return model_.rows(); }
    int Cols() const { return model_.cols(); }
    void setRows(int rows);
    void setCols(int cols);

    // The current cell; each keeps its value until set again. Out-of-range values are kept but
    // make Text read empty and writes go nowhere.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row) { row_ = row; }
    void setCol(int col) { col_ = col; }
    QString Text() const;
    void setText(const QString& text);
    void setText(int number) { setText(QString::number(number)); }
    // Any cell, without moving the current cell.
    QString cell(int row, int col) const;
    // A cell's marks (cellmark bits), kept beside its text; a new page clears them all.
    unsigned marks(int row, int col) const;
    void setMarks(int row, int col, unsigned marks);
    void clearMarks();

    // While one lives, cells and marks written are told to the view all at once when it ends, not
    // one by one: a page that rewrites the whole grid repaints it once.
    class Rewrite {
    public:
        explicit Rewrite(Grid& grid) : grid_(grid) { grid_.holding_ = true; }
        ~Rewrite() { grid_.release(); }
        Rewrite(const Rewrite&) = delete;
        Rewrite& operator=(const Rewrite&) = delete;

    private:
        Grid& grid_;
    };

    // Sizes in twips, as the program gives them (15 twips to a page pixel).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Width: the grid's width in page pixels.
    void setWidth(int pixels);

    QColor BackColor() const;
    void setBackColor(QColor color);

    // SelStartRow: the first row of the selection, the row the last click began in
    // (0 for the fixed row). -1 before any click. SelStartCol: its column (0 for the fixed one).
    int SelStartRow() const { return selStartRow_; }
    int SelStartCol() const { return selStartCol_; }

    bool Visible() const;
    void setVisible(bool visible);
    bool hasFocus() const;  // the keyboard is with the grid's view

    // Selects one cell and scrolls it into view, as a click on it would, without the click.
    void selectCell(int row, int col);
    // Selects one row and scrolls it to the middle of the view.
    void selectRow(int row);
    // No cell selected and no current cell, as a new page begins.
    void clearSelection();
    // Whether the view shows less than the whole text of a cell (a fixed one too): the text is wider
    // than its column, or the column stands partly beyond the view's edge.
    bool cutInView(int row, int col) const;
    // The first and the last row at least partly in view (1 and 1 before the view is made).
    std::pair<int, int> rowsInView() const;
    // Scrolls back to the first rows and columns.
    void scrollHome();
    // The cell the keyboard is on, if any.
    std::optional<Cell> focusCell() const;
    // Where a cell (not a fixed one) stands on the grid's parent as the view shows it now, in
    // screen pixels; it may lie outside the view when scrolled away.
    QRect cellBox(Cell cell) const;

    // Where the arrow keys, Home and End take the keyboard's cell from a cell; nothing keeps it
    // where it is. Without a rule the keys move as in any table. Tab and Shift+Tab always leave
    // the grid for the next control, and with no cell selected a key first takes the top left
    // cell in view.
    void setMoves(std::function<std::optional<Cell>(Cell from, Move move)> rule) { moves_ = std::move(rule); }
    // Enter, Return and Space click the keyboard's cell, as the left button does.
    void setKeysClick(bool on) { keysClick_ = on; }
    // The rows fill the view's height, whatever its size: for a grid whose rows all fit, so that no
    // empty band stands under its last row. Their heights on screen then differ from RowHeight by
    // the pixel the share gives or takes; on paper they are RowHeight.
    void setRowsFillView(bool on);

    // Draws the fixed row and the rows first..last with all their columns, as the view shows
    // them but without selection, scroll bars or focus, in page pixels from `topLeft`, and a
    // heavy frame round the cell `framed`, if one is given. Cells are drawn as text, so that a
    // printout of them can be searched; the cells of the row `firstRow` as `firstRowText` gives
    // them, when given.
    // Returns: the size drawn, in page pixels.
    QSize print(QPainter& painter, QPoint topLeft, int firstRow, int lastRow, std::optional<Cell> framed = {},
                const std::function<QString(int row, int col)>& firstRowText = {}) const;
    // Returns: the size that print draws, in page pixels.
    QSize printSize(int firstRow, int lastRow) const;
    // What hovering a cell (row, col) shows; nothing when it gives an empty text.
    void setToolTips(std::function<QString(int row, int col)> toolTip) { model_.toolTip = std::move(toolTip); }
    QString toolTipAt(int row, int col) const { return model_.toolTip ? model_.toolTip(row, col) : QString(); }

signals:
    // The user clicked in the grid with the left button: a cell, the fixed row or the fixed column.
    void click();
    // The user asked for a menu over the cell (row, col), 0 for the fixed row or column: with the
    // right button, or over the keyboard's cell with the menu key or Shift+F10. `globalPos` is
    // where it should open.
    void contextMenu(int row, int col, QPoint globalPos);
    // The user moved the current cell with a key (an arrow, Home, Page Down …) to (row, col).
    void keyMoved(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridView;
    int pagePixelsOfCol(int col) const { return pixelsFromTwips(ColWidth(col)); }
    int pagePixelsOfRow(int row) const { return pixelsFromTwips(RowHeight(row)); }
    void pressed(int row, int col);
    void released();
    void placeCorner();
    void makeView();
    void release();  // the end of a Rewrite
    void applyLayout();

    Zoom zoom_;
    QWidget* parent_;
    GridModel model_;
    GridView* view_ = nullptr;
    QLabel* corner_ = nullptr;  // the cell in the fixed row and column, where the headers meet
    // The grid's own layout, which a view takes when it is made: 0 means the default size.
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    QRect geometry_;
    QColor backColor_;
    bool visible_ = false;
    int property14_ = 0;
    int row_ = 0;
    int col_ = 0;
    int selStartRow_ = -1;
    int selStartCol_ = -1;
    bool pressActive_ = false;
    bool keysClick_ = false;
    bool rowsFillView_ = false;
    std::function<std::optional<Cell>(Cell from, Move move)> moves_;
    bool stale_ = false;    // cells were written while hidden or held; the view is told when shown or released
    bool holding_ = false;  // a Rewrite lives
};

}  // namespace nurukata::ui
