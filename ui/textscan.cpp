#include "textscan.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStringDecoder>
#include <QSyntaxHighlighter>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "model/annotate.h"
#include "model/scan.h"

#include "export.h"
#include "format.h"
#include "gridstyle.h"
#include "linerecord.h"
#include "lines.h"
#include "settings.h"
#include "texts.h"

namespace nurukata::ui {

namespace {

// A slice of the scan: short enough that the window answers the user between two.
constexpr int sliceMilliseconds = 15;
// An edit is scanned once typing pauses this long.
constexpr int editPauseMilliseconds = 300;
// The size a long list is read in, where the screen has room for it.
constexpr QSize wantedSize(1180, 640);

const QString placeKey = QStringLiteral("textScan/geometry");

// A tooltip on lines of at most about forty characters, broken where the text may be broken: a
// tooltip shows a plain text on one line, and one as wide as a long conversion, moved left to keep
// its right end on the screen, runs off the screen's left edge.
QString wrappedTip(const QString& text) {
    const QFont font = QToolTip::font();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal width = QFontMetricsF(font).horizontalAdvance(QChar(0x3000)) * 40;
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(u'\n');
}

// The length in UTF-16 units, as the text's blocks count, of UTF-8 text.
int utf16Length(std::string_view utf8) { return static_cast<int>(qs(utf8).size()); }

// The lines of a text, as the line splitter gives them.
std::uint64_t linesIn(std::string_view text) {
    const auto ends = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    return ends + (text.empty() || text.ends_with('\n') ? 0 : 1);
}

// The list, its lines drawn as the grids' are: each as wide as the next on a screen scaled by 1.5.
class FoundList : public QTableView {
public:
    explicit FoundList(QWidget* parent) : QTableView(parent) {
        setShowGrid(false);
        GridStyle::install(*this);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        drawCellLines(*this, event->rect());
    }
};

}  // namespace

// The dates found so far, one row each, as the list shows them, and the scan that finds them.
class TextScanWindow::Found : public QAbstractTableModel {
public:
    enum Column { placeColumn, dateColumn, conversionColumn, markColumn, columnCount_ };

    struct Row {
        int block;               // the line: its block in the text, 0-based
        int start, length;       // the date's place in that block, in UTF-16 units
        model::FoundDate date;   // as the scanner found it; for a line too long, its record alone
        QString input, conversion;
        bool tooLong = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Takes the text to scan from its first line.
    void start(const QString& text) {
        beginResetModel();
        rows_.clear();
        endResetModel();
        utf8_ = text.toStdString();
        splitter_ = rows::LineSplitter(utf8_);
        lines_.clear();
        lineCount_ = static_cast<int>(linesIn(utf8_));
        blockRows_.assign(static_cast<std::size_t>(lineCount_), {0, 0});
        state_ = model::ScanState();
        done_ = false;
    }

    // Scans lines until the slice's time is up. Returns: the blocks of the lines scanned.
    std::pair<int, int> scanSlice() {
        QElapsedTimer clock;
        clock.start();
        const int first = linesScanned(), firstRow = static_cast<int>(rows_.size());
        std::vector<Row> made;
        for (rows::Line line; clock.elapsed() < sliceMilliseconds && splitter_.next(line);) scanLine(line, made);
        if (!made.empty()) {
            beginInsertRows({}, firstRow, firstRow + static_cast<int>(made.size()) - 1);
            for (Row& row : made) rows_.push_back(std::move(row));
            endInsertRows();
        }
        done_ = splitter_.rest().empty();
        return {first, linesScanned()};
    }

