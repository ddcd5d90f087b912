#include "textscan.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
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
#include <QMimeData>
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
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

#include "model/annotate.h"
#include "model/scan.h"

#include "encoding.h"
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

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";  // U+FEFF, a byte-order mark read

// The characters of UTF-8 text, as the decoder gives it: the mark of a sequence it could not read
// counts as one, as the U+FFFD it is shown as.
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Where character `index` of a line begins.
std::size_t byteOfCharacter(std::string_view utf8, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t begun = 0; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
        if (begun++ == index) break;
    }
    return at;
}

// A text's lines, each with its line end, as a text document breaks them into blocks: at LF, CR
// and CRLF; after a last line end, an empty line.
std::vector<std::string_view> linesWithEnds(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n' && text[at] != '\r') continue;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        lines.push_back(text.substr(begin, at + 1 - begin));
        begin = at + 1;
    }
    lines.push_back(text.substr(begin));
    return lines;
}

// Decoded text as the window shows it: the mark of a sequence that could not be read as U+FFFD,
// and a U+FEFF at its start kept, so that its characters are those decoded, one for one.
QString shown(std::string_view utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// The byte-order mark written at the start of a text in an encoding that has one.
std::string_view byteOrderMarkOf(files::Encoding encoding) {
    switch (encoding) {
        case files::Encoding::utf8: return utf8Mark;
        case files::Encoding::utf16le: return "\xFF\xFE";
        case files::Encoding::utf16be: return "\xFE\xFF";
        default: return {};
    }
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

// The file the text was read from, as it was read.
struct TextScanWindow::Opened {
    QString path;
    QByteArray bytes;
    files::Encoding encoding;
    bool byteOrderMark;
    std::uint64_t undecodable;
    std::string decoded;    // what was read, with files::undecodable where a sequence could not be
    bool unchanged = true;  // the text is still as read
};

// The text, on which a file dropped (or pasted from a file manager) is opened as the open button
// opens one, not its name put in as text.
class TextScanWindow::TextArea : public QPlainTextEdit {
public:
    TextArea(QWidget* parent, std::function<void(const QString&)> open) : QPlainTextEdit(parent), open_(std::move(open)) {}

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return localFile(source).has_value() || QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (const auto file = localFile(source)) {
            // Once the drop is over: a message about the file is not shown in the middle of it.
            QTimer::singleShot(0, this, [this, path = *file] { open_(path); });
            return;
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    static std::optional<QString> localFile(const QMimeData* source) {
        if (source == nullptr || !source->hasUrls()) return std::nullopt;
        for (const QUrl& url : source->urls())
            if (url.isLocalFile()) return url.toLocalFile();
        return std::nullopt;
    }
    std::function<void(const QString&)> open_;
};

// The dates found so far, one row each, as the list shows them, and the scan that finds them.
class TextScanWindow::Found : public QAbstractTableModel {
public:
    enum Column { placeColumn, dateColumn, conversionColumn, markColumn, columnCount_ };

    // The positions are those of the text last given to start(); after an edit they hold again
    // only once the text is rescanned.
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

    // The lines of the file the text was read from, with their line ends, each date's annotation
    // after it between the marks of an insertion (files/encoding.h). Their characters are those of
    // the lines scanned, one for one.
    std::string marked(const std::vector<std::string_view>& lines) const {
        std::string text;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const std::string_view source = lines[line];
            // A text that ends with a line end has a last block after it, which holds no line.
            const auto [first, count] = line < lines_.size() ? blockRows_[line] : std::pair{0, 0};
            std::size_t copied = 0;
            for (int i = first; i < first + count; ++i) {
                if (row(i).tooLong) continue;
                const std::string annotation = model::annotationOf(row(i).date, model::Reckoning::gregorian);
                if (annotation.empty()) continue;
                const model::FoundDate& date = row(i).date;
                const std::size_t end = byteOfCharacter(source, characters(lines_[line].text.substr(0, date.offset + date.length)));
                text.append(source.substr(copied, end - copied));
                text += files::insertionBegins;
                text += annotation;
                text += files::insertionEnds;
                copied = end;
            }
            text.append(source.substr(copied));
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
    // A table has no children, so any valid parent has no rows and no columns.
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
    // Keeps a reference to the model, which therefore has to exist before the highlighter and is
    // never replaced, just refilled.
    Marks(QTextDocument* document, const Found& found) : QSyntaxHighlighter(document), found_(found) {
        date_.setBackground(QColor(0xFF, 0xEB, 0x99));
        error_.setBackground(QColor(0xFF, 0xC4, 0xC4));
        error_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        error_.setUnderlineColor(QColor(0xB0, 0x00, 0x20));
    }

protected:
    void highlightBlock(const QString&) override {
        // Does not look for dates itself: it paints what the model holds for this block number. A
        // block not yet scanned has count 0 and stays plain.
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

// Defined here, where Found is a complete type; the owning pointer could not delete it in a place
// that sees just its declaration.
TextScanWindow::~TextScanWindow() = default;

void TextScanWindow::createParts() {
    text_ = new TextArea(this, [this](const QString& path) { openAndTell(path); });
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
    saveAnnotatedButton_ = button("saveAnnotated", QStringLiteral("注記付きの文章を保存…"));
    saveButton_ = button("saveScanCsv", QStringLiteral("一覧を CSV で保存…"));
    copyButton_->setToolTip(QStringLiteral("各日付の後に〔〕で他方の暦の日付を入れた文章（nurukata-convert --annotate と同じ）"));
    saveAnnotatedButton_->setToolTip(QStringLiteral("注記付きの文章を、開いたファイルと同じ文字コードで保存"));
    saveButton_->setToolTip(QStringLiteral("一覧を nurukata-convert --scan --format csv と同じ列で保存"));
    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("textEncoding"));
    encoding_->addItem(QStringLiteral("自動判別"), -1);
    for (std::size_t i = 0; i < files::allEncodings.size(); ++i) encoding_->addItem(qs(files::nameOf(files::allEncodings[i])), static_cast<int>(i));
    encoding_->setToolTip(QStringLiteral("ファイルを読む文字コード。変えると、開いているファイルをその文字コードで読み直します"));
    auto* encodingCaption = new QLabel(QStringLiteral("文字コード"), this);
    encodingCaption->setBuddy(encoding_);
    encodingRead_ = new QLabel(this);
    encodingRead_->setObjectName(QStringLiteral("encodingRead"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("scanProgress"));
    progress_->setVisible(false);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("scanSummary"));
    summary_->setMinimumWidth(0);
    summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a narrow window cuts it, not the buttons
    // The file's buttons and the actions' buttons, each a row, side by side or one under the other.
    fileRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    fileRow_->addWidget(openButton_);
    auto* encodingRow = new QHBoxLayout;  // stays a row when the buttons stand one under another
    encodingRow->addWidget(encodingCaption);
    encodingRow->addWidget(encoding_);
    fileRow_->addLayout(encodingRow);
    actionRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    actionRow_->addWidget(copyButton_);
    actionRow_->addWidget(saveAnnotatedButton_);
    actionRow_->addWidget(saveButton_);
    buttonRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonRow_->addLayout(fileRow_);
    buttonRow_->addSpacing(12);
    buttonRow_->addLayout(actionRow_);
    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(summary_, 1);
    summaryRow->addWidget(progress_);
    bottomRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    bottomRow_->addLayout(buttonRow_);
    bottomRow_->addLayout(summaryRow, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_, 1);
    layout->addLayout(bottomRow_);
    // Under the buttons, as long as it needs to be, and only for a file read.
    layout->addWidget(encodingRead_);
    encodingRead_->setVisible(false);
    // The parts are arranged for the size the window has (arrangeParts): the window may be made
    // as small as their tightest arrangement, not only as their widest.
    for (QBoxLayout* row : {fileRow_, actionRow_, buttonRow_, bottomRow_}) row->setDirection(QBoxLayout::TopToBottom);
    splitter_->setOrientation(Qt::Vertical);
    setMinimumSize(layout->minimumSize());
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    edited_ = new QTimer(this);
    edited_->setSingleShot(true);
    edited_->setInterval(editPauseMilliseconds);
    connect(edited_, &QTimer::timeout, this, &TextScanWindow::restart);
    connect(text_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (marking_) return;
        edited_->start();
        if (opened_) opened_->unchanged = false;
    });
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &TextScanWindow::selectRowAtCursor);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TextScanWindow::showRowInText);
    connect(list_, &QTableView::activated, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    connect(openButton_, &QPushButton::clicked, this, &TextScanWindow::openFileChosen);
    connect(copyButton_, &QPushButton::clicked, this, &TextScanWindow::copyAnnotated);
    connect(saveButton_, &QPushButton::clicked, this, &TextScanWindow::saveCsvChosen);
    connect(saveAnnotatedButton_, &QPushButton::clicked, this, &TextScanWindow::saveAnnotatedChosen);
    connect(encoding_, &QComboBox::activated, this, &TextScanWindow::encodingChosen);
    showProgress();
}

void TextScanWindow::createKeys() {
    text_->setTabChangesFocus(true);
    setTabOrder(text_, list_);
    setTabOrder(list_, openButton_);
    setTabOrder(openButton_, encoding_);
    setTabOrder(encoding_, copyButton_);
    setTabOrder(copyButton_, saveAnnotatedButton_);
    setTabOrder(saveAnnotatedButton_, saveButton_);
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

namespace {

// The width the items of a box take side by side, whichever way they stand now.
int rowWidth(const QBoxLayout& row) {
    int width = row.spacing() * qMax(0, row.count() - 1);
    for (int i = 0; i < row.count(); ++i) {
        QLayoutItem* item = row.itemAt(i);
        const QSize size = item->sizeHint();
        if (const auto* inner = qobject_cast<const QBoxLayout*>(item->layout())) width += rowWidth(*inner);
        else width += item->spacerItem() != nullptr ? qMax(size.width(), size.height()) : size.width();
    }
    return width;
}

}  // namespace

void TextScanWindow::arrangeParts() {
    const int width = contentsRect().width() - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    // Room beside the buttons for the summary of a long list.
    const int summary = summary_->fontMetrics().horizontalAdvance(QStringLiteral("9999 件の日付（うち誤り 999 件）"));
    const int files = rowWidth(*fileRow_), actions = rowWidth(*actionRow_);
    const int buttons = files + 12 + 2 * buttonRow_->spacing() + actions;
    fileRow_->setDirection(width >= files ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    actionRow_->setDirection(width >= actions ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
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
    opened_.reset();
    showEncodingRead();
    restart();
}

std::optional<QString> TextScanWindow::openFile(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A FIFO would block the window until something wrote to it; a device or a folder holds no text.
    if (info.exists() && !info.isFile()) return QStringLiteral("「%1」はふつうのファイルではありません。").arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("「%1」を開けません（%2）。").arg(name, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return QStringLiteral("「%1」を読めません（%2）。").arg(name, file.errorString());
    return read(path, std::move(bytes), encoding_->currentData().toInt());
}

std::optional<QString> TextScanWindow::read(const QString& path, QByteArray bytes, std::optional<int> chosen) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto detected = chosen && *chosen >= 0 ? std::optional(files::Detected{files::allEncodings[static_cast<std::size_t>(*chosen)], false})
                                                 : files::detectEncoding(view, true);
    if (!detected)
        return QStringLiteral("「%1」の文字コードを判別できません。「文字コード」で Shift_JIS、EUC-JP などを選んで、もう一度開いてください。")
            .arg(QFileInfo(path).fileName());
    files::Decoded decoded = files::decodeAll(view, detected->encoding);
    const bool byteOrderMark = decoded.text.starts_with(utf8Mark);
    const QString text = shown(std::string_view(decoded.text).substr(byteOrderMark ? utf8Mark.size() : 0));
    auto opened = std::make_unique<Opened>(Opened{path, std::move(bytes), detected->encoding, byteOrderMark, decoded.undecodable, std::move(decoded.text)});
    setText(text);
    opened_ = std::move(opened);
    showEncodingRead();
    return std::nullopt;
}

void TextScanWindow::showEncodingRead() {
    encodingRead_->setVisible(opened_ != nullptr);
    if (!opened_) {
        encodingRead_->clear();
        return;
    }
    QString read = qs(files::nameOf(opened_->encoding)) + (opened_->byteOrderMark ? QStringLiteral("（BOM 付き）で") : QStringLiteral(" で")) +
                   QStringLiteral("読み込みました");
    if (opened_->undecodable > 0)
        read += QStringLiteral("。読めないバイト列 %1 か所は文章の中で U+FFFD（�）で示しています").arg(opened_->undecodable);
    encodingRead_->setText(read);
}

// Another encoding chosen reads the file opened again in it, from the bytes read before; an edit
// made since is lost only when the user says so.
void TextScanWindow::encodingChosen() {
    if (!opened_) return;
    if (!opened_->unchanged) {
        QMessageBox box(QMessageBox::Question, windowTitle(), QStringLiteral("「%1」を読み直しますか？").arg(QFileInfo(opened_->path).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("readAgain"));
        box.setInformativeText(QStringLiteral("文章に加えた変更は失われます。"));
        if (box.exec() != QMessageBox::Yes) return;
    }
    const QString path = opened_->path;
    if (const auto why = read(path, opened_->bytes, encoding_->currentData().toInt())) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("文章を読み直せませんでした。"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("openError"));
        box.setInformativeText(*why);
        box.exec();
    }
}

// While this is true, annotatedText() and csv() cover just the lines scanned so far.
bool TextScanWindow::isScanning() const { return !found_->done(); }

std::string TextScanWindow::annotatedText() const { return found_->annotated(); }

std::string TextScanWindow::csv(bool byteOrderMark) const { return found_->csv(byteOrderMark); }

std::string TextScanWindow::annotatedFile() const {
    if (!opened_) return annotatedText();
    if (opened_->unchanged) {
        // The file's own bytes, each annotation inserted where its date ends: the lines of the text
        // are those read, which the document's blocks are checked to be.
        std::string_view decoded = opened_->decoded;
        std::string marked;
        if (opened_->byteOrderMark) {
            marked += utf8Mark;
            decoded.remove_prefix(utf8Mark.size());
        }
        const std::vector<std::string_view> lines = linesWithEnds(decoded);
        const QTextDocument& document = *text_->document();
        bool same = static_cast<int>(lines.size()) == document.blockCount();
        QTextBlock block = document.firstBlock();
        for (std::size_t i = 0; same && i < lines.size(); ++i, block = block.next()) {
            const std::string_view line = withoutLineEnd(lines[i]);
            same = shown(line) == block.text();
        }
        if (same) {
            marked += found_->marked(lines);
            files::InsertionWriter writer(opened_->encoding);
            writer.addSource(std::string_view(opened_->bytes.constData(), static_cast<std::size_t>(opened_->bytes.size())));
            std::string out;
            if (writer.write(marked, out)) {
                writer.finish(out);
                return out;
            }
        }
    }
    // An edited text is written in the file's encoding, with its byte-order mark and line ends.
    std::string text = annotatedText();
    if (opened_->decoded.find("\r\n") != std::string::npos) {
        std::string crlf;
        for (const char c : text) (c == '\n' ? crlf += "\r\n" : crlf += c);
        text = std::move(crlf);
    }
    return std::string(opened_->byteOrderMark ? byteOrderMarkOf(opened_->encoding) : std::string_view()) + files::encode(text, opened_->encoding);
}

// From the first line again, the marks of the text before taken off.
void TextScanWindow::restart() {
    // A pending edit is covered by the text taken now; left running, the timer would scan the same
    // text a second time.
    edited_->stop();
    found_->start(text_->toPlainText());
    marking_ = true;
    // Must come after start(), which has emptied the rows: the highlighter now finds none and
    // clears every block.
    marks_->rehighlight();
    marking_ = false;
    showProgress();
    // The first slice waits for the event loop, so the caller returns and the window can paint
    // first. With `this` as context the call is dropped if the window is gone by then.
    QTimer::singleShot(0, this, &TextScanWindow::scanSlice);
}

void TextScanWindow::scanSlice() {
    // A restart in the middle of a scan leaves the earlier slice queued beside the new one. Both
    // carry on from the same next line, and the one that comes after the end stops here, so
    // scanned() is emitted once for the text.
    if (found_->done()) return;
    const auto [first, end] = found_->scanSlice();
    // Blocks without rows are passed over: restart() has already cleared them, and repainting each
    // would cost time for nothing.
    marking_ = true;
    for (int block = first; block < end; ++block)
        if (found_->rowsOf(block).second > 0) marks_->rehighlightBlock(text_->document()->findBlockByNumber(block));
    marking_ = false;
    showProgress();
    if (found_->done()) {
        emit scanned();
    } else {
        // Queued rather than looped, so that input and painting get their turn between two slices.
        QTimer::singleShot(0, this, &TextScanWindow::scanSlice);
    }
}

void TextScanWindow::showProgress() {
    const bool scanning = isScanning();
    progress_->setVisible(scanning);
    progress_->setRange(0, found_->lineCount());
    progress_->setValue(found_->linesScanned());
    copyButton_->setEnabled(!scanning);
    saveAnnotatedButton_->setEnabled(!scanning);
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
    // Selecting a row makes the list report a new current row, and showRowInText() would then move
    // the user's cursor and select the date under it. The flag, tested in both methods, breaks
    // that circle in either direction.
    if (following_) return;
    const QTextCursor cursor = text_->textCursor();
    const int row = found_->rowAt(cursor.blockNumber(), cursor.positionInBlock());
    // Outside a date the list keeps the row it had.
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
    // There may be no current row, and the model must not be asked for row -1.
    if (!current.isValid()) return;
    const Found::Row& row = found_->row(current.row());
    QTextCursor cursor(text_->document()->findBlockByNumber(row.block));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, row.start);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, row.length);
    // Setting the cursor calls selectRowAtCursor(), which would look up a row again; where two
    // dates touch it could pick the neighbour of the one chosen.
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
    openAndTell(path);
}

void TextScanWindow::openAndTell(const QString& path) {
    folder_ = QFileInfo(path).absolutePath();
    if (const auto why = openFile(path)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("文章を開けませんでした。"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("openError"));
        box.setInformativeText(*why);
        box.exec();
    }
}

void TextScanWindow::copyAnnotated() { QGuiApplication::clipboard()->setText(qs(annotatedText())); }

// With the byte-order mark for Excel, as the user last chose it for any CSV.
void TextScanWindow::saveCsvChosen() {
    if (folder_.isEmpty()) folder_ = documentsFolder();
    const auto target = askCsvTarget(*this, QStringLiteral("一覧を CSV で保存"), QDir(folder_).filePath(QStringLiteral("dates.csv")), settings_);
    if (!target) return;  // cancelled
    saveTo(target->path, csv(target->byteOrderMark), QStringLiteral("一覧の CSV を保存できませんでした。"));
}

// Offered beside the file opened, under its name: 日記.txt as 日記-注記付き.txt.
void TextScanWindow::saveAnnotatedChosen() {
    const QFileInfo opened(opened_ ? opened_->path : QString());
    const QString offered = opened_ ? opened.completeBaseName() + QStringLiteral("-注記付き.") + (opened.suffix().isEmpty() ? QStringLiteral("txt") : opened.suffix())
                                    : QStringLiteral("注記付き.txt");
    saveChosen(QStringLiteral("注記付きの文章を保存"), offered, QStringLiteral("テキスト (*.txt);;すべてのファイル (*)"), annotatedFile(),
               QStringLiteral("注記付きの文章を保存できませんでした。"));
}

void TextScanWindow::saveChosen(const QString& title, const QString& offered, const QString& filter, const std::string& bytes, const QString& failed) {
    if (folder_.isEmpty()) folder_ = documentsFolder();
    const QString path = QFileDialog::getSaveFileName(this, title, QDir(folder_).filePath(offered), filter);
    if (path.isEmpty()) return;  // cancelled
    saveTo(path, bytes, failed);
}

void TextScanWindow::saveTo(const QString& path, const std::string& bytes, const QString& failed) {
    if (const auto why = saveWholeFile(bytes, path)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), failed, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("saveError"));
        box.setInformativeText(QStringLiteral("「%1」に書き込めません（%2）。書き込める場所か別の名前を選んで、もう一度保存してください。")
                                   .arg(QDir::toNativeSeparators(path), *why));
        box.exec();
        return;
    }
    folder_ = QFileInfo(path).absolutePath();
}

}  // namespace nurukata::ui
