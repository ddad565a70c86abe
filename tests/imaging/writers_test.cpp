// What every writer promises on any platform: failures reported without a leftover file, any path, the same bytes
// every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "imaging/depth.h"
#include "imaging/writers.h"
#include "tests/imaging/synthetic.h"
#include "tests/support/scratch_folder.h"

namespace vistrel::imaging {
namespace {

namespace fs = std::filesystem;
using vistrel::testing_support::ScratchFolder;

// One encoder with its options already fixed, behind a signature common to the four formats, so
// that a test can loop over them. The extension carries its dot, as the result of
// fs::path::extension() does, and the two can be compared directly.
struct Writer {
    const char* extension;
    std::function<bool(const fs::path&, const Image&, WriteError*)> writeTelling;

    [[nodiscard]] bool write(const fs::path& path, const Image& image) const {
        return writeTelling(path, image, nullptr);
    }
};

// The order matters: the test of the largest sides picks entries by index and pairs 0 to 3 with
// the BMP, JPEG, GIF and PNG limits. A new format goes at the end, and needs its own row there.
const Writer kWriters[] = {
    {".bmp", [](const fs::path& p, const Image& i, WriteError* e) { return WriteBmp(p, i, e); }},
    {".jpg", [](const fs::path& p, const Image& i, WriteError* e) { return WriteJpeg(p, i, 85, true, e); }},
    {".gif",
     [](const fs::path& p, const Image& i, WriteError* e) {
         return WriteGif(p, i, GifOptions{true, 0xFFFFFF, 0}, e);
     }},
    {".png",
     [](const fs::path& p, const Image& i, WriteError* e) {
         return WritePng(p, i, PngOptions{false, 0xFFFFFF, 0}, e);
     }},
};

// Gives an empty vector when the file cannot be opened, so two missing files would compare equal.
// Callers therefore establish first that the files were written, or compare with known bytes.
std::vector<char> Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory iterator promises no order, so the names are sorted before they are compared. The
// callers are in the part that Windows does not build, hence maybe_unused.
[[maybe_unused]] std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Writers, ReportFailureAndLeaveNoFile) {
    ScratchFolder dir;
    fs::create_directory(dir / "a folder");
    const Image image = synthetic::Screenshot(64, 48);
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.extension);
        const fs::path empty = dir / (std::string("empty") + w.extension);
        EXPECT_FALSE(w.write(empty, Image{}));
        EXPECT_FALSE(fs::exists(empty));

        // The parent folder does not exist, and the writer must not create it on the way to
        // failing.
        EXPECT_FALSE(w.write(dir / "missing" / (std::string("x") + w.extension), image));
        EXPECT_FALSE(fs::exists(dir / "missing"));

        // Here the target name is itself a folder, which cleaning up after the failure must not
        // remove.
        EXPECT_FALSE(w.write(dir / "a folder", image));
        EXPECT_TRUE(fs::is_directory(dir / "a folder"));
    }
}

// The reason a failed file gives, which the user is told; a picture that cannot be encoded gives none.
TEST(Writers, FailuresSayWhy) {
    ScratchFolder dir;
    fs::create_directory(dir / "a folder");
    // The temporary stream closes at the end of the statement, so the file is on disk before a
    // writer tries to use it as a folder.
    std::ofstream(dir / "a file") << "x";
    const Image picture = synthetic::Screenshot(300, 200);
    const Image nothing;
    struct Case {
        const char* name;
        fs::path path;
        // Only a reference is held, so both images have to be declared before the table and
        // outlive it.
        const Image& image;
        WriteError want;
    } cases[] = {
        {"folder missing", dir / "missing" / "x", picture, WriteError::NoFolder},
        {"a file where the folder should be", dir / "a file" / "x", picture, WriteError::NoFolder},
        {"nothing to encode", dir / "x", nothing, WriteError::None},
#ifndef _WIN32
        {"disk full", "/dev/full", picture, WriteError::DiskFull},
        {"name too long", dir / std::string(300, 'n'), picture, WriteError::NameTooLong},
#endif
    };
    for (const Case& c : cases) {
        for (const Writer& w : kWriters) {
            SCOPED_TRACE(std::string(c.name) + " " + w.extension);
            WriteError error = WriteError::None;
            fs::path path = c.path;
            // The device must keep its exact name, or the path would be an ordinary file name in
            // /dev. The others get the extension: the long name becomes 304 characters, above the
            // usual limit of 255 bytes for one name.
            if (path != "/dev/full") path += w.extension;
            EXPECT_FALSE(w.writeTelling(path, c.image, &error));
            EXPECT_EQ(error, c.want);
        }
    }
}

