#pragma once
// The window program as a whole, apart from its window: its command line, the platform it opens
// on, its place on the desktop, and the printout it writes without showing the window.
// See nurukata(1).

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "exitstatus.h"

namespace nurukata::ui {

class Form1;

enum class Action {
    window,    // open the window, on the page of the date when one is given
    printPdf,  // write the page of the date (or of 701) to a PDF file, and exit
    help,
    version,
};

struct Command {
    Action action = Action::window;
    QString date;     // as typed into the search field, its words apart by spaces; empty: the page of 701
    QString pdfFile;  // for printPdf
};

// A date that cannot be read, with the message the search field would give.
struct DateError {
    QString message;
};

// The whole command line, the program's name first; a UsageError says what is wrong with its options. The words after the options are one date.
// The date is read here, so that a date that cannot be read ends the program before any window
// opens. Qt's own options (-platform ...) are
// not taken: the platform is chosen by QT_QPA_PLATFORM.
std::variant<Command, UsageError, DateError> parseCommandLine(const QStringList& arguments);
// argv as text, before the application object exists: Qt reads arguments as UTF-8 on Unix.
QStringList argumentsOf(int argc, const char* const argv[]);

QString helpText();

// A session without a runtime folder (XDG_RUNTIME_DIR: root at a console, a job run by cron) gets
// the one Qt would use in its place, /tmp/runtime-USER, made for the user alone: Qt then does not
// warn on standard error, and a command that succeeds prints nothing there. Call before the
// application object is made.
void provideRuntimeDirectory();

// Makes sure there is a platform to run the command on, before the application object is made:
// without a display, a PDF is written on the offscreen platform. Returns: false when the window
// has no display to open on.
bool choosePlatform(const Command& command);

// The program's name for the desktop (the id of its desktop entry), and its icon, taken from the
// icon theme by that id, or else the one built in. Call after the application object is made.
void setUpDesktop();

// Starts the window for the command: the normal start-up (the page of 701), then the date, as
// typing it into the search field finds it. The window is shown unless it is only printed.
void start(Form1& window, const Command& command);

// Writes the page of a started window to a PDF file as the print command prints it.
// Returns: the message when the file cannot be written.
std::optional<QString> writePdf(Form1& window, const QString& file);

}  // namespace nurukata::ui
