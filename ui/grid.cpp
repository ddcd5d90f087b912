#include "grid.h"

#include "glyphtext.h"
#include "gridstyle.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <cmath>
#include <optional>


namespace nurukata::ui {

// --- GridModel ------------------------------------------------------------------------------

void GridModel::resize(int rows, int cols) {
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    if (rows == rows_ && cols == cols_) return;
    beginResetModel();
    std::vector<QString> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    std::vector<unsigned char> marks(cells.size(), 0);
    for (int r = 0; r < qMin(rows, rows_); ++r)
        for (int c = 0; c < qMin(cols, cols_); ++c) {
            const std::size_t to = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
            cells[to] = cell(r, c);
            marks[to] = marks_[slot(r, c)];
        }
    cells_ = std::move(cells);
    marks_ = std::move(marks);
    rows_ = rows;
    cols_ = cols;
    endResetModel();
}

void GridModel::setCell(int row, int col, const QString& text, bool notify) {
    QString& stored = cells_[slot(row, col)];
    if (stored == text) return;
    stored = text;
    if (!notify) return;
    if (row == 0 && col == 0) {
        emit cornerChanged(text);
    } else if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row > 0 && col > 0) {
        const QModelIndex at = createIndex(row - 1, col - 1);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

void GridModel::setMarks(int row, int col, unsigned marks, bool notify) {
    unsigned char& stored = marks_[slot(row, col)];
    if (stored == marks) return;
    stored = static_cast<unsigned char>(marks);
    if (!notify || row == 0 || col == 0) return;
    const QModelIndex at = createIndex(row - 1, col - 1);
    emit dataChanged(at, at, {marksRole});
}

void GridModel::refreshAll() {
    if (rows_ > 1 && cols_ > 1) emit dataChanged(createIndex(0, 0), createIndex(rows_ - 2, cols_ - 2), {Qt::DisplayRole, marksRole});
    if (cols_ > 1) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 2);
    if (rows_ > 1) emit headerDataChanged(Qt::Vertical, 0, rows_ - 2);
    if (rows_ > 0 && cols_ > 0) emit cornerChanged(cell(0, 0));
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : qMax(0, rows_ - 1); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : qMax(0, cols_ - 1); }

QVariant GridModel::data(const QModelIndex& at, int role) const {
    if (role == Qt::DisplayRole && at.isValid()) return cell(at.row() + 1, at.column() + 1);
    if (role == marksRole && at.isValid()) return marks(at.row() + 1, at.column() + 1);
    if (role == Qt::ToolTipRole && at.isValid() && toolTip) return toolTip(at.row() + 1, at.column() + 1);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && section >= 0 && toolTip)
        return orientation == Qt::Horizontal ? toolTip(0, section + 1) : toolTip(section + 1, 0);
    if (role != Qt::DisplayRole || section < 0) return {};
    if (orientation == Qt::Horizontal) return section + 1 < cols_ && rows_ > 0 ? cell(0, section + 1) : QString();
    return section + 1 < rows_ && cols_ > 0 ? cell(section + 1, 0) : QString();
}

// --- a cell's text, drawn as it stands --------------------------------------------------------