    // The whole text scanned: after one slice at least, an empty text too.
    bool done() const { return done_; }
    int linesScanned() const { return static_cast<int>(lines_.size()); }
    int lineCount() const { return lineCount_; }
    int errors() const {
        return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.tooLong || r.date.isError(); }));
    }
    const Row& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    // The rows of a block: the first, and how many.
    std::pair<int, int> rowsOf(int block) const {
        return block >= 0 && block < static_cast<int>(blockRows_.size()) ? blockRows_[static_cast<std::size_t>(block)] : std::pair{0, 0};
    }
    // The row whose date stands at `at` in a block, or -1.
    int rowAt(int block, int at) const {
        const auto [first, count] = rowsOf(block);
        for (int i = first; i < first + count; ++i)
            if (at >= row(i).start && at <= row(i).start + row(i).length && row(i).length > 0) return i;
        return -1;
    }

    std::string annotated() const {
        std::string text;
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            const auto [first, count] = blockRows_[line];
            std::vector<model::FoundDate> dates;
            for (int i = first; i < first + count; ++i)
                if (!row(i).tooLong) dates.push_back(row(i).date);
            model::appendAnnotated(text, lines_[line].text, dates, model::Reckoning::gregorian);
            text += lines_[line].end;
        }
        return text;
    }

    std::string csv(bool byteOrderMark) const {
        std::string text(byteOrderMark ? rows::byteOrderMark : std::string_view());
        rows::appendScanHeader(text, rows::Format::csv);
        model::DateRecord record;
        for (const Row& r : rows_) {
            const std::string_view line = lines_[static_cast<std::size_t>(r.block)].text;
            if (r.tooLong) rows::tooLongRecord(line, record);
            else model::recordOfFound(line, r.date, record);
            rows::appendScanRecord(text, rows::Format::csv, static_cast<std::uint64_t>(r.block) + 1, r.date.column, record);
        }
        return text;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columnCount_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Row& r = row(index.row());
        const bool error = r.tooLong || r.date.isError();
        if (role == Qt::ForegroundRole && error) return QColor(0xB0, 0x00, 0x20);
        if (role == Qt::ToolTipRole) {
            switch (index.column()) {
                case placeColumn: return QStringLiteral("%1行目の%2字目").arg(r.block + 1).arg(r.date.column);
                case dateColumn: return wrappedTip(r.input);
                case conversionColumn: return wrappedTip(r.conversion);
                default: return {};
            }
        }
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
            // As --scan's line and column: two dates on one line are told apart.
            case placeColumn: return QStringLiteral("%1:%2").arg(r.block + 1).arg(r.date.column);
            case dateColumn: return r.input;
            case conversionColumn: return r.conversion;
            case markColumn: return error ? QStringLiteral("誤り") : QString();
            default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::ToolTipRole && section == placeColumn) return QStringLiteral("行:字（何行目の何字目か）");
        if (role != Qt::DisplayRole) return {};
        switch (section) {
            case placeColumn: return QStringLiteral("位置");
            case dateColumn: return QStringLiteral("日付");
            case conversionColumn: return QStringLiteral("換算");
            case markColumn: return QString();
            default: return {};
        }
    }

private:
    void scanLine(const rows::Line& line, std::vector<Row>& made) {
        const int block = static_cast<int>(line.number - 1);
        lines_.push_back(line);
        const int first = static_cast<int>(rows_.size() + made.size());
        // A line too long is what the converter makes of it: one error, no date looked for.
        if (rows::isTooLong(line.text)) {
            model::DateRecord record;
            rows::tooLongRecord(line.text, record);
            Row row{block, 0, 0, {}, qs(record.input), qs(record.note), true};
            row.date.column = 1;
            made.push_back(std::move(row));
        } else {
            found_.clear();
            scanner_.scan(line.text, line.number, state_, found_);
            for (model::FoundDate& date : found_) {
                const QString input = qs(line.text.substr(date.offset, date.length));
                const int start = utf16Length(line.text.substr(0, date.offset));
                QString conversion = qs(rows::conversionOfFound(date));
                made.push_back({block, start, static_cast<int>(input.size()), std::move(date), input, std::move(conversion)});
            }
        }
        blockRows_[static_cast<std::size_t>(block)] = {first, static_cast<int>(rows_.size() + made.size()) - first};
    }

    std::string utf8_;                             // the text scanned
    rows::LineSplitter splitter_{{}};              // its lines not yet scanned
    std::vector<rows::Line> lines_;                // its lines scanned, each in utf8_
    int lineCount_ = 0;
    bool done_ = true;
    std::vector<std::pair<int, int>> blockRows_;   // per line: its first row and how many
    std::vector<Row> rows_;
    model::ScanState state_;
    model::LineScanner scanner_;
    std::vector<model::FoundDate> found_;
};

