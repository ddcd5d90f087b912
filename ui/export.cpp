/*
 * Builds a year's CSV in memory, writes it in one piece, and puts a failed step into words for the
 * user. The save functions return nothing on success and the reason on failure, so an empty
 * optional means that the file was written. YearExport::saveAs ties these together: it asks for a
 * target, writes, and asks again until a write succeeds or the dialog is cancelled.
 */
#include "export.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstring>
#include <string>

#include "model/record.h"
#include "settings.h"

#include "format.h"
#include "wholefile.h"

namespace nurukata::ui {

namespace {

// The file's text, in the converter's own CSV: its one use of the converter's row formats.
std::string csvOfYear(int year, bool byteOrderMark) {
    // The mark has to be the very first bytes, so it goes in ahead of the header; without it the
    // string starts empty.
    std::string text(byteOrderMark ? rows::byteOrderMark : std::string_view());
    rows::appendHeader(text, rows::Format::csv);
    for (const model::DateRecord& record : model::yearRecords(year)) rows::appendRecord(text, rows::Format::csv, record);
    return text;
}

}  // namespace

std::optional<QString> saveYearCsv(int year, const QString& path, bool byteOrderMark) {
    return saveWholeFile(csvOfYear(year, byteOrderMark), path);
}

std::optional<QString> saveWholeFile(std::string_view text, const QString& path) {
    if (const auto error = files::writeWholeFile(pathOf(path), text)) return whyNotWritten(*error);
    return std::nullopt;
}

QString whyNotWritten(const files::WriteError& error) {
    // An error number of 0 stands for no reason from the system, and then the colon is dropped
    // too. strerror answers in the locale's encoding, hence fromLocal8Bit.
    const QString cause = error.error != 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error.error)) : QString();
    switch (error.step) {
        case files::Step::refused: return QStringLiteral("ふつうのファイルではありません（フォルダーや装置など）");
        case files::Step::create: return QStringLiteral("同じフォルダーに新しいファイルを作れません") + cause;
        case files::Step::write: return QStringLiteral("書き込みに失敗しました") + cause;
        case files::Step::sync: return QStringLiteral("ディスクへの書き出しに失敗しました") + cause;
        case files::Step::close: return QStringLiteral("ファイルを閉じるときに失敗しました") + cause;
        case files::Step::rename: return QStringLiteral("書いたファイルを元の場所に置けません") + cause;
        case files::Step::check: return QStringLiteral("書かれた内容が途中で切れています");
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new step has no words here.
    return cause;
}

std::filesystem::path pathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString yearCsvName(int year) { return QStringLiteral("nurukata-%1.csv").arg(year); }

std::optional<CsvTarget> askCsvTarget(QWidget& parent, const QString& title, const QString& offered, Settings& settings) {
    // Most who save a CSV open it in Excel, which without the mark reads UTF-8 as garbled text.
    static const QString byteOrderMarkKey = QStringLiteral("csv/byteOrderMark");
    QFileDialog dialog(&parent, title, QString(), QStringLiteral("CSV (*.csv)"));
    dialog.setObjectName(QStringLiteral("csvDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog, since a native one takes no check box of ours; its layout is a grid of
    // rows, under which the check box takes a row of its own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Given a full path, selectFile also moves the dialog to that folder, which is why the
    // constructor above gets no directory.
    dialog.selectFile(offered);
    auto* byteOrderMark = new QCheckBox(QStringLiteral("Excel 用に BOM を付ける"), &dialog);
    byteOrderMark->setObjectName(QStringLiteral("byteOrderMark"));
    byteOrderMark->setToolTip(QStringLiteral("ファイルの先頭に UTF-8 の印（BOM）を付けます。Excel はこの印がないと文字化けします"));
    byteOrderMark->setChecked(settings.flag(byteOrderMarkKey, true));
    // rowCount() is the first row after those in use, and the box spans all columns. With a layout
    // of another kind the cast gives null and the box is not placed, but its state is still read
    // below.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(byteOrderMark, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Kept only once the dialog is accepted, so cancelling leaves the earlier choice in the
    // settings.
    settings.setValue(byteOrderMarkKey, byteOrderMark->isChecked());
    return CsvTarget{dialog.selectedFiles().front(), byteOrderMark->isChecked()};
}

void YearExport::saveAs(QWidget& window, int year) {
    if (folder_.isEmpty()) folder_ = documentsFolder();
    // The loop has no condition of its own and ends only by the returns inside. For 1582 the first
    // offer is nurukata-1582.csv in the remembered folder.
    for (QString offered = QDir(folder_).filePath(yearCsvName(year));;) {
        const auto target = askCsvTarget(window, QStringLiteral("この年を CSV で保存"), offered, settings_);
        if (!target) return;  // cancelled
        const QString& path = target->path;
        const auto why = saveYearCsv(year, path, target->byteOrderMark);
        if (!why) {
            // Only a successful save moves the folder; a cancelled or failed one leaves the next
            // year's offer where it was.
            folder_ = QFileInfo(path).absolutePath();
            return;
        }
        QMessageBox box(QMessageBox::Warning, window.windowTitle(), QStringLiteral("%1年の CSV を保存できませんでした。").arg(year),
                        QMessageBox::Ok, &window);
        box.setObjectName(QStringLiteral("exportError"));
        box.setInformativeText(QStringLiteral("「%1」に書き込めません（%2）。書き込める場所か別の名前を選んで、もう一度保存してください。")
                                   .arg(QDir::toNativeSeparators(path), *why));
        box.exec();
        offered = path;  // the name to correct, where it was typed
    }
}

}  // namespace nurukata::ui
