// nurukata-convert: dates of the Japanese calendar and Western dates, each to the other, from the
// command line or a pipe. See nurukata-convert(1).

#include <cstdio>
#include <variant>

#include "converter.h"

int main(int argc, char* argv[]) {
    using namespace nurukata;
    using namespace nurukata::cli;
    const auto parsed = parseArguments({argv + 1, static_cast<std::size_t>(argc - 1)});
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "nurukata-convert: %s\nTry 'nurukata-convert --help'.\n", error->message.c_str());
        return exitFailure;
    }
    const Command& command = std::get<Command>(parsed);
    if (command.action == Action::help) return print(helpText(), stdout, stderr);
    if (command.action == Action::version) return print("nurukata-convert " NURUKATA_VERSION "\n", stdout, stderr);
    return convert(command.options, stdin, stdout, stderr);
}