// The marks of the dates found, in the text: each its background, the errors another.
class TextScanWindow::Marks : public QSyntaxHighlighter {
public:
    Marks(QTextDocument* document, const Found& found) : QSyntaxHighlighter(document), found_(found) {
        date_.setBackground(QColor(0xFF, 0xEB, 0x99));
        error_.setBackground(QColor(0xFF, 0xC4, 0xC4));
        error_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        error_.setUnderlineColor(QColor(0xB0, 0x00, 0x20));
    }

protected:
    void highlightBlock(const QString&) override {
        const auto [first, count] = found_.rowsOf(currentBlock().blockNumber());
        for (int i = first; i < first + count; ++i) {
            const Found::Row& row = found_.row(i);
            setFormat(row.start, row.length, row.date.isError() ? error_ : date_);
        }
    }

private:
    const Found& found_;
    QTextCharFormat date_, error_;
};

TextScanWindow::TextScanWindow(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), found_(std::make_unique<Found>()) {
    setObjectName(QStringLiteral("textScan"));
    setWindowTitle(QStringLiteral("文章から日付を探す"));
    createParts();
    createKeys();
    placeOnScreen();
}

TextScanWindow::~TextScanWindow() = default;

void TextScanWindow::createParts() {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("scanText"));
    text_->setPlaceholderText(QStringLiteral("日付を探す文章をここに貼り付けるか、ファイルを開いてください"));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    marks_ = new Marks(text_->document(), *found_);
    list_ = new FoundList(this);
    list_->setObjectName(QStringLiteral("scanList"));
    list_->setModel(found_.get());
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setTabKeyNavigation(false);  // Tab goes on to the buttons; the arrows move in the list
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    // One line a row, what does not fit elided: the whole conversion is its cell's tooltip.
    list_->setWordWrap(false);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    QHeaderView* columns = list_->horizontalHeader();
    columns->setStretchLastSection(false);
    // Widths for what the columns hold, set once: sized to their contents, they would change as
    // the rows come in, or miss the rows that came in unseen.
    const auto widthOf = [this](const QString& text) { return list_->fontMetrics().horizontalAdvance(text) + 12; };
    columns->resizeSection(Found::placeColumn, widthOf(QStringLiteral("99999:999")));
    columns->resizeSection(Found::dateColumn, widthOf(QStringLiteral("天正十年六月二日（1582年6月")));
    columns->resizeSection(Found::markColumn, widthOf(QStringLiteral("誤り")));
    columns->setSectionResizeMode(Found::conversionColumn, QHeaderView::Stretch);
    splitter_ = new QSplitter(this);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(text_);
    splitter_->addWidget(list_);
    // The list the wider: its conversions are long.
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 3);

    const auto button = [this](const char* name, const QString& caption) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    openButton_ = button("openText", QStringLiteral("ファイルを開く…"));
    copyButton_ = button("copyAnnotated", QStringLiteral("注記付きの文章をコピー"));
    saveButton_ = button("saveScanCsv", QStringLiteral("一覧を CSV で保存…"));
    copyButton_->setToolTip(QStringLiteral("各日付の後に〔〕で他方の暦の日付を入れた文章（nurukata-convert --annotate と同じ）"));
    saveButton_->setToolTip(QStringLiteral("一覧を nurukata-convert --scan --format csv と同じ列で保存"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("scanProgress"));
    progress_->setVisible(false);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("scanSummary"));
    summary_->setMinimumWidth(0);
    summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a narrow window cuts it, not the buttons
    buttonRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonRow_->addWidget(openButton_);
    buttonRow_->addWidget(copyButton_);
    buttonRow_->addWidget(saveButton_);
    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(summary_, 1);
    summaryRow->addWidget(progress_);
    bottomRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    bottomRow_->addLayout(buttonRow_);
    bottomRow_->addLayout(summaryRow, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_, 1);
    layout->addLayout(bottomRow_);
    // The parts are arranged for the size the window has (arrangeParts): the window may be made
    // as small as their tightest arrangement, not only as their widest.
    buttonRow_->setDirection(QBoxLayout::TopToBottom);
    bottomRow_->setDirection(QBoxLayout::TopToBottom);
    splitter_->setOrientation(Qt::Vertical);
    setMinimumSize(layout->minimumSize());
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    edited_ = new QTimer(this);
    edited_->setSingleShot(true);
    edited_->setInterval(editPauseMilliseconds);
    connect(edited_, &QTimer::timeout, this, &TextScanWindow::restart);
    connect(text_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!marking_) edited_->start();
    });
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &TextScanWindow::selectRowAtCursor);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TextScanWindow::showRowInText);
    connect(list_, &QTableView::activated, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    connect(openButton_, &QPushButton::clicked, this, &TextScanWindow::openFileChosen);
    connect(copyButton_, &QPushButton::clicked, this, &TextScanWindow::copyAnnotated);
    connect(saveButton_, &QPushButton::clicked, this, &TextScanWindow::saveCsvChosen);
    showProgress();
}

