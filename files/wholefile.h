#pragma once
// A file written whole or not at all: every file the programs write goes through here. The bytes
// go into a new file beside the target, which is synced to the disk and closed, each step's error
// checked, and only then renamed over the target. On any failure the target is as it was and the
// new file is removed: a file half written is no file. No Qt, so that any program can use it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <sys/types.h>

namespace nurukata::files {

// The step at which writing a file failed.
enum class Step {
    refused,  // the target is there and is not a regular file (a folder, a FIFO, a device)
    create,   // the new file beside the target
    write,
    sync,     // fdatasync: the bytes to the disk
    close,    // a file system that writes late (NFS, a quota) may say so only here
    rename,   // the new file in the target's place
    check,    // what was written is not what it should be (a PDF cut short)
};

struct WriteError {
    Step step;
    int error = 0;  // errno; 0 for refused and check
};

// In English, for a command line: "cannot sync it to the disk: Input/output error".
std::string describe(const WriteError& error);

// A new file beside the target, to be written and then put in its place by commit(). Destroyed
// without a commit that succeeded, it is removed. The new file has the target's permissions, or
// when there is no target those a new file gets (0666 less the umask). A target that is a
// symbolic link is written where the link leads, and the link stays.
class FileBeside {
public:
    static std::variant<FileBeside, WriteError> open(const std::filesystem::path& target);
    FileBeside(FileBeside&& other) noexcept;
    FileBeside& operator=(FileBeside&&) = delete;
    ~FileBeside();

    // The new file, for a writer that opens it by its name (a printer), before commit().
    const std::string& path() const { return path_; }
    // Appends the bytes, all of them.
    std::optional<WriteError> write(std::string_view bytes);
    // Syncs, closes and renames, in that order; the first failure stops it and removes the file.
    std::optional<WriteError> commit();

private:
    FileBeside(int fd, std::string path, std::string target) : fd_(fd), path_(std::move(path)), target_(std::move(target)) {}
    void discard();

    int fd_ = -1;
    std::string path_;    // the new file; empty once it is the target or removed
    std::string target_;  // where it goes
};

// Writes `bytes` as the file `target`, whole or not at all.
std::optional<WriteError> writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

namespace testing {

// The system calls the writer makes, to be replaced by a test that makes one of them fail.
struct SystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fdatasync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls the system offers.
SystemCalls systemCalls();

// While it lives, the writer makes `calls` instead of the system's (on every thread: for a test
// that writes on one).
class ReplacedSystemCalls {
public:
    explicit ReplacedSystemCalls(const SystemCalls& calls);
    ~ReplacedSystemCalls();
    ReplacedSystemCalls(const ReplacedSystemCalls&) = delete;
    ReplacedSystemCalls& operator=(const ReplacedSystemCalls&) = delete;

private:
    SystemCalls before_;
};

}  // namespace testing

}  // namespace nurukata::files
