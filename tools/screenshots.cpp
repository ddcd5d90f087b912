// Draws the views that the README shows into PNG files: the calendar of 701, 703 (a leap month)
// and 1350 (both courts), and the chronology of 1350 with its month list.
// Usage: screenshots OUTPUT_DIRECTORY

#include <QApplication>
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
    window.resize(980, 740);  // the page at 1.25 with its menu bar; offscreen windows are not maximised

    struct Shot {
        const char* file;
        int year;
        bool chronology;
    };
    const Shot shots[] = {
        {"calendar-701.png", 701, false},
        {"calendar-703.png", 703, false},
        {"calendar-1350.png", 1350, false},
        {"chronology-1350.png", 1350, true},
    };
    for (const Shot& shot : shots) {
        window.model.nen = shot.year;
        if (shot.chronology) {
            window.mnunenhyou_Click();
        } else {
            window.grd2();
        }
        const QString path = out.filePath(QString::fromUtf8(shot.file));
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