void TextScanWindow::createKeys() {
    text_->setTabChangesFocus(true);
    setTabOrder(text_, list_);
    setTabOrder(list_, openButton_);
    setTabOrder(openButton_, copyButton_);
    setTabOrder(copyButton_, saveButton_);
    auto* closeKey = new QAction(this);
    closeKey->setObjectName(QStringLiteral("closeTextScan"));
    closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    closeKey->setShortcutContext(Qt::WindowShortcut);
    addAction(closeKey);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
}

void TextScanWindow::placeOnScreen() {
    const QWidget* over = parentWidget();
    const QScreen* screen = over != nullptr ? over->screen() : this->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The frame the window system puts round a window, as round the main one, is within the area too.
    const QMargins frame = over != nullptr && over->isVisible()
                               ? QMargins(over->geometry().left() - over->frameGeometry().left(), over->geometry().top() - over->frameGeometry().top(),
                                          over->frameGeometry().right() - over->geometry().right(),
                                          over->frameGeometry().bottom() - over->geometry().bottom())
                               : QMargins();
    const QRect room = area - frame;
    // Qt keeps a restored place on a screen that has it, and within its area.
    if (!restoreGeometry(settings_.value(placeKey).toByteArray())) {
        QRect place(QPoint(), wantedSize.boundedTo(room.size()).expandedTo(minimumSize()));
        place.moveCenter(over != nullptr ? over->geometry().center() : room.center());
        setGeometry(place);
    }
    QRect place(geometry().topLeft(), size().boundedTo(room.size()).expandedTo(minimumSize()));
    place.moveLeft(qBound(room.left(), place.left(), qMax(room.left(), room.right() - place.width() + 1)));
    place.moveTop(qBound(room.top(), place.top(), qMax(room.top(), room.bottom() - place.height() + 1)));
    setGeometry(place);
    arrangeParts();
}

void TextScanWindow::arrangeParts() {
    const int width = contentsRect().width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    int buttons = buttonRow_->spacing() * 2;
    for (const QPushButton* button : {openButton_, copyButton_, saveButton_}) buttons += button->sizeHint().width();
    // Room beside the buttons for the summary of a long list.
    const int summary = summary_->fontMetrics().horizontalAdvance(QStringLiteral("9999 件の日付（うち誤り 999 件）"));
    buttonRow_->setDirection(width >= buttons ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    bottomRow_->setDirection(width >= buttons + bottomRow_->spacing() + summary ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side the list needs room for its conversions; else each takes the whole width.
    constexpr int sideBySide = 720;
    splitter_->setOrientation(width >= qMax(height(), sideBySide) ? Qt::Horizontal : Qt::Vertical);
}

void TextScanWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeParts();
}

void TextScanWindow::closeEvent(QCloseEvent* event) {
    keepPlace();
    QWidget::closeEvent(event);
}

void TextScanWindow::keepPlace() { settings_.setValue(placeKey, saveGeometry()); }

void TextScanWindow::bringUp() {
    // Minimized, it is shown as it stood before, maximized or not.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TextScanWindow::setText(const QString& text) {
    text_->setPlainText(text);
    restart();
}

std::optional<QString> TextScanWindow::openFile(const QString& path) {
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("「%1」を開けません（%2）。").arg(name, file.errorString());
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) return QStringLiteral("「%1」は UTF-8 の文章ではありません。UTF-8 で保存してから開いてください。").arg(name);
    setText(text);
    return std::nullopt;
}

bool TextScanWindow::isScanning() const { return !found_->done(); }

std::string TextScanWindow::annotatedText() const { return found_->annotated(); }

std::string TextScanWindow::csv(bool byteOrderMark) const { return found_->csv(byteOrderMark); }

// From the first line again, the marks of the text before taken off.
void TextScanWindow::restart() {
    edited_->stop();
    found_->start(text_->toPlainText());
    marking_ = true;
    marks_->rehighlight();
    marking_ = false;
    showProgress();
    QTimer::singleShot(0, this, &TextScanWindow::scanSlice);
}