namespace {

// The cells hold short texts on one line that always fit; drawing them straight saves the text
// layout, eliding and style work of the standard delegate, which is most of a page's paint.
// The screen and the printout draw a cell's text alike: from its left edge plus a margin,
// centred on its height.
class CellText {
public:
    static constexpr int textMargin = 3;  // from the cell's left edge
    explicit CellText(const QFont& font) : glyphs_(font), metrics_(font) {}
    // Draws a cell's text with its marks: the screen and the printout alike. The pen is the
    // text's colour, unless the cell is greyed.
    void draw(QPainter& painter, const QRect& cell, const QString& text, unsigned marks) const {
        if ((marks & cellmark::greyed) != 0) {
            painter.fillRect(cell.adjusted(1, 1, -1, -1), QColor(0xE4, 0xE4, 0xE4));
            painter.save();
            painter.setPen(QColor(0x80, 0x80, 0x80));
            draw(painter, cell, text);
            painter.restore();
        } else {
            draw(painter, cell, text);
        }
        if ((marks & cellmark::dotted) != 0) {
            painter.save();
            painter.setPen(QPen(QColor(0x20, 0x40, 0xA0), 1, Qt::DotLine));
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
            painter.restore();
        }
        if ((marks & cellmark::frame) != 0) {
            painter.save();
            painter.setPen(QPen(QColor(0xD0, 0x30, 0x20), 2));
            painter.drawRect(cell.adjusted(2, 2, -2, -2));
            painter.restore();
        }
        if ((marks & cellmark::corner) != 0) drawCorner(painter, cell);
    }
    void draw(QPainter& painter, const QRect& cell, const QString& text) const {
        const int baseline = cell.y() + (cell.height() + metrics_.ascent() - metrics_.descent()) / 2;
        glyphs_.draw(painter, QPointF(cell.x() + textMargin, baseline), text);
    }

private:
    // A filled triangle in the top right corner, where the text never reaches, nearly half the
    // cell's height on each side: a shape rather than a line, so that it reads apart from the
    // frames in black and white too, and over a frame when a day has both.
    static void drawCorner(QPainter& painter, const QRect& cell) {
        const double side = cell.height() * 0.45;
        const QPointF corner(cell.right() - 1.0, cell.top() + 1.0);
        const QPointF triangle[] = {corner, corner - QPointF(side, 0), corner + QPointF(0, side)};
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1E, 0x7A, 0x3C));
        painter.drawPolygon(triangle, 3);
        painter.restore();
    }

    GlyphText glyphs_;
    QFontMetrics metrics_;
};

}  // namespace

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const QFont& font, QObject* parent) : QStyledItemDelegate(parent), text_(font) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        if (selected) painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        text_.draw(*painter, option.rect, index.data(Qt::DisplayRole).toString(), index.data(marksRole).toUInt());
    }

private:
    CellText text_;
};

// --- GridView: the table view, reporting presses, releases and keys to its grid ------------

class GridView : public QTableView {
public:
    GridView(Grid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {
        // The lines are drawn here (paintEvent), each of one width.
        setShowGrid(false);
    }

    bool fillsHeight = false;  // the rows share the view's height out (Grid::setRowsFillView)

    // The top left cell in view, where the keyboard starts when no cell is selected.
    QModelIndex firstInView() const {
        const int row = qMax(0, rowAt(0));
        const int column = qMax(0, columnAt(0));
        return model() != nullptr ? model()->index(row, column) : QModelIndex();
    }

protected:
    // Only the left button clicks and selects; the right one opens the grid's menu and leaves the
    // selection as it is.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid()) grid_->pressed(at.row() + 1, at.column() + 1);
        QTableView::mousePressEvent(event);
    }
    // The second press of a double click belongs to the first click: it starts no click of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        QTableView::mouseReleaseEvent(event);
        grid_->released();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Alt with an arrow is a command's (戻る), never a move in the grid, also where the command
        // does nothing.
        if ((event->modifiers() & Qt::AltModifier) != 0) {
            event->ignore();
            return;
        }
        const bool chosen = currentIndex().isValid() && selectionModel()->isSelected(currentIndex());
        if (grid_->keysClick_ && isClickKey(*event) && chosen) {
            grid_->pressed(currentIndex().row() + 1, currentIndex().column() + 1);
            grid_->released();
            return;
        }
        if (isMenuKey(*event)) {
            openMenu(keyboardCell());
            return;
        }
        // With nothing selected (a new page), a key first takes the top left cell in view, not the
        // one beside wherever the view last put its current cell.
        if (!chosen) selectionModel()->clearCurrentIndex();
        const QModelIndex before = currentIndex();
        QTableView::keyPressEvent(event);
        const QModelIndex after = currentIndex();
        if (after.isValid() && after != before) emit grid_->keyMoved(after.row() + 1, after.column() + 1);
    }
    // The arrows, Home and End go where the grid's rule says, if it has one.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return firstInView();
        if (!grid_->moves_) return QTableView::moveCursor(action, modifiers);
        const std::optional<Move> move = moveOf(action);
        if (!move) return current;
        const std::optional<Cell> to = grid_->moves_({current.row() + 1, current.column() + 1}, *move);
        return to ? model()->index(to->row - 1, to->col - 1) : current;
    }
    // The menu key opens a context menu event on the platforms that make one of it.
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (event->reason() == QContextMenuEvent::Keyboard) {
            openMenu(keyboardCell());
            return;
        }
        const QModelIndex at = indexAt(event->pos());
        if (at.isValid()) emit grid_->contextMenu(at.row() + 1, at.column() + 1, viewport()->mapToGlobal(event->pos()));
    }
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        drawCellLines(*this, event->rect());
    }
    // Rows that fill the view's height share it out.
    void updateGeometries() override {
        QTableView::updateGeometries();
        if (fillsHeight) fillHeight();
    }
    // A grid that scrolls only sideways (the calendar) takes the wheel sideways, as Shift+wheel
    // would: down is to the right.
    void wheelEvent(QWheelEvent* event) override {
        if (verticalScrollBar()->maximum() > 0 || horizontalScrollBar()->maximum() == 0) {
            QTableView::wheelEvent(event);
            return;
        }
        const auto across = [](QPoint delta) { return QPoint(delta.x() != 0 ? delta.x() : delta.y(), 0); };
        QWheelEvent sideways(event->position(), event->globalPosition(), across(event->pixelDelta()), across(event->angleDelta()),
                             event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source());
        QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
        event->setAccepted(sideways.isAccepted());
    }

