#pragma once
// A year of the calendar saved as a file: every day, one row each, with the columns and the CSV
// that nurukata-convert --format csv writes for the same days.

#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>

class QWidget;

namespace nurukata::files {
struct WriteError;
}

namespace nurukata::ui {

class Settings;

// Writes the CSV of every day of a lunisolar year (698..1872) to `path`: the header line, then one
// row per day in order; first a byte-order mark when `byteOrderMark`, as nurukata-convert --bom
// writes it, for Excel. The file is replaced only when the whole of it was written.
// Returns: why it could not be written, as the system says it.
std::optional<QString> saveYearCsv(int year, const QString& path, bool byteOrderMark);

// Writes `text` to `path` as every file is written (files/wholefile.h): the file in its place only
// when the whole of it reached the disk, and otherwise the file there before as it was.
// Returns: why it could not be written (whyNotWritten).
std::optional<QString> saveWholeFile(std::string_view text, const QString& path);
// Why a file was not written, in words, the system's reason last: "ディスクへの書き出しに失敗
// しました: Input/output error".
QString whyNotWritten(const files::WriteError& error);
// A path as the file system names the file.
std::filesystem::path pathOf(const QString& path);
// Where documents go, or the home folder when that folder was never made: a file dialog opened
// on a folder that does not exist opens wherever the program was started.
QString documentsFolder();

// The name offered for a year's file: "nurukata-1582.csv".
QString yearCsvName(int year);

// Where to save a CSV file, and whether to begin it with a byte-order mark, for Excel: a file
// dialog titled `title` over `parent`, opened on `offered` (a name in a folder), with the check box
// "Excel 用に BOM を付ける", which shows the choice last made in any such dialog, of this run or an
// earlier one, and keeps the one made now.
struct CsvTarget {
    QString path;
    bool byteOrderMark;
};
// Returns: nothing when the dialog was cancelled.
std::optional<CsvTarget> askCsvTarget(QWidget& parent, const QString& title, const QString& offered, Settings& settings);

// この年を CSV で保存…: a year through the CSV file dialog, offered in the folder that the last
// one was saved in.
class YearExport {
public:
    explicit YearExport(Settings& settings) : settings_(settings) {}
    // Asks where, over the window, and writes the file. A file that cannot be written is told in
    // a message box, and the dialog opens again on the same name, to be corrected or cancelled.
    // Whether it is saved or not, nothing else changes.
    void saveAs(QWidget& window, int year);

private:
    Settings& settings_;
    QString folder_;  // where the last year was saved; empty before the first
};

}  // namespace nurukata::ui
