// Draws the views that the README shows into PNG files: the calendar of 701, 703 (a leap month)
// and 1350 (both courts), the chronology of 1350 with its month list, and two searches.
// Usage: screenshots OUTPUT_DIRECTORY

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <functional>

#include "ui/form1.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    nurukata::ui::Form1 window(nullptr, nurukata::ui::Zoom{1.25});
    window.startUp();
    window.resize(1100, 740);  // the page at 1.25 with its menu bar and search field; offscreen windows are not maximised

    // A shot is a year in a view, or what a search shows (with Julian dates, when asked).
    struct Shot {
        const char* file;
        int year;
        bool chronology;
        const char* search;
        bool julian;
    };
    const Shot shots[] = {
        {"calendar-701.png", 701, false, nullptr, false},
        {"calendar-703.png", 703, false, nullptr, false},
        {"calendar-1350.png", 1350, false, nullptr, false},
        {"chronology-1350.png", 1350, true, nullptr, false},
        {"search-tensho.png", 0, false, "天正十年六月二日", false},
        {"search-julian.png", 0, false, "1582-07-01", true},
    };
    for (const Shot& shot : shots) {
        window.julianBox->setChecked(shot.julian);
        if (shot.search != nullptr) {
            window.searchField->setText(QString::fromUtf8(shot.search));
            window.search();
        } else if (shot.chronology) {
            window.model.nen = shot.year;
            window.mnunenhyou_Click();
        } else {
            window.model.nen = shot.year;
            window.grd2();
        }
        QCoreApplication::processEvents();  // lays out what the search showed, as the event loop would
        const QString path = out.filePath(QString::fromUtf8(shot.file));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
