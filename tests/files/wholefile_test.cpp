// The one writer of files: a file written whole, in its place only then, with its permissions;
// each step made to fail in turn (the open beside the target, a write refused by /dev/full as by a
// full disk, the sync, the close, the rename): the target as it was, no file left beside it, and the
// step and its cause told; targets that are not files refused untouched.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wholefile.h"

namespace nurukata::files {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void put(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// The names in a folder.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("wholefile-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(WholeFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    const fs::path target = folder / "年表.csv";
    ASSERT_EQ(writeWholeFile(target, "first\n"), std::nullopt);
    EXPECT_EQ(contents(target), "first\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0666 & ~mask)) << "a new file's permissions";

    fs::permissions(target, fs::perms(0640));
    const std::string large(3 << 20, 'x');  // more than one write may take
    ASSERT_EQ(writeWholeFile(target, large), std::nullopt);
    EXPECT_EQ(contents(target), large);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640)) << "the old file's permissions";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"年表.csv"}) << "nothing left beside it";

    ASSERT_EQ(writeWholeFile(target, ""), std::nullopt);
    EXPECT_EQ(fs::file_size(target), 0u) << "an empty file is a file";
}

// A link is followed: the file it leads to is replaced, and the link stays a link to it.
TEST_F(WholeFile, ALinkStaysALink) {
    fs::create_directories(folder / "real");
    put(folder / "real" / "page.pdf", "old");
    fs::create_symlink("real/page.pdf", folder / "page.pdf");
    ASSERT_EQ(writeWholeFile(folder / "page.pdf", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "page.pdf"));
    EXPECT_EQ(contents(folder / "real" / "page.pdf"), "new");
    EXPECT_EQ(namesIn(folder / "real"), std::vector<std::string>{"page.pdf"});
}

// Writes that take a part, and writes and syncs interrupted by a signal, are gone on with.
TEST_F(WholeFile, PartialAndInterruptedWritesAreGoneOn) {
    testing::SystemCalls calls = testing::systemCalls();
    calls.write = [](int fd, const void* bytes, size_t count) -> ssize_t {
        static int call = 0;
        if (++call % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, bytes, std::min<size_t>(count, 7));
    };
    calls.fdatasync = [](int fd) {
        static bool interrupted = false;
        if (!std::exchange(interrupted, true)) {
            errno = EINTR;
            return -1;
        }
        return ::fdatasync(fd);
    };
    const testing::ReplacedSystemCalls replaced(calls);
    const std::string text = "天正十年六月二日,1582-07-01\r\n慶応三年十二月九日,1868-01-03\r\n";
    ASSERT_EQ(writeWholeFile(folder / "dates.csv", text), std::nullopt);
    EXPECT_EQ(contents(folder / "dates.csv"), text);
}

