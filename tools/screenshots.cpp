// Draws the views that the README shows into PNG files: the calendar of 701, 703 (a leap month),
// 1350 (both courts) and 790 (a disputed month), the chronology of 1350 and of 790 at their rows
// with their month lists, three searches (one in the year 安政 became 万延), the restored
// window scrolled to its right end, the 使い方 dialog, 文章から日付を探す… with a text in it, the
// solar terms of 1582 listed under its calendar, and the printout of a found day as a PDF
// (tools/screenshots turns it into a PNG). The window is driven through its menus, its search
// and its named parts, as a user would drive it. The searches it makes are remembered in a
// folder of its own, not in the user's settings.
// Usage: screenshots OUTPUT_DIRECTORY

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTableView>

#include <cstdio>

#include "form1.h"
#include "textscan.h"
#include "translations.h"

namespace {

using nurukata::ui::Form1;

void trigger(Form1& window, const char* action) { window.findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

// The page of a year as the menus leave it: from the first year, by steps of 100, 10 and 1.
void showYear(Form1& window, int year, bool chronology) {
    trigger(window, "firstYear");
    for (int at = 698; at < year;) {
        const int step = year - at >= 100 ? 100 : year - at >= 10 ? 10 : 1;
        trigger(window, step == 100 ? "mnu100go" : step == 10 ? "mnu10go" : "mnu1go");
        at += step;
    }
    if (chronology) trigger(window, "currentYear");  // the chronology, at the year's row
}

// A diary and an article, as the README's section on dates in running text has them.
constexpr const char* textToScan =
    "慶応三年十二月九日　王政復古の大号令。\n"
    "十日　晴。\n"
    "同月二十五日、江戸の薩摩藩邸が焼かれる。\n"
    "正月三日　鳥羽伏見の戦いが始まる。\n"
    "翌日、錦の御旗が揚がる。\n"
    "三月十四日、西郷と勝が会見する。\n"
    "十一日　江戸城明け渡し。\n"
    "\n"
    "本能寺の変は天正10年6月2日（1582年6月21日）に起こった。桜田門外の変は安政7年3月3日（1860年3月25日）、"
    "大政奉還は慶応3年10月14日（1867年11月9日）のことである。\n"
    "\n"
    "某　安政八年二月十日没　行年六十三歳\n";

bool save(QWidget& widget, const QDir& out, const char* file) {
    QCoreApplication::processEvents();  // lays out what the last command showed, as the event loop would
    const QString path = out.filePath(QString::fromUtf8(file));
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The offscreen platform with a screen of 1280 x 800, on which dialogs take the size they take there.
void useOffscreenScreen(const QTemporaryDir& dir) {
    const QString config = dir.filePath(QStringLiteral("offscreen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}

}  // namespace

int main(int argc, char* argv[]) {
    const QTemporaryDir scratch;  // the screen's description, and the searches made, kept apart from the user's
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) useOffscreenScreen(scratch);
    // The program's settings are read and kept under XDG_CONFIG_HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path()));
    QApplication app(argc, argv);
    // Qt's own texts (the dialogs' buttons) as a Japanese user sees them.
    nurukata::ui::installQtTranslations(app, QLocale(QLocale::Japanese, QLocale::Japan));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    Form1 window(nullptr, nurukata::ui::Zoom{1.25});
    window.startUp();
    window.showNormal();
    window.resize(1100, 740);  // the page at 1.25 with its menu bar, search field and status line
    auto* julian = window.findChild<QCheckBox*>(QStringLiteral("julianBox"));

    struct Shot {
        const char* file;
        int year;  // 0: a search
        bool chronology;
        const char* search;
        bool julian;
    };
    const Shot shots[] = {
        {"calendar-701.png", 701, false, nullptr, false},
        {"calendar-703.png", 703, false, nullptr, false},
        {"calendar-1350.png", 1350, false, nullptr, false},
        {"chronology-1350.png", 1350, true, nullptr, false},
        {"calendar-790.png", 790, false, nullptr, false},
        {"chronology-790.png", 790, true, nullptr, false},
        // The searches last, so that no page shows a search field that names another year.
        {"search-tensho.png", 0, false, "天正十年六月二日", false},
        {"search-julian.png", 0, false, "1582-07-01", true},
        {"search-ansei.png", 0, false, "万延元年三月三日", false},
    };
    for (const Shot& shot : shots) {
        julian->setChecked(shot.julian);
        if (shot.search != nullptr) {
            window.find(QString::fromUtf8(shot.search));
        } else {
            showYear(window, shot.year, shot.chronology);
        }
        if (!save(window, out, shot.file)) return 1;
    }
    julian->setChecked(false);

    // The day notes: 1582 with its solar terms listed, on the day of 立春, which the status line names.
    auto* notes = window.findChild<QCheckBox*>(QStringLiteral("notesBox"));
    notes->setChecked(true);
    window.find(QStringLiteral("天正十年一月五日"));
    QCoreApplication::processEvents();
    QScrollBar* down = window.findChild<QScrollArea*>(QStringLiteral("pageArea"))->verticalScrollBar();
    down->setValue(down->maximum());  // the list, under the calendar
    if (!save(window, out, "notes-1582.png")) return 1;
    notes->setChecked(false);

    // The printout of 本能寺's day, with its conversion under the page.
    window.find(QStringLiteral("天正十年六月二日"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("printout-1582.pdf")));
    if (!window.printPage(printer)) return 1;
    std::printf("%s\n", qPrintable(printer.outputFileName()));

    trigger(window, "keys");
    if (!save(*window.findChild<QDialog*>(QStringLiteral("keysDialog")), out, "keys.png")) return 1;
    window.findChild<QDialog*>(QStringLiteral("keysDialog"))->close();

    // 文章から日付を探す… with a diary and an article pasted in, a relative date's row chosen.
    trigger(window, "textScanOpen");
    auto* scan = window.findChild<nurukata::ui::TextScanWindow*>(QStringLiteral("textScan"));
    scan->setText(QString::fromUtf8(textToScan));
    while (scan->isScanning()) QCoreApplication::processEvents();
    scan->findChild<QTableView*>(QStringLiteral("scanList"))->selectRow(2);
    if (!save(*scan, out, "text-scan.png")) return 1;
    scan->close();

    // Restored on a 1280 x 800 screen (860 x 421), the window scrolls to the page's right end.
    showYear(window, 1582, false);
    window.resize(860, 421);
    QCoreApplication::processEvents();
    QScrollBar* across = window.findChild<QScrollArea*>(QStringLiteral("pageArea"))->horizontalScrollBar();
    across->setValue(across->maximum());
    return save(window, out, "small-window.png") ? 0 : 1;
}
