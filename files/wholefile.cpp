#include "wholefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nurukata::files {

namespace testing {

SystemCalls systemCalls() {
    return {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        ::write,
        ::fdatasync,
        ::close,
        ::rename,
    };
}

}  // namespace testing

namespace {

testing::SystemCalls calls = testing::systemCalls();

// The file that a target names: where a symbolic link leads, so that the link stays a link.
std::filesystem::path resolved(const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) return target;
    std::filesystem::path leads = std::filesystem::weakly_canonical(target, error);
    return error ? target : leads;
}

// A name for the new file that no other file beside the target has yet, hidden, and short enough
// for any file system however long the target's own name is.
std::string besideName(const std::filesystem::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = "." + target.filename().string().substr(0, 200) + ".";
    for (int i = 0; i < 8; ++i) name += letters[random() % letters.size()];
    return (target.parent_path() / (name + ".part")).string();
}

}  // namespace

std::string describe(const WriteError& error) {
    const std::string why = error.error != 0 ? std::string(": ") + std::strerror(error.error) : std::string();
    switch (error.step) {
        case Step::refused: return "not a regular file";
        case Step::create: return "cannot create a file beside it" + why;
        case Step::write: return "cannot write it" + why;
        case Step::sync: return "cannot sync it to the disk" + why;
        case Step::close: return "cannot close it" + why;
        case Step::rename: return "cannot put it in place" + why;
        case Step::check: return "what was written is incomplete";
    }
    return why;
}

std::variant<FileBeside, WriteError> FileBeside::open(const std::filesystem::path& target) {
    const std::filesystem::path file = resolved(target);
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return WriteError{Step::refused};
    for (int attempt = 0;; ++attempt) {
        std::string path = besideName(file);
        const int fd = calls.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST && attempt < 100) continue;
        if (fd < 0) return WriteError{Step::create, errno};
        // The target's permissions stay those the user gave it. Should this fail, the file still
        // has a new file's permissions, which is no reason to refuse it.
        if (exists) (void)::fchmod(fd, existing.st_mode & 07777);
        return FileBeside(fd, std::move(path), file.string());
    }
}

FileBeside::FileBeside(FileBeside&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), target_(std::move(other.target_)) {
    other.path_.clear();
}

FileBeside::~FileBeside() { discard(); }

void FileBeside::discard() {
    if (fd_ >= 0) calls.close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}

std::optional<WriteError> FileBeside::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A regular file takes at least one byte or says why; nothing taken and nothing said
        // would leave the loop waiting for good.
        if (written <= 0) return WriteError{Step::write, written < 0 ? errno : EIO};
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<WriteError> FileBeside::commit() {
    const auto failed = [this](Step step) {
        const int error = errno;
        discard();
        return WriteError{step, error};
    };
    int synced;
    do synced = calls.fdatasync(fd_);
    while (synced != 0 && errno == EINTR);
    if (synced != 0) return failed(Step::sync);
    // Closed once, whatever it answers: after a failed close the descriptor is gone all the same.
    const int fd = std::exchange(fd_, -1);
    if (calls.close(fd) != 0) return failed(Step::close);
    if (calls.rename(path_.c_str(), target_.c_str()) != 0) return failed(Step::rename);
    path_.clear();
    // The rename itself reaches the disk with the folder. It has been made and the file is whole:
    // a folder that cannot be synced (some file systems refuse) changes neither.
    const std::filesystem::path parent = std::filesystem::path(target_).parent_path();
    const int folder = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::optional<WriteError> writeWholeFile(const std::filesystem::path& target, std::string_view bytes) {
    auto opened = FileBeside::open(target);
    if (auto* error = std::get_if<WriteError>(&opened)) return *error;
    FileBeside& file = std::get<FileBeside>(opened);
    if (auto error = file.write(bytes)) return error;
    return file.commit();
}

namespace testing {

ReplacedSystemCalls::ReplacedSystemCalls(const SystemCalls& replacement) : before_(calls) { calls = replacement; }

ReplacedSystemCalls::~ReplacedSystemCalls() { calls = before_; }

}  // namespace testing

}  // namespace nurukata::files
