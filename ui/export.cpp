// Saving the year on screen as CSV, from the calendar's right-click menu.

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
#include "ui/form1.h"

namespace nurukata::ui {

std::optional<QString> saveYearCsv(int year, const QString& path) {
    std::string text;
    cli::appendHeader(text, cli::Format::csv);
    for (const model::DateRecord& record : model::yearRecords(year)) cli::appendRecord(text, cli::Format::csv, record);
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

// The year on screen, through the system's file dialog. Whether it is saved or not, the page
// stays as it is: its year, view, status line and selection.
void Form1::saveYearAs() {
    if (exportFolder.isEmpty()) {
        // Where documents go, or the home folder when that folder was never made (the dialog
        // would otherwise open wherever the program was started).
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        exportFolder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    const int year = model.nen;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("この年を CSV で保存"),
                                                      QDir(exportFolder).filePath(yearCsvName(year)),
                                                      QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;  // cancelled
    if (const auto why = saveYearCsv(year, path)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("%1年の CSV を保存できませんでした。").arg(year), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("exportError"));
        box.setInformativeText(QStringLiteral("「%1」に書き込めません（%2）。書き込める場所か別の名前を選んで、もう一度保存してください。")
                                   .arg(QDir::toNativeSeparators(path), *why));
        box.exec();
        return;
    }
    exportFolder = QFileInfo(path).absolutePath();
}

}  // namespace nurukata::ui