private:
    static bool isClickKey(const QKeyEvent& key) {
        const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        return plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
    }
    static bool isMenuKey(const QKeyEvent& key) {
        return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
    }
    static std::optional<Move> moveOf(CursorAction action) {
        switch (action) {
            case MoveUp: return Move::up;
            case MoveDown: return Move::down;
            case MoveLeft: return Move::left;
            case MoveRight: return Move::right;
            case MoveHome: return Move::home;
            case MoveEnd: return Move::end;
            default: return std::nullopt;
        }
    }
    QModelIndex keyboardCell() const { return currentIndex().isValid() ? currentIndex() : firstInView(); }
    // The rows' heights, so that they end at the view's foot: each the share of its row, so that
    // no band is left under the last one, whatever the zoom rounded the rows' own height to.
    void fillHeight() {
        const int rows = model() != nullptr ? model()->rowCount() : 0;
        const int height = viewport()->height();
        if (rows == 0 || height <= 0 || filling_) return;
        filling_ = true;
        for (int r = 0; r < rows; ++r) {
            const int size = (r + 1) * height / rows - r * height / rows;
            if (rowHeight(r) != size) setRowHeight(r, size);
        }
        filling_ = false;
    }
    // Opens the grid's menu over a cell, at its middle.
    void openMenu(const QModelIndex& at) {
        if (!at.isValid()) return;
        scrollTo(at);
        emit grid_->contextMenu(at.row() + 1, at.column() + 1, viewport()->mapToGlobal(visualRect(at).center()));
    }

    Grid* grid_;
    bool filling_ = false;  // the rows' heights are being set, which lays the view out again
};

// --- Grid -----------------------------------------------------------------------------------

namespace {
constexpr int cellPixelSize = 10;
constexpr int defaultColWidthTwips = 750;
constexpr int defaultRowHeightTwips = 225;
}  // namespace

Grid::Grid(QWidget* parent, Zoom zoom, const QString& name) : QObject(parent), zoom_(zoom), parent_(parent) {
    setObjectName(name);
}

// The view is made the first time the grid is shown or asked for it: a grid filled while hidden
// (the chronology, at start-up) costs no view until the user opens it.
QTableView* Grid::view() const {
    if (view_ == nullptr) const_cast<Grid*>(this)->makeView();
    return view_;
}

