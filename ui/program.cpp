#include "program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPdfWriter>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/query.h"

#include "export.h"
#include "form1.h"
#include "texts.h"
#include "wholefile.h"

namespace nurukata::ui {

namespace {

// True when there is a display to open a window on, or a platform was chosen explicitly.
bool haveDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    return false;
}

// The argument that gave the option `name` (as QCommandLineParser names it, without dashes):
// "--bogus", "--bogus=1", or "-x" of "-xy".
QString optionAsTyped(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--")) break;
        for (const QString& dashes : {QStringLiteral("--"), QStringLiteral("-")})
            if (argument == dashes + name || argument.startsWith(dashes + name + u'=')) return argument.section(u'=', 0, 0);
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

std::variant<Command, UsageError, DateError> parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({printPdf, help, version});
    parser.addPositionalArgument(QStringLiteral("DATE"), QString(), QStringLiteral("[DATE ...]"));
    if (!parser.parse(arguments)) {
        // Qt's text names an unknown option without its dashes ("Unknown option 'bogus'."): it is
        // named as typed, as nurukata-convert names it.
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
            return UsageError{QStringLiteral("unknown option '%1'").arg(optionAsTyped(arguments, unknown.front())).toStdString()};
        return UsageError{parser.errorText().toStdString()};
    }

    if (parser.isSet(help)) return Command{Action::help, {}, {}};
    if (parser.isSet(version)) return Command{Action::version, {}, {}};
    Command command;
    if (parser.isSet(printPdf)) {
        command.action = Action::printPdf;
        command.pdfFile = parser.value(printPdf);
        if (command.pdfFile.isEmpty()) return UsageError{"--print-pdf needs the name of the PDF file to write"};
    }
    // A date typed with spaces comes as several words (天正 十年 六月 二日): they are one date, with
    // the spaces between them, which the reader passes over as the search field's does.
    if (const QStringList words = parser.positionalArguments(); !words.isEmpty()) {
        command.date = words.join(u' ');
        const model::DateRead read = model::readDate(command.date.toStdString());
        if (const auto* message = std::get_if<model::Message>(&read)) return DateError{qs(message->text)};
    }
    return command;
}

QStringList argumentsOf(int argc, const char* const argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString helpText() {
    return QStringLiteral(
        "Usage: nurukata [DATE]\n"
        "       nurukata --print-pdf FILE [DATE]\n"
        "Shows the Japanese calendar (698-1872) in a window: the page of DATE, or of 701.\n"
        "\n"
        "  --print-pdf FILE  write the page of DATE (or of 701) to the PDF file FILE, as 印　刷\n"
        "                    prints it, and exit; no window is shown, and no display is needed\n"
        "  -h, --help        show this and exit\n"
        "  --version         show the version and exit\n"
        "\n"
        "Dates, as in the search field: 天正十年六月二日, 天正10年6月2日, 天正十年, 天正, 1582-07-01,\n"
        "1582/7/1, J1582-06-21, 1582; a date in several words (天正 十年 六月 二日) is one date.\n"
        "Exit status: 0 when the window was closed or the PDF written; 2 when DATE cannot be read,\n"
        "the command line is wrong, the PDF cannot be written or there is no display.\n"
        "See nurukata(1).\n");
}

void provideRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr) return;
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
    ::mkdir(folder.constData(), 0700);  // there already, as often as not
    // Only a folder of this user's that no one else may enter, as Qt requires of it.
    struct stat made {};
    if (::lstat(folder.constData(), &made) != 0 || !S_ISDIR(made.st_mode) || made.st_uid != ::geteuid() || (made.st_mode & 0777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

bool choosePlatform(const Command& command) {
    if (haveDisplay()) return true;
    if (command.action != Action::printPdf) return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

void setUpDesktop() {
    const QString id = QStringLiteral(NURUKATA_APP_ID);
    QGuiApplication::setDesktopFileName(id);
    QApplication::setWindowIcon(QIcon::fromTheme(id, QIcon(QStringLiteral(":/icons/nurukata.svg"))));
}

void start(Form1& window, const Command& command) {
    window.startUp(command.action == Action::printPdf ? Form1::Showing::hidden : Form1::Showing::shown);
    if (!command.date.isEmpty()) window.find(command.date);
}

// The PDF is made in memory, then written as every file is (files/wholefile.h): beside the
// target, synced to the disk and closed, each step checked, and only then put in its place. A
// FIFO or a device is refused before it is opened: a FIFO would block until someone read it, and
// neither keeps the printout.
std::optional<QString> writePdf(Form1& window, const QString& file) {
    const auto cannot = [&file](const std::string& why) { return QStringLiteral("cannot write the PDF file '%1': %2").arg(file, QString::fromStdString(why)); };
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);  // as a printer's high resolution: the page's lines and frames come out sharp
        if (!window.printPage(writer)) return cannot("the PDF could not be drawn");
    }
    const QByteArray& bytes = pdf.data();
    if (const auto error = files::writeWholeFile(pathOf(file), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return cannot(files::describe(*error));
    return std::nullopt;
}

}  // namespace nurukata::ui
