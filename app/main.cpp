// ヌルカタ: a viewer of the Japanese historical calendar, 698..1872.

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

#include "ui/form1.h"
#include "ui/translations.h"

namespace {

// True when there is a display to open a window on, or a platform was chosen explicitly.
bool haveDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        std::fprintf(stderr, "nurukata: no display to open the window on (DISPLAY is not set); "
                             "run it under a virtual one with: xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    nurukata::ui::installQtTranslations(app, QLocale());
    nurukata::ui::Form1 window;
    window.startUp();
    return app.exec();
}
