#include "textscan.h"

#include <QAbstractTableModel>
#include <QClipboard>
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
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStringDecoder>
#include <QSyntaxHighlighter>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "model/annotate.h"
#include "model/scan.h"

#include "export.h"
#include "format.h"
#include "linerecord.h"
#include "lines.h"
#include "texts.h"

namespace nurukata::ui {

namespace {

// A slice of the scan: short enough that the window answers the user between two.
constexpr int sliceMilliseconds = 15;
// An edit is scanned once typing pauses this long.
constexpr int editPauseMilliseconds = 300;

// The length in UTF-16 units, as the text's blocks count, of UTF-8 text.
int utf16Length(std::string_view utf8) { return static_cast<int>(qs(utf8).size()); }

// The lines of a text, as the line splitter gives them.
std::uint64_t linesIn(std::string_view text) {
    const auto ends = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    return ends + (text.empty() || text.ends_with('\n') ? 0 : 1);
}

}  // namespace

// The dates found so far, one row each, as the list shows them, and the scan that finds them.
class TextScanWindow::Found : public QAbstractTableModel {
public:
    enum Column { lineColumn, dateColumn, conversionColumn, markColumn, columnCount_ };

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

    std::string csv() const {
        std::string text;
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
        if (role == Qt::ToolTipRole && index.column() == conversionColumn) return r.conversion;
        if (role == Qt::ToolTipRole && index.column() == dateColumn) return r.input;
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
            case lineColumn: return r.block + 1;
            case dateColumn: return r.input;
            case conversionColumn: return r.conversion;
            case markColumn: return error ? QStringLiteral("誤り") : QString();
            default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        switch (section) {
            case lineColumn: return QStringLiteral("行");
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

TextScanWindow::TextScanWindow(QWidget* parent) : QWidget(parent, Qt::Window), found_(std::make_unique<Found>()) {
    setObjectName(QStringLiteral("textScan"));
    setWindowTitle(QStringLiteral("文章から日付を探す"));
    createParts();
    resize(1180, 640);
}

TextScanWindow::~TextScanWindow() = default;

void TextScanWindow::createParts() {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("scanText"));
    text_->setPlaceholderText(QStringLiteral("日付を探す文章をここに貼り付けるか、ファイルを開いてください"));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    marks_ = new Marks(text_->document(), *found_);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("scanList"));
    list_->setModel(found_.get());
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    // One line a row, what does not fit elided: the whole conversion is its cell's tooltip.
    list_->setWordWrap(false);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    QHeaderView* columns = list_->horizontalHeader();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(Found::lineColumn, QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(Found::markColumn, QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(Found::conversionColumn, QHeaderView::Stretch);
    columns->resizeSection(Found::dateColumn, list_->fontMetrics().horizontalAdvance(QStringLiteral("天正十年六月二日（1582年6月")));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(text_);
    splitter->addWidget(list_);
    // The list the wider: its conversions are long.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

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
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton_);
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(summary_, 1);
    buttons->addWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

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

std::string TextScanWindow::csv() const { return found_->csv(); }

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
    emit dateChosen(qs(model::writtenInFull(chosen.input.toStdString(), chosen.date)));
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
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("一覧を CSV で保存"), QDir(folder_).filePath(QStringLiteral("dates.csv")),
                                                      QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;  // cancelled
    if (const auto why = saveWholeFile(csv(), path)) {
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
