#pragma once
// What the two programs, nurukata and nurukata-convert, tell whatever ran them: one set of exit
// statuses, which their manual pages list, and the usage error, which ends a run before it starts.

#include <string>

namespace nurukata {

// The exit statuses of both programs.
enum ExitStatus : int {
    exitSuccess = 0,     // all that was asked was done: every input converted, the PDF written
    exitSomeErrors = 1,  // nurukata-convert: every record was written, and some were errors
    // A usage error, or what was asked could not be done: a date the window cannot open, no
    // display, input that cannot be read, output that cannot be written.
    exitFailure = 2,
};

// What is wrong with a command line; the program says it and ends with exitFailure.
struct UsageError {
    std::string message;
};

}  // namespace nurukata