void Grid::makeView() {
    view_ = new GridView(this, parent_);
    view_->setObjectName(objectName());
    view_->setVisible(false);
    view_->setFont(zoom_.font(cellPixelSize));
    view_->setItemDelegate(new CellDelegate(view_->font(), view_));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideNone);
    view_->setCornerButtonEnabled(false);
    // Tab goes on to the next control: moving from cell to cell is what the arrows do.
    view_->setTabKeyNavigation(false);
    GridStyle::install(*view_);
    for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        header->setFont(zoom_.font(cellPixelSize));
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setHighlightSections(false);
    }
    view_->horizontalHeader()->setDefaultSectionSize(zoom_.fromTwips(defaultColWidthTwips));
    view_->verticalHeader()->setDefaultSectionSize(zoom_.fromTwips(defaultRowHeightTwips));
    view_->fillsHeight = rowsFillView_;
    view_->setModel(&model_);  // after the headers are set up, so that their sections are laid out once

    // The view's corner is a button without text; a label over it shows the cell (0, 0).
    corner_ = new QLabel(view_);
    corner_->setFont(zoom_.font(cellPixelSize));
    corner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&model_, &GridModel::cornerChanged, corner_, &QLabel::setText);
    if (Rows() > 0 && Cols() > 0) corner_->setText(model_.cell(0, 0));

    // Clicks on the headers are the fixed row's and column's.
    view_->horizontalHeader()->viewport()->installEventFilter(this);
    view_->verticalHeader()->viewport()->installEventFilter(this);

    applyLayout();
    stale_ = false;  // the new view reads every cell as it stands
}

// Gives the view the sizes, colours and place that the grid holds.
void Grid::applyLayout() {
    if (view_ == nullptr) return;
    view_->setGeometry(geometry_);
    view_->verticalHeader()->setFixedWidth(zoom_.fromTwips(ColWidth(0)));
    view_->horizontalHeader()->setFixedHeight(zoom_.fromTwips(RowHeight(0)));
    for (int c = 1; c < Cols(); ++c)
        if (colWidths_[static_cast<std::size_t>(c)] > 0) view_->setColumnWidth(c - 1, zoom_.fromTwips(colWidths_[static_cast<std::size_t>(c)]));
    for (int r = 1; r < Rows(); ++r)
        if (rowHeights_[static_cast<std::size_t>(r)] > 0) view_->setRowHeight(r - 1, zoom_.fromTwips(rowHeights_[static_cast<std::size_t>(r)]));
    if (backColor_.isValid()) {
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Base, backColor_);
        view_->setPalette(palette);
    }
    placeCorner();
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    const bool top = watched == view_->horizontalHeader()->viewport();
    // The cell (row, col) of a fixed-row or fixed-column section under a point, or nothing.
    const auto cellAt = [&](QPoint at) -> std::optional<std::pair<int, int>> {
        const int section = (top ? view_->horizontalHeader() : view_->verticalHeader())->logicalIndexAt(at);
        if (section < 0) return std::nullopt;
        return top ? std::pair{0, section + 1} : std::pair{section + 1, 0};
    };
    switch (event->type()) {
        // The headers keep their clicks from the view, which would select a whole row or column:
        // a click on a fixed cell is the grid's click and nothing more.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return true;
            if (event->type() == QEvent::MouseButtonRelease) {
                released();
            } else if (const auto cell = cellAt(mouse->position().toPoint())) {
                pressed(cell->first, cell->second);
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: return true;
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            if (const auto cell = cellAt(menu->pos())) emit contextMenu(cell->first, cell->second, menu->globalPos());
            return true;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

void Grid::setRows(int rows) {
    model_.resize(rows, model_.cols());
    rowHeights_.resize(static_cast<std::size_t>(Rows()), 0);
}

void Grid::setCols(int cols) {
    model_.resize(model_.rows(), cols);
    colWidths_.resize(static_cast<std::size_t>(Cols()), 0);
}

QString Grid::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return {};
    return model_.cell(row, col);
}

QString Grid::Text() const { return cell(row_, col_); }

unsigned Grid::marks(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return 0;
    return model_.marks(row, col);
}

void Grid::setMarks(int row, int col, unsigned marks) {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return;
    const bool tell = Visible() && !holding_;
    model_.setMarks(row, col, marks, tell);
    if (!tell) stale_ = true;
}

void Grid::clearMarks() {
    for (int r = 1; r < Rows(); ++r)
        for (int c = 1; c < Cols(); ++c) setMarks(r, c, 0);
}

void Grid::setText(const QString& text) {
    if (row_ < 0 || col_ < 0 || row_ >= Rows() || col_ >= Cols()) return;
    const bool tell = Visible() && !holding_;
    model_.setCell(row_, col_, text, tell);
    if (!tell) stale_ = true;
}

void Grid::release() {
    holding_ = false;
    if (!stale_ || !Visible()) return;
    model_.refreshAll();
    stale_ = false;
}

int Grid::ColWidth(int col) const {
    if (col < 0 || col >= Cols() || colWidths_[static_cast<std::size_t>(col)] == 0) return defaultColWidthTwips;
    return colWidths_[static_cast<std::size_t>(col)];
}

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) return;
    colWidths_[static_cast<std::size_t>(col)] = twips;
    if (view_ == nullptr) return;
    if (col == 0) {
        view_->verticalHeader()->setFixedWidth(zoom_.fromTwips(twips));
        placeCorner();
    } else {
        view_->setColumnWidth(col - 1, zoom_.fromTwips(twips));
    }
}