void TextScanWindow::scanSlice() {
    if (found_->done()) return;
    const auto [first, end] = found_->scanSlice();
    marking_ = true;
    for (int block = first; block < end; ++block)
        if (found_->rowsOf(block).second > 0) marks_->rehighlightBlock(text_->document()->findBlockByNumber(block));
    marking_ = false;
    showProgress();
    if (found_->done()) {
        emit scanned();
    } else {
        QTimer::singleShot(0, this, &TextScanWindow::scanSlice);
    }
}

void TextScanWindow::showProgress() {
    const bool scanning = isScanning();
    progress_->setVisible(scanning);
    progress_->setRange(0, found_->lineCount());
    progress_->setValue(found_->linesScanned());
    copyButton_->setEnabled(!scanning);
    saveButton_->setEnabled(!scanning && found_->rowCount() > 0);
    if (scanning) {
        summary_->setText(QStringLiteral("探しています… %1 / %2 行").arg(found_->linesScanned()).arg(found_->lineCount()));
    } else if (found_->rowCount() == 0) {
        summary_->setText(text_->document()->isEmpty() ? QString() : QStringLiteral("日付は見つかりません"));
    } else {
        const int errors = found_->errors();
        summary_->setText(errors == 0 ? QStringLiteral("%1 件の日付").arg(found_->rowCount())
                                      : QStringLiteral("%1 件の日付（うち誤り %2 件）").arg(found_->rowCount()).arg(errors));
    }
}

// A click on a mark selects its row.
void TextScanWindow::selectRowAtCursor() {
    if (following_) return;
    const QTextCursor cursor = text_->textCursor();
    const int row = found_->rowAt(cursor.blockNumber(), cursor.positionInBlock());
    if (row < 0) return;
    following_ = true;
    list_->selectRow(row);
    list_->scrollTo(found_->index(row, 0));
    following_ = false;
}

// A row chosen shows its date in the text, selected.
void TextScanWindow::showRowInText() {
    if (following_) return;
    const QModelIndex current = list_->selectionModel()->currentIndex();
    if (!current.isValid()) return;
    const Found::Row& row = found_->row(current.row());
    QTextCursor cursor(text_->document()->findBlockByNumber(row.block));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, row.start);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, row.length);
    following_ = true;
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
    following_ = false;
}

// A double-click or Enter: the day's page, as the search field opens it; an error that names no
// day opens nothing.
void TextScanWindow::chooseRow(int row) {
    const Found::Row& chosen = found_->row(row);
    if (chosen.tooLong || std::holds_alternative<model::Message>(chosen.date.read)) return;
    emit dateChosen(qs(chosen.date.readText));
}

void TextScanWindow::openFileChosen() {
    if (folder_.isEmpty()) folder_ = documentsFolder();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("文章を開く"), folder_,
                                                      QStringLiteral("テキスト (*.txt *.text *.md *.csv *.tsv);;すべてのファイル (*)"));
    if (path.isEmpty()) return;  // cancelled
    folder_ = QFileInfo(path).absolutePath();
    if (const auto why = openFile(path)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("文章を開けませんでした。"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("openError"));
        box.setInformativeText(*why);
        box.exec();
    }
}

void TextScanWindow::copyAnnotated() { QGuiApplication::clipboard()->setText(qs(annotatedText())); }

void TextScanWindow::saveCsvChosen() {
    if (folder_.isEmpty()) folder_ = documentsFolder();
    const auto target = askCsvTarget(*this, QStringLiteral("一覧を CSV で保存"), QDir(folder_).filePath(QStringLiteral("dates.csv")), settings_);
    if (!target) return;  // cancelled
    const QString& path = target->path;
    if (const auto why = saveWholeFile(csv(target->byteOrderMark), path)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("一覧の CSV を保存できませんでした。"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("saveError"));
        box.setInformativeText(QStringLiteral("「%1」に書き込めません（%2）。書き込める場所か別の名前を選んで、もう一度保存してください。")
                                   .arg(QDir::toNativeSeparators(path), *why));
        box.exec();
        return;
    }
    folder_ = QFileInfo(path).absolutePath();
}

}  // namespace nurukata::ui
