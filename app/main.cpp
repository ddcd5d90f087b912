// ヌルカタ: a viewer of the Japanese historical calendar, 698..1872. See nurukata(1).

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <variant>

#include "form1.h"
#include "program.h"
#include "texts.h"
#include "translations.h"

namespace {

nurukata::ExitStatus say(std::FILE* to, const QString& text, nurukata::ExitStatus status) {
    std::fputs(text.toUtf8().constData(), to);
    // A buffered write may fail only when it is flushed, so output that could not be written, as
    // on a full disk, turns even exitSuccess into exitFailure.
    return std::fflush(to) == 0 ? status : nurukata::exitFailure;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace nurukata;
    using namespace nurukata::ui;
    // Settled before a QApplication exists, so that help, the version and usage errors need no
    // display.
    const auto parsed = parseCommandLine(argumentsOf(argc, argv));
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return say(stderr, QStringLiteral("nurukata: %1\nTry 'nurukata --help'.\n").arg(qs(error->message)), exitFailure);
    if (const auto* error = std::get_if<DateError>(&parsed))
        return say(stderr, QStringLiteral("nurukata: %1\n").arg(error->message), exitFailure);
    const Command& command = std::get<Command>(parsed);
    if (command.action == Action::help) return say(stdout, helpText(), exitSuccess);
    if (command.action == Action::version) return say(stdout, QStringLiteral("nurukata " NURUKATA_VERSION "\n"), exitSuccess);
    // Asked before QApplication is made, since that ends the process itself when it can't open its
    // platform.
    if (!choosePlatform(command))
        return say(stderr,
                   QStringLiteral("nurukata: no display to open the window on (DISPLAY is not set); "
                                  "run it under a virtual one with: xvfb-run -a %1\n")
                       .arg(QString::fromLocal8Bit(argv[0])),
                   exitFailure);

    provideRuntimeDirectory();
    QApplication app(argc, argv);
    // Installed before the window is built, as texts translated during its construction use only
    // the translators present by then.
    installQtTranslations(app, QLocale());
    setUpDesktop();
    // Declared after `app` and so destroyed before it, as Qt requires of widgets.
    Form1 window;
    start(window, command);
    if (command.action == Action::printPdf) {
        const auto error = writePdf(window, command.pdfFile);
        // Printing ends here and never enters the event loop.
        return error ? say(stderr, QStringLiteral("nurukata: %1\n").arg(*error), exitFailure) : exitSuccess;
    }
    return app.exec();
}