int Grid::RowHeight(int row) const {
    if (row < 0 || row >= Rows() || rowHeights_[static_cast<std::size_t>(row)] == 0) return defaultRowHeightTwips;
    return rowHeights_[static_cast<std::size_t>(row)];
}

void Grid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) return;
    rowHeights_[static_cast<std::size_t>(row)] = twips;
    if (view_ == nullptr) return;
    if (row == 0) {
        view_->horizontalHeader()->setFixedHeight(zoom_.fromTwips(twips));
        placeCorner();
    } else {
        view_->setRowHeight(row - 1, zoom_.fromTwips(twips));
    }
}

void Grid::setGeometry(QRect screenPixels) {
    geometry_ = screenPixels;
    if (view_ != nullptr) view_->setGeometry(geometry_);
}

void Grid::setWidth(int pixels) { setGeometry(QRect(geometry_.topLeft(), QSize(zoom_.pixels(pixels), geometry_.height()))); }

QColor Grid::BackColor() const { return backColor_.isValid() ? backColor_ : view()->palette().color(QPalette::Base); }

void Grid::setBackColor(QColor color) {
    backColor_ = color;
    applyLayout();
}

bool Grid::Visible() const { return visible_; }

void Grid::setVisible(bool visible) {
    visible_ = visible;
    if (!visible && view_ == nullptr) return;
    if (visible && stale_) {
        model_.refreshAll();
        stale_ = false;
    }
    view()->setVisible(visible);
}

bool Grid::hasFocus() const { return view_ != nullptr && view_->hasFocus(); }

void Grid::selectCell(int row, int col) {
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols()) return;
    const QModelIndex at = model_.index(row - 1, col - 1);
    view()->setCurrentIndex(at);
    view_->scrollTo(at);
}

void Grid::selectRow(int row) {
    if (row < 1 || row >= Rows() || Cols() < 2) return;
    const QModelIndex first = model_.index(row - 1, 0);
    QItemSelectionModel* selection = view()->selectionModel();
    selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(first, model_.index(row - 1, Cols() - 2)), QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(first, QAbstractItemView::PositionAtCenter);
}

void Grid::clearSelection() {
    if (view_ == nullptr) return;
    view_->selectionModel()->clear();
}

void Grid::scrollHome() {
    if (view_ == nullptr) return;
    view_->horizontalScrollBar()->setValue(0);
    view_->verticalScrollBar()->setValue(0);
}

std::optional<Cell> Grid::focusCell() const {
    if (view_ == nullptr || !view_->currentIndex().isValid()) return std::nullopt;
    return Cell{view_->currentIndex().row() + 1, view_->currentIndex().column() + 1};
}

QRect Grid::cellBox(Cell cell) const {
    const QRect box = view()->visualRect(model_.index(cell.row - 1, cell.col - 1));
    return QRect(view_->viewport()->mapTo(parent_, box.topLeft()), box.size());
}

void Grid::setRowsFillView(bool on) {
    rowsFillView_ = on;
    if (view_ != nullptr) view_->fillsHeight = on;
}

