// Starts like the program and quits once the first page is painted, or, with "bare", does the
// same for a bare main window with an empty table of 1176 x 6: the two processes whose time and
// peak memory bench/run compares. "bare-japanese" adds to the bare window one label in the
// page's font with the characters of a calendar page, to show what the Japanese face alone costs.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

#include "ui/form1.h"

int main(int argc, char* argv[]) {
    const bool japanese = argc > 1 && std::strcmp(argv[1], "bare-japanese") == 0;
    const bool bare = japanese || (argc > 1 && std::strcmp(argv[1], "bare") == 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<QMainWindow> window;
    if (bare) {
        window = std::make_unique<QMainWindow>();
        auto* central = new QWidget(window.get());
        auto* layout = new QVBoxLayout(central);
        if (japanese) {
            auto* label = new QLabel(QString::fromUtf8("701 年　大宝(ﾀｲﾎｳ) 辛丑の年\n甲乙丙丁戊己庚辛壬癸 子丑寅卯辰巳午未申酉戌亥\n"
                                                       "きのえ きのと ひのえ ひのと つちのえ つちのと かのえ かのと みずのえ みずのと\n"
                                                       "ね うし とら う たつ み うま ひつじ さる とり いぬ い 朔日 月 閏 表内数字は現行西暦（グレゴリオ暦）の月日"));
            label->setFont(nurukata::ui::pageFont(10));
            layout->addWidget(label);
        }
        layout->addWidget(new QTableWidget(1176, 6));
        window->setCentralWidget(central);
        window->showMaximized();
    } else {
        auto form = std::make_unique<nurukata::ui::Form1>();
        form->startUp();
        window = std::move(form);
    }
    window->repaint();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
