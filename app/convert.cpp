// nurukata-convert: dates of the Japanese calendar and Western dates, each to the other, from the
// command line or a pipe. See nurukata-convert(1).

#include <cstdio>
#include <variant>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "converter.h"

namespace {

// A buffer of a long line's size is handed back to the system when it is freed. glibc would
// otherwise raise the size it maps apart to the largest buffer freed so far, and keep every
// thread's freed long-line buffers in that thread's arena: at 64 threads, some gigabytes that the
// engine's memory budget (cli/engine.h) no longer holds. Set once, the size stays as given.
void handBackLargeBuffers() {
#if defined(__GLIBC__)
    constexpr int mappedApartBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, mappedApartBytes);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace nurukata;
    using namespace nurukata::cli;
    handBackLargeBuffers();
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