bool Grid::cutInView(int row, int col) const {
    if (view_ == nullptr || row < 0 || col < 0 || row >= Rows() || col >= Cols()) return false;
    QString text = model_.cell(row, col);
    while (text.endsWith(u' ')) text.chop(1);
    if (text.isEmpty()) return false;
    // The cell's left and right ends on the widget that shows it, and that widget's width.
    int left = 0, width = 0, shown = 0;
    if (row == 0 && col == 0) {
        return false;  // the corner is as wide as the fixed column's text
    } else if (row == 0) {
        left = view_->horizontalHeader()->sectionViewportPosition(col - 1);
        width = view_->horizontalHeader()->sectionSize(col - 1);
        shown = view_->horizontalHeader()->viewport()->width();
    } else if (col == 0) {
        width = view_->verticalHeader()->width();
        shown = width;
    } else {
        const QRect box = view_->visualRect(model_.index(row - 1, col - 1));
        left = box.left();
        width = box.width();
        shown = view_->viewport()->width();
    }
    const int visible = qMin(left + width, shown) - qMax(left, 0);
    return QFontMetricsF(view_->font()).horizontalAdvance(text) + CellText::textMargin > visible;
}

std::pair<int, int> Grid::rowsInView() const {
    if (view_ == nullptr || Rows() < 2) return {1, 1};
    const int first = view_->rowAt(0);
    const int last = view_->rowAt(view_->viewport()->height() - 1);
    return {first < 0 ? 1 : first + 1, last < 0 ? Rows() - 1 : last + 1};
}

QSize Grid::printSize(int firstRow, int lastRow) const {
    int width = 0;
    for (int c = 0; c < Cols(); ++c) width += pagePixelsOfCol(c);
    int height = Rows() > 0 ? pagePixelsOfRow(0) : 0;
    for (int r = qMax(1, firstRow); r <= qMin(Rows() - 1, lastRow); ++r) height += pagePixelsOfRow(r);
    return {width, height};
}

QSize Grid::print(QPainter& painter, QPoint topLeft, int firstRow, int lastRow, std::optional<Cell> framed,
                  const std::function<QString(int row, int col)>& firstRowText) const {
    firstRow = qMax(1, firstRow);
    lastRow = qMin(Rows() - 1, lastRow);
    const QColor fixedFace(0xEE, 0xEE, 0xEE);
    const QColor line(0xA0, 0xA0, 0xA0);
    const QColor cellFace = backColor_.isValid() ? backColor_ : QColor(Qt::white);
    const CellText text(pageFont(cellPixelSize));
    std::vector<int> rows{0};
    for (int r = firstRow; r <= lastRow; ++r) rows.push_back(r);
    std::optional<QRect> frame;

    painter.save();
    int y = topLeft.y();
    int width = 0;
    for (int r : rows) {
        const int height = pagePixelsOfRow(r);
        int x = topLeft.x();
        for (int c = 0; c < Cols(); ++c) {
            const QRect box(x, y, pagePixelsOfCol(c), height);
            painter.fillRect(box, r == 0 || c == 0 ? fixedFace : cellFace);
            painter.setPen(line);
            painter.drawRect(box);
            painter.setPen(Qt::black);
            text.draw(painter, box, r == firstRow && c > 0 && firstRowText ? firstRowText(r, c) : model_.cell(r, c), model_.marks(r, c));
            if (framed == Cell{r, c}) frame = box;
            x += box.width();
        }
        width = x - topLeft.x();
        y += height;
    }
    // Over the cell's lines, unlike the marks within it, so that it reads apart from the red
    // frame of an era's first day, in black and white too.
    if (frame) {
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame->adjusted(0, 0, -1, -1));
    }
    painter.restore();
    return {width, y - topLeft.y()};
}

void Grid::placeCorner() {
    if (corner_ == nullptr) return;
    const int frame = view_->frameWidth();
    corner_->setGeometry(frame + 2, frame, view_->verticalHeader()->width() - 2, view_->horizontalHeader()->height());
}

void Grid::pressed(int row, int col) {
    selStartRow_ = row;
    selStartCol_ = col;
    row_ = row;
    col_ = col;
    pressActive_ = true;
}

void Grid::released() {
    if (!pressActive_) return;
    pressActive_ = false;
    emit click();
}

}  // namespace nurukata::ui
