#include "ui/export.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include <string>

#include "cli/format.h"
#include "model/record.h"

namespace nurukata::ui {

namespace {

// The file's text, in the converter's own CSV: its one use of the converter's row formats.
std::string csvOfYear(int year) {
    std::string text;
    cli::appendHeader(text, cli::Format::csv);
    for (const model::DateRecord& record : model::yearRecords(year)) cli::appendRecord(text, cli::Format::csv, record);
    return text;
}

}  // namespace

std::optional<QString> saveYearCsv(int year, const QString& path) { return saveWholeFile(csvOfYear(year), path); }

std::optional<QString> saveWholeFile(std::string_view text, const QString& path) {
    QSaveFile file(path);
    // A folder the user may write a file in but not make one beside it still takes the file;
    // without the temporary file it is then not replaced all at once.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit())
        return file.errorString();
    return std::nullopt;
}

QString yearCsvName(int year) { return QStringLiteral("nurukata-%1.csv").arg(year); }

void YearExport::saveAs(QWidget& window, int year) {
    if (folder_.isEmpty()) {
        // Where documents go, or the home folder when that folder was never made (the dialog
        // would otherwise open wherever the program was started).
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder_ = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    const QString path = QFileDialog::getSaveFileName(&window, QStringLiteral("この年を CSV で保存"),
                                                      QDir(folder_).filePath(yearCsvName(year)), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;  // cancelled
    if (const auto why = saveYearCsv(year, path)) {
        QMessageBox box(QMessageBox::Warning, window.windowTitle(), QStringLiteral("%1年の CSV を保存できませんでした。").arg(year),
                        QMessageBox::Ok, &window);
        box.setObjectName(QStringLiteral("exportError"));
        box.setInformativeText(QStringLiteral("「%1」に書き込めません（%2）。書き込める場所か別の名前を選んで、もう一度保存してください。")
                                   .arg(QDir::toNativeSeparators(path), *why));
        box.exec();
        return;
    }
    folder_ = QFileInfo(path).absolutePath();
}

}  // namespace nurukata::ui