// Each step that can fail, failing: the old file stays whole, nothing is left beside it, and the
// error names the step and the system's reason.
TEST_F(WholeFile, AStepThatFailsLeavesTheTargetAsItWas) {
    struct Row {
        const char* step;
        testing::SystemCalls calls;
        Step expected;
        int error;
        std::string told;
    };
    testing::SystemCalls cannotCreate = testing::systemCalls();
    cannotCreate.open = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    // The disk full as the kernel says it: every byte written to /dev/full.
    testing::SystemCalls fullDisk = testing::systemCalls();
    fullDisk.write = [](int, const void* bytes, size_t count) {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        const ssize_t written = ::write(full, bytes, count);
        const int error = errno;
        ::close(full);
        errno = error;
        return written;
    };
    testing::SystemCalls takesNothing = testing::systemCalls();
    takesNothing.write = [](int, const void*, size_t) -> ssize_t { return 0; };
    testing::SystemCalls cannotSync = testing::systemCalls();
    cannotSync.fdatasync = [](int) {
        errno = EIO;
        return -1;
    };
    // NFS and quotas report at the close what the writes did not.
    testing::SystemCalls cannotClose = testing::systemCalls();
    cannotClose.close = [](int fd) {
        ::close(fd);
        errno = EDQUOT;
        return -1;
    };
    testing::SystemCalls cannotRename = testing::systemCalls();
    cannotRename.rename = [](const char*, const char*) {
        errno = EROFS;
        return -1;
    };
    const Row rows[] = {
        {"open", cannotCreate, Step::create, EACCES, "cannot create a file beside it: Permission denied"},
        {"write to a full disk", fullDisk, Step::write, ENOSPC, "cannot write it: No space left on device"},
        {"a write that takes nothing", takesNothing, Step::write, EIO, "cannot write it: Input/output error"},
        {"fdatasync", cannotSync, Step::sync, EIO, "cannot sync it to the disk: Input/output error"},
        {"close", cannotClose, Step::close, EDQUOT, "cannot close it: Disk quota exceeded"},
        {"rename", cannotRename, Step::rename, EROFS, "cannot put it in place: Read-only file system"},
    };
    const fs::path target = folder / "1582.csv";
    for (const Row& row : rows) {
        put(target, "the old file, whole\n");
        std::optional<WriteError> error;
        {
            const testing::ReplacedSystemCalls replaced(row.calls);
            error = writeWholeFile(target, std::string(100000, 'x'));
        }
        ASSERT_TRUE(error.has_value()) << row.step;
        EXPECT_EQ(error->step, row.expected) << row.step;
        EXPECT_EQ(error->error, row.error) << row.step;
        EXPECT_EQ(describe(*error), row.told) << row.step;
        EXPECT_EQ(contents(target), "the old file, whole\n") << row.step;
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"1582.csv"}) << row.step << ": nothing left beside it";

        fs::remove(target);
        {
            const testing::ReplacedSystemCalls replaced(row.calls);
            ASSERT_TRUE(writeWholeFile(target, "new").has_value()) << row.step;
        }
        EXPECT_TRUE(namesIn(folder).empty()) << row.step << ": no file where there was none";
    }
}

// A folder, a FIFO (which would block until read) and a device keep no file: they are refused
// before anything is opened, and stay as they were.
TEST_F(WholeFile, WhatIsNotARegularFileIsRefused) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directories(folder / "folder");
    for (const fs::path& target : {folder / "fifo", folder / "folder", fs::path("/dev/full"), fs::path("/dev/null")}) {
        const auto error = writeWholeFile(target, "x");
        ASSERT_TRUE(error.has_value()) << target;
        EXPECT_EQ(error->step, Step::refused) << target;
        EXPECT_EQ(describe(*error), "not a regular file");
    }
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"fifo", "folder"}));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    const auto nowhere = writeWholeFile(folder / "no such folder" / "x.csv", "x");
    ASSERT_TRUE(nowhere.has_value());
    EXPECT_EQ(nowhere->step, Step::create);
    EXPECT_EQ(nowhere->error, ENOENT);
}

// A writer that opens the file by its name (a printer) writes it between open() and commit(); the
// file destroyed before its commit is removed.
TEST_F(WholeFile, AFileBesideIsWrittenByNameOrRemoved) {
    const fs::path target = folder / "page.pdf";
    {
        auto opened = FileBeside::open(target);
        ASSERT_TRUE(std::holds_alternative<FileBeside>(opened));
        FileBeside& file = std::get<FileBeside>(opened);
        EXPECT_EQ(fs::path(file.path()).parent_path(), folder);
        put(file.path(), "%PDF-1.4 ...");
        EXPECT_FALSE(fs::exists(target)) << "not in place before the commit";
        ASSERT_EQ(file.commit(), std::nullopt);
    }
    EXPECT_EQ(contents(target), "%PDF-1.4 ...");
    {
        auto opened = FileBeside::open(target);
        ASSERT_TRUE(std::holds_alternative<FileBeside>(opened));
        ASSERT_EQ(std::get<FileBeside>(opened).write("half a PDF"), std::nullopt);
    }
    EXPECT_EQ(contents(target), "%PDF-1.4 ...");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"page.pdf"});
}

}  // namespace
}  // namespace nurukata::files