#ifndef _WIN32
// On Linux /dev/full can be opened, but writing to it fails as if no space were left. A writer
// that deleted its target after a failure, or renamed a file over it, would destroy the device
// node, which the second check would notice.
TEST(Writers, FullDiskFailsAndLeavesTheDeviceAlone) {
    const Image image = synthetic::Screenshot(300, 200);
    for (const Writer& w : kWriters) {
        EXPECT_FALSE(w.write("/dev/full", image)) << w.extension;
        EXPECT_TRUE(fs::is_character_file("/dev/full")) << w.extension;
    }
}

// A file size limit stands for a disk that fills up in the middle of a file.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default;
    // ignored, it lets the write fail with an error instead. Only the soft limit changes, so the
    // destructor can raise it again without privileges. The limit holds for the whole process, so
    // keep the scope of this object small.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order: the limit rises before the old handler returns, so no write can
    // meet the low limit with the default action in place.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

// A write that fails half-way leaves the file that had the name as it was, and nothing else.
TEST(Writers, FailedWriteKeepsTheFileThatWasThere) {
    ScratchFolder dir;
    const Image image = synthetic::Screenshot(800, 600);
    // Longer than the 20000 bytes allowed below, so it has to be written before the limit is set,
    // and a target that was truncated or partly overwritten would differ from it.
    const std::string before(30000, 'o');
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.extension);
        const std::string name = std::string("kept") + w.extension;
        std::ofstream(dir / name, std::ios::binary) << before;
        {
            FileSizeLimit limit(20000);
            EXPECT_FALSE(w.write(dir / name, image));
        }
        EXPECT_EQ(Contents(dir / name), std::vector<char>(before.begin(), before.end()));
        // A temporary file left behind would show up as a second name.
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{name});
        fs::remove(dir / name);
    }
}

// A process killed in the middle of a file (here by the file size limit's signal) leaves no part of it under the
// final name, and the file that had the name before is untouched.
TEST(Writers, KilledWriteLeavesNoPartOfAFileUnderItsName) {
    ScratchFolder dir;
    const Image image = synthetic::Screenshot(800, 600);
    for (const Writer& w : kWriters) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(w.extension) + (existing ? " over a file" : " new"));
            const fs::path path = dir / (std::string("killed") + w.extension);
            if (existing) std::ofstream(path, std::ios::binary) << "before";
            // Empties the C streams before the process is copied, so the child holds no pending
            // output of the parent that could be printed twice.
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                // The default action of SIGXFSZ also dumps core, and a zero limit prevents that
                // file.
                const rlimit noCore{0, 0};
                setrlimit(RLIMIT_CORE, &noCore);
                // An ignored signal stays ignored across fork, and the write would then return an
                // error instead of killing the child.
                signal(SIGXFSZ, SIG_DFL);
                rlimit limited{};
                getrlimit(RLIMIT_FSIZE, &limited);
                limited.rlim_cur = 20000;
                setrlimit(RLIMIT_FSIZE, &limited);
                (void)w.write(path, image);
                // Reached only if the limit did not stop the writer. It skips the destructors and
                // exit handlers copied from the parent, and the parent sees a normal exit, which
                // fails its check for the signal.
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not cut off";
            if (existing) {
                EXPECT_EQ(Contents(path), (std::vector<char>{'b', 'e', 'f', 'o', 'r', 'e'}));
            } else {
                EXPECT_FALSE(fs::exists(path));
            }
            // Whatever the killed writer left is not named like a finished file.
            for (const std::string& name : namesIn(dir.path())) {
                // For the .bmp writer a leftover called killed.bmp.tmp would pass, since its
                // extension is .tmp, while other.bmp would fail.
                EXPECT_TRUE(name == path.filename().string() || fs::path(name).extension() != w.extension) << name;
            }
            // A killed child cannot tidy up, so the folder is emptied and made again before the
            // next case.
            fs::remove_all(dir.path());
            fs::create_directory(dir.path());
        }
    }
}

