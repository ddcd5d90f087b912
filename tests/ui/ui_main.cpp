// The widget tests run inside one application object, on the offscreen platform unless a display
// was chosen. What the window keeps in the user's settings (the searches it remembers) goes into
// a folder of this run's own, never into the settings of the user who runs the tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    if (!settings.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));  // where the program keeps its settings
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