TEST(Writers, FileCutShortIsRemoved) {
    ScratchFolder dir;
    const Image image = synthetic::Screenshot(800, 600);
    constexpr rlim_t kLimit = 20000;
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.extension);
        const fs::path whole = dir / (std::string("whole") + w.extension);
        // The same picture is first written without a limit, which proves that its file exceeds
        // 20000 bytes and that the second write must run into the limit.
        ASSERT_TRUE(w.write(whole, image));
        ASSERT_GT(fs::file_size(whole), kLimit);
        const fs::path cut = dir / (std::string("cut") + w.extension);
        {
            FileSizeLimit limit(kLimit);
            EXPECT_FALSE(w.write(cut, image));
        }
        EXPECT_FALSE(fs::exists(cut));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{whole.filename().string()});
        fs::remove(whole);
    }
}
#endif

TEST(Writers, AcceptAnyCharacterInPaths) {
    ScratchFolder dir;
    const fs::path folder = dir / fs::path(u"フォルダ ü");
    fs::create_directory(folder);
    const Image image = synthetic::FlatUi(50, 40);
    for (const Writer& w : kWriters) {
        const std::string extension = w.extension;
        // The extension is widened one char at a time, which works because it is plain ASCII. The
        // name starts from UTF-16, so fs::path does the conversion to the platform's encoding,
        // including the emoji's surrogate pair.
        const fs::path path =
            folder / fs::path(u"スクリーンショット 😀 " + std::u16string(extension.begin(), extension.end()));
        ASSERT_TRUE(w.write(path, image)) << extension;
        EXPECT_TRUE(fs::is_regular_file(path)) << extension;
        EXPECT_GT(fs::file_size(path), 0u) << extension;
    }
    // One entry for each writer: no name was mangled into another and no temporary file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), std::ssize(kWriters));
}

TEST(Writers, ReplaceAnExistingFileAndRepeatTheSameBytes) {
    ScratchFolder dir;
    // Large enough for several compression blocks written by several threads.
    const Image image = synthetic::Screenshot(1024, 768);
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.extension);
        const fs::path first = dir / (std::string("first") + w.extension);
        const fs::path second = dir / (std::string("second") + w.extension);
        // 5 << 20 is 5242880 bytes, more than the 3145728 that 1024 x 768 pixels take even at 32
        // bits. A writer that did not cut off the old content would leave a tail of x and the
        // comparison would fail.
        std::ofstream(second, std::ios::binary) << std::string(5 << 20, 'x');
        ASSERT_TRUE(w.write(first, image));
        ASSERT_TRUE(w.write(second, image));
        EXPECT_EQ(Contents(first), Contents(second));
    }
}

// The sides of a saved image are decided with these limits, so each must be exactly what its writer takes.
TEST(Writers, TakeImagesUpToTheirLargestSide) {
    ScratchFolder dir;
    const struct {
        const Writer& writer;
        int maxSide;
    } cases[] = {{kWriters[0], kBmpMaxSide},
                 {kWriters[1], kJpegMaxSide},
                 {kWriters[2], kGifMaxSide},
                 {kWriters[3], kPngMaxSide}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer.extension);
        for (const bool wide : {true, false}) {
            // The other side is only 2 pixels, which keeps the memory small at the largest sizes.
            const Image image(wide ? c.maxSide : 2, wide ? 2 : c.maxSide, 24);
            EXPECT_TRUE(c.writer.write(dir / (std::string(wide ? "wide" : "high") + c.writer.extension), image));
        }
        // One pixel too many is tried only where the format's limit lies below that of Image, so
        // the picture built here stays within what Image allows.
        if (c.maxSide < Image::kMaxSide) {
            const fs::path over = dir / (std::string("over") + c.writer.extension);
            EXPECT_FALSE(c.writer.write(over, Image(c.maxSide + 1, 2, 24)));
            EXPECT_FALSE(fs::exists(over));
        }
    }
}

TEST(Writers, TakeEveryDepth) {
    ScratchFolder dir;
    for (const int depth : {32, 24, 16, 8}) {
        // A fresh picture for each depth, so no conversion starts from an already reduced one. A
        // row of 33 pixels takes 99, 66 or 33 bytes at 24, 16 and 8 bits, none a multiple of four,
        // so formats that pad their rows have to do so.
        Image image = synthetic::Screenshot(33, 17);
        ConvertDepth(image, depth);
        for (const Writer& w : kWriters) {
            EXPECT_TRUE(w.write(dir / (std::to_string(depth) + w.extension), image)) << depth << w.extension;
        }
    }
}

}  // namespace
}  // namespace vistrel::imaging
