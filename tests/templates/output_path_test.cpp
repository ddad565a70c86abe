/*
 * Plans where a capture is saved and checks the path, the serial number and the limits, with a
 * disk that exists only in memory. A request carries the templates, the time and the stored
 * number, and two probes tell PlanOutputPath whether a folder exists and whether a name is taken.
 * Once a save is over, SerialToStore turns the plan and its outcome into the number to keep, which
 * links one save to the next. The name and folder helpers are also checked by themselves, and
 * random templates run through the whole planning at the end.
 */
#include "capture/output/output_path.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/templates/japanese_date_names.h"

namespace vistrel {
namespace {

const LocalTime kDec17 = MakeLocalTime(2011, 12, 17, 10, 20, 30);

// Folders and files by full path, as the probes of the window code see them.
struct FakeDisk {
    // Folders are held with a closing backslash, the form in which the planner asks for them; an
    // entry without it would not be found.
    std::set<std::wstring> folders;
    std::set<std::wstring> files;
    // Counts the questions about names only, not those about folders.
    int probes = 0;

    // The probes keep a pointer to this disk, so it must outlive them, and what a test adds later
    // is seen by the next question.
    PathProbe folderExists() {
        return [this](const std::wstring& folder) { return folders.count(folder) != 0; };
    }
    PathProbe nameTaken() {
        return [this](const std::wstring& base) {
            ++probes;
            // The dot keeps longer names apart: 0001x.png does not begin with "0001." and so
            // leaves 0001 free.
            const std::wstring withDot = base + L'.';
            if (files.count(base) != 0) return true;
            // The set is sorted, so the paths beginning with the base and a dot lie side by side
            // from lower_bound on, and the first other path ends the loop.
            for (auto it = files.lower_bound(withDot); it != files.end() && it->rfind(withDot, 0) == 0; ++it) {
                // HoldsName gets the bare file name. Where it says no, as for the leftover
                // 0001.~0, the file does not block the number.
                if (HoldsName(it->substr(it->rfind(L'\\') + 1))) return true;
            }
            return false;
        };
    }
    OutputPath plan(const OutputPathRequest& request) { return PlanOutputPath(request, folderExists(), nameTaken()); }
};

// With stored number 0 this request leads to C:\pics\2011-12-17\0001. The values fill the members
// of the request by position, so their order has to follow its declaration.
OutputPathRequest Defaults(int32_t storedSerial, bool writesFile = true) {
    return {L"C:\\pics", L"%Y-%m-%d", L"%n4", kDec17, storedSerial, writesFile, kJapaneseDateNames};
}

TEST(OutputPath, SerialSearch) {
    const std::wstring day = L"C:\\pics\\2011-12-17\\";
    struct Case {
        const char* name;
        int32_t stored;
        bool writesFile;
        bool folderThere;
        std::vector<std::wstring> files;  // in the day folder
        std::wstring wantBase;            // "" when the folder is used as it is
        int32_t wantSerial;
        bool wantCreate;
    } cases[] = {
        {"new folder: created, serial starts again", 0, true, false, {}, L"0001", 1, true},
        {"new folder resets a high stored number", 41, true, false, {}, L"0001", 1, true},
        {"any extension counts", 1, true, true, {L"0002.png", L"0003.bmp"}, L"0004", 4, false},
        {"free numbers below the stored one are not reused",
         5,
         true,
         true,
         {L"0001.png", L"0002.png", L"0003.png"},
         L"0006",
         6,
         false},
        {"a file without extension counts too", 0, true, true, {L"0001"}, L"0002", 2, false},
        {"0001x.png is another name", 0, true, true, {L"0001x.png"}, L"0001", 1, false},
        {"clipboard only: no folder, the serial still grows", 5, false, false, {}, L"0006", 6, false},
        {"clipboard only steps over taken numbers", 5, false, true, {L"0006.jpg", L"0007.gif"}, L"0008", 8, false},
    };
    // The search starts one above the stored number and climbs to the first free name: stored 1
    // with 0002.png and 0003.bmp gives 0004. A folder still to be made starts again from 1, so 41
    // leads to 0001. A clipboard-only plan makes no folder and therefore goes on from 5 to 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDisk disk;
        if (c.folderThere) disk.folders.insert(day);
        for (const auto& f : c.files) disk.files.insert(day + f);
        const OutputPath out = disk.plan(Defaults(c.stored, c.writesFile));
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.folder, day);
        EXPECT_EQ(out.basePath, day + c.wantBase);
        EXPECT_EQ(out.serial, c.wantSerial);
        EXPECT_EQ(out.createFolder, c.wantCreate);
    }
}

TEST(OutputPath, FolderAssembly) {
    FakeDisk disk;
    OutputPathRequest request = Defaults(0);
    request.imageFolder = L"C:\\pics\\";
    EXPECT_EQ(disk.plan(request).basePath, L"C:\\pics\\2011-12-17\\0001") << "no second backslash";

    request.folderTemplate = L"";
    disk.folders.insert(L"C:\\pics\\");
    OutputPath out = disk.plan(request);
    EXPECT_EQ(out.basePath, L"C:\\pics\\0001") << "an empty folder name puts the files into the image folder";
    EXPECT_FALSE(out.createFolder);

    // Folder templates know no serial number, so the token stays as text. Otherwise each save
    // would open a folder of its own.
    request.folderTemplate = L"%n4";
    EXPECT_EQ(disk.plan(request).folder, L"C:\\pics\\%n4\\");

    request.folderTemplate = std::wstring(128, L'x');  // too long: empty expansion
    EXPECT_EQ(disk.plan(request).folder, L"C:\\pics\\");
}

TEST(OutputPath, TemplatesCannotLeaveTheImageFolder) {
    struct Case {
        std::wstring folderTemplate, fileTemplate, wantBase;
    } cases[] = {
        // Each part of a folder template is a folder of its own; ".." and empty parts are dropped.
        {L"..", L"%n4", L"C:\\pics\\0001"},
        {L".", L"%n4", L"C:\\pics\\_\\0001"},
        {L"..\\..\\Windows", L"%n4", L"C:\\pics\\Windows\\0001"},
        {L"%Y/%m", L"%n4", L"C:\\pics\\2011\\12\\0001"},
        {L"%Y\\%m", L"%n4", L"C:\\pics\\2011\\12\\0001"},
        {L"\\\\server\\share\\", L"%n4", L"C:\\pics\\server\\share\\0001"},
        {L"C:\\Windows", L"%n4", L"C:\\pics\\C_\\Windows\\0001"},
        {L"a\\..\\..\\b/../c", L"%n4", L"C:\\pics\\a\\b\\c\\0001"},
        {L"nul\\x. \\ ..y..", L"%n4", L"C:\\pics\\_nul\\x__\\ ..y__\\0001"},
        {L"\\/\\", L"%n4", L"C:\\pics\\0001"},
        {L"C:%Y", L"a:b*c?d\"e<f>g|h\ti", L"C:\\pics\\C_2011\\a_b_c_d_e_f_g_h_i"},
        {L"x", L"%Y\\%m", L"C:\\pics\\x\\2011_12"},
        {L"x", L"..\\..\\evil", L"C:\\pics\\x\\.._.._evil"},
        {L"x", L"*", L"C:\\pics\\x\\_"},
        {L"nul", L"CON", L"C:\\pics\\_nul\\_CON"},
        {L"x", L"com%n1", L"C:\\pics\\x\\_com1"},
        {L"x", L"lpt1.x", L"C:\\pics\\x\\_lpt1.x"},
        {L"x", L"console", L"C:\\pics\\x\\console"},
    };
    // In a folder template both slashes separate folders, while in a file template they become
    // underscores, so "..\..\evil" ends as the single name ".._.._evil". Dots and blanks at the
    // end of a part are replaced because Windows drops them, which is also why "." turns into "_".
    // Reserved device names get an underscore in front, with or without an extension, but
    // "console" merely begins like one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folderTemplate << " / " << c.fileTemplate);
        // The template com%n1 shows that names are checked after the serial is in place: it
        // becomes a device name only once the 1 is filled in.
        FakeDisk disk;
        OutputPathRequest request = Defaults(0);
        request.folderTemplate = c.folderTemplate;
        request.fileTemplate = c.fileTemplate;
        EXPECT_EQ(disk.plan(request).basePath, c.wantBase);
    }
}

TEST(OutputPath, NamesWithoutSerialGetASuffix) {
    FakeDisk disk;
    const std::wstring day = L"C:\\pics\\2011-12-17\\";
    disk.folders.insert(day);
    OutputPathRequest request = Defaults(7);
    request.fileTemplate = L"shot-%H%M";
    OutputPath out = disk.plan(request);
    EXPECT_EQ(out.basePath, day + L"shot-1020");
    EXPECT_EQ(out.serial, 8) << "the serial still grows";

    // The plain name counts as the first, so suffixes begin with _2. Both names are taken here,
    // each under another extension, and _3 is next.
    disk.files = {day + L"shot-1020.png", day + L"shot-1020_2.jpg"};
    out = disk.plan(request);
    EXPECT_EQ(out.basePath, day + L"shot-1020_3");

    // Nothing usable in the template: the default serial name.
    for (const std::wstring& tmpl : {std::wstring(), std::wstring(200, L'x')}) {
        // 200 characters exceed the expansion limit and give an empty name, just as the empty
        // template does.
        request.fileTemplate = tmpl;
        out = disk.plan(request);
        EXPECT_EQ(out.basePath, day + L"0008");
        EXPECT_EQ(out.serial, 8);
    }
}

TEST(OutputPath, SearchesAreBounded) {
    FakeDisk disk;
    // Counts the question before it answers yes, in the same field the disk's own probe uses.
    const PathProbe everythingTaken = [&disk](const std::wstring&) { return ++disk.probes, true; };
    for (const wchar_t* tmpl : {L"%n4", L"fixed"}) {
        SCOPED_TRACE(testing::Message() << tmpl);
        disk.probes = 0;
        OutputPathRequest request = Defaults(10);
        request.fileTemplate = tmpl;
        const OutputPath out = PlanOutputPath(request, disk.folderExists(), everythingTaken);
        EXPECT_EQ(out.status, OutputPathStatus::NoFreeName);
        // With everything taken, a serial search could otherwise walk through the whole int32
        // range, asking about a name each time. The exact count also shows that it does not give
        // up early.
        EXPECT_EQ(disk.probes, kMaxNameProbes);
        EXPECT_TRUE(out.basePath.empty());
    }
}

// A path that cannot be made uses up no serial number, whatever the search tried.
TEST(OutputPath, RefusedPathsKeepTheStoredNumber) {
    const PathProbe everythingTaken = [](const std::wstring&) { return true; };
    struct Case {
        const char* name;
        std::wstring imageFolder, fileTemplate;
        bool folderThere;
        OutputPathStatus status;
    } cases[] = {
        {"every serial name taken", L"C:\\pics", L"%n4", true, OutputPathStatus::NoFreeName},
        {"every suffixed name taken", L"C:\\pics", L"fixed", true, OutputPathStatus::NoFreeName},
        {"new folder, every name taken", L"C:\\pics", L"%n4", false, OutputPathStatus::NoFreeName},
        // 0011 to 9999 fit exactly (255 characters); 10000 does not.
        {"names grow too long", L"C:\\" + std::wstring(236, L'p'), L"%n4", true, OutputPathStatus::TooLong},
        {"empty image folder", L"", L"%n4", false, OutputPathStatus::EmptyImageFolder},
    };
    // The 236 letters, the drive and the day folder make 251 characters, so four digits reach the
    // limit of 255. All 9989 names from 0011 to 9999 are tried before the length ends that search;
    // a kMaxNameProbes below this would end it as NoFreeName instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputPathRequest request = Defaults(10);
        request.imageFolder = c.imageFolder;
        request.fileTemplate = c.fileTemplate;
        const PathProbe folderExists = [&c](const std::wstring&) { return c.folderThere; };
        const OutputPath out = PlanOutputPath(request, folderExists, everythingTaken);
        EXPECT_EQ(out.status, c.status);
        // The plan hands back the stored 10 and not the last number it tried.
        EXPECT_EQ(out.serial, 10);
        EXPECT_FALSE(out.createFolder);
    }
}

// Saves one after another, each as the save commands make it: the folder made when the plan says so (and removed
// again when nothing was written into it), the file written or not, and the serial number stored as SerialToStore
// says.
TEST(OutputPath, OnlyWrittenSavesUseUpNumbers) {
    const std::wstring day = L"C:\\pics\\2011-12-17\\";
    enum Outcome { kWritten, kWriteFails, kFolderFails, kClipboardMade, kClipboardFails };
    struct Case {
        const char* name;
        int32_t stored;
        bool folderThere;
        std::vector<std::wstring> files;  // in the day folder
        std::vector<Outcome> saves;
        std::vector<std::wstring> wantWritten;  // in the day folder, in order
        int32_t wantStored;
    } cases[] = {
        {"full disk twice, then room", 8, true, {L"0008.png"}, {kWriteFails, kWriteFails, kWritten}, {L"0009"}, 9},
        {"a folder that cannot be made keeps the number", 41, false, {}, {kFolderFails, kFolderFails}, {}, 41},
        {"a new folder left empty starts from 1 once written",
         41,
         false,
         {},
         {kWriteFails, kWritten, kWritten},
         {L"0001", L"0002"},
         2},
        {"a killed save's temporary blocks no number",
         0,
         true,
         {L"0001.~0", L"0002.~9"},
         {kWritten, kWritten},
         {L"0001", L"0002"},
         2},
        {"only the writer's own temporaries are passed over",
         0,
         true,
         {L"0001.~10", L"0002.~", L"0003.~a"},
         {kWritten},
         {L"0004"},
         4},
        {"a clipboard-only save uses up a number once made", 5, true, {}, {kClipboardFails, kClipboardMade}, {}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDisk disk;
        if (c.folderThere) disk.folders.insert(day);
        // A tilde and exactly one digit as the extension mark a temporary file, which leaves its
        // number free. The endings .~10, .~ and .~a do not match this and count as ordinary files,
        // so the three of them push the next name to 0004.
        for (const auto& f : c.files) disk.files.insert(day + f);
        int32_t stored = c.stored;
        std::vector<std::wstring> written;
        // Each plan starts from the number that the save before it left. Stored 8 plans 0009 three
        // times, because the two failed writes store nothing, and ends with 9.
        for (const Outcome outcome : c.saves) {
            // A failed folder or a failed write still belongs to a save that wanted a file, so
            // both are planned with writesFile set.
            const bool clipboardOnly = outcome == kClipboardMade || outcome == kClipboardFails;
            const OutputPath plan = disk.plan(Defaults(stored, !clipboardOnly));
            ASSERT_TRUE(plan.ok());
            const bool fileWritten = outcome == kWritten;
            // A new folder stays only when a file got into it. After a failed write it is missing
            // again, so the next plan starts from 1 once more: stored 41 remains through the
            // failure, then 0001 and 0002 are written and 2 is stored.
            if (plan.createFolder && fileWritten) disk.folders.insert(plan.folder);
            if (fileWritten) {
                // The file becomes part of the disk, so the next plan has to step over its name.
                disk.files.insert(plan.basePath + L".png");
                written.push_back(plan.basePath.substr(day.size()));
            }
            // The flags tell whether a file was wanted, whether it was written and whether the
            // clipboard got its copy. An empty answer means that the stored number stays.
            const auto serial = SerialToStore(plan, {!clipboardOnly, fileWritten, outcome == kClipboardMade});
            if (serial) stored = *serial;
        }
        EXPECT_EQ(written, c.wantWritten);
        EXPECT_EQ(stored, c.wantStored);
    }
}

TEST(OutputPath, RefusedPlanStoresNoNumber) {
    FakeDisk disk;
    const OutputPath refused =
        PlanOutputPath(Defaults(10), disk.folderExists(), [](const std::wstring&) { return true; });
    ASSERT_EQ(refused.status, OutputPathStatus::NoFreeName);
    // The same flags turn a stored 5 into 6 when the plan is good, so here it is the status of the
    // plan that decides.
    EXPECT_EQ(SerialToStore(refused, {false, false, true}), std::nullopt) << "not even for the clipboard";
}

// The top of the range is no dead end: the numbers go on from 1.
TEST(OutputPath, SerialsGoOnFromOneAfterTheTop) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    const std::wstring day = L"C:\\pics\\2011-12-17\\";
    struct Case {
        const char* name;
        int32_t stored;
        std::vector<std::wstring> files;
        std::wstring wantName;
        int32_t wantSerial;
    } cases[] = {
        {"the last number", kTop - 1, {}, L"2147483647", kTop},
        {"stored at the top", kTop, {}, L"0001", 1},
        {"stored at the top, 0001 taken", kTop, {L"0001.png"}, L"0002", 2},
        {"the last number taken", kTop - 1, {L"2147483647.bmp"}, L"0001", 1},
    };
    // Stored kTop - 1 still gives the top number itself, written with all its ten digits since %n4
    // sets only a least width. The step after it goes to 1 instead of overflowing, also in the
    // middle of a search: when 2147483647.bmp is taken, the next name tried is 0001.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDisk disk;
        disk.folders.insert(day);
        for (const auto& f : c.files) disk.files.insert(day + f);
        const OutputPath out = disk.plan(Defaults(c.stored));
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.basePath, day + c.wantName);
        EXPECT_EQ(out.serial, c.wantSerial);
    }

    // Without a serial token the number still goes on from 1.
    FakeDisk disk;
    disk.folders.insert(day);
    // A fixed name needs no number, but the counter moves on all the same and must wrap here too.
    OutputPathRequest request = Defaults(kTop);
    request.fileTemplate = L"fixed";
    EXPECT_EQ(disk.plan(request).serial, 1);
}

TEST(OutputPath, PathLimits) {
    // folder = image folder + "\2011-12-17\" (12 more), base path = folder + 4 digits.
    struct Case {
        std::size_t imageFolderLength;
        bool folderThere;
        int32_t stored;
        OutputPathStatus want;
    } cases[] = {
        {236, false, 0, OutputPathStatus::Ok},       // new folder of 247 characters
        {237, false, 0, OutputPathStatus::TooLong},  // CreateDirectoryW would refuse 248
        {239, true, 0, OutputPathStatus::Ok},        // base path of 255
        {240, true, 0, OutputPathStatus::TooLong},
        {239, true, 9999, OutputPathStatus::TooLong},  // 10000 needs one more
        {300, true, 0, OutputPathStatus::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imageFolderLength << " stored " << c.stored);
        // The drive takes three characters of the length, so 239 plus 12 for the day folder plus
        // four digits gives 255.
        const std::wstring imageFolder = L"C:\\" + std::wstring(c.imageFolderLength - 3, L'p');
        FakeDisk disk;
        if (c.folderThere) disk.folders.insert(imageFolder + L"\\2011-12-17\\");
        OutputPathRequest request = Defaults(c.stored);
        request.imageFolder = imageFolder;
        const OutputPath out = disk.plan(request);
        EXPECT_EQ(out.status, c.want);
        if (out.ok()) {
            // Four characters for an extension such as .png and one for the closing null must
            // still fit into the 260 of MAX_PATH.
            EXPECT_LE(out.basePath.size() + 4 + 1, 260u);
        } else {
            EXPECT_TRUE(out.basePath.empty());
            EXPECT_FALSE(out.createFolder);
            EXPECT_EQ(out.serial, c.stored) << "the stored number stays";
        }

        // The same request without a file has to succeed even where the path was too long, because
        // no path is going to be opened.
        request.writesFile = false;
        EXPECT_TRUE(disk.plan(request).ok()) << "the clipboard needs no file path";
    }

    FakeDisk disk;
    OutputPathRequest request = Defaults(3);
    request.imageFolder = L"";
    EXPECT_EQ(disk.plan(request).status, OutputPathStatus::EmptyImageFolder);
    request.writesFile = false;
    const OutputPath clipboard = disk.plan(request);
    EXPECT_TRUE(clipboard.ok());
    // Even without an image folder the clipboard save gets the next number.
    EXPECT_EQ(clipboard.serial, 4);
}

TEST(OutputPath, MakeSafeName) {
    struct Case {
        std::wstring in, want;
    } cases[] = {
        {L"plain name", L"plain name"},
        {L"", L""},
        {L"a/b\\c:d", L"a_b_c_d"},
        {std::wstring(L"a\0b\x1f", 4), L"a_b_"},
        {L"trailing. .", L"trailing___"},
        {L"...", L"___"},
        {L".hidden", L".hidden"},
        {L"Aux", L"_Aux"},
        {L"aux .png", L"_aux .png"},
        {L"COM\u00B9", L"_COM\u00B9"},
        {L"COM10", L"COM10"},
        {L"CONOUT$", L"_CONOUT$"},
        {L"日本語%n", L"日本語%n"},
    };
    // Each unsuitable character is replaced by one underscore, so only reserved names grow longer.
    // The text with a null inside is built with its length, as the plain constructor would stop at
    // the null. Device names match in either letter case, with a blank before the extension, and
    // with a superscript digit; COM10 has one digit too many to be one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        EXPECT_EQ(MakeSafeName(c.in), c.want);
    }
}

TEST(OutputPath, FolderChain) {
    using Chain = std::vector<std::wstring>;
    struct Case {
        std::wstring path;
        Chain want;
    } cases[] = {
        {L"C:\\pics\\2011-12-17\\", {L"C:\\pics", L"C:\\pics\\2011-12-17"}},
        // Typed into the settings file by hand: Windows takes slashes as separators too.
        {L"C:/Users/me/pics/\\2011\\", {L"C:/Users", L"C:/Users/me", L"C:/Users/me/pics", L"C:/Users/me/pics/\\2011"}},
        {L"C:\\pics", {}},
        {L"\\\\server\\share\\pics\\", {L"\\\\server", L"\\\\server\\share", L"\\\\server\\share\\pics"}},
        {L"\\top\\", {L"\\top"}},
        {L"relative\\dir\\", {L"relative", L"relative\\dir"}},
        {L"", {}},
    };
    // Each entry is the path up to a separator, outermost folder first, the order needed to make
    // them one level at a time. A bare drive is left out and a doubled separator adds no entry,
    // though it stays in the text of the deeper ones. A last part without a separator is not taken
    // as a folder, so "C:\pics" gives an empty chain.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path);
        EXPECT_EQ(FolderChain(c.path), c.want);
    }
}

// Random templates of percent signs, token letters, digits, separators,
// control characters and non-ASCII text: no crash (the sanitizer build checks
// memory and arithmetic), and every result keeps the limits and stays inside
// the image folder.
TEST(OutputPath, RandomTemplatesStayWithinLimits) {
    // Percent signs and the letter n are repeated so that random picks often form tokens. The null
    // is added as a string of its own because a literal would end there. Where wchar_t has 16
    // bits, the last character is a surrogate pair whose halves can be picked singly.
    const std::wstring alphabet = std::wstring(L"%%%%%%nnnn0123456789YymbBdwaApIHMSjUWxc#\\/:*?\"<>|. _") +
                                  L"日本\u00B9" + std::wstring(1, L'\0') + L"\t" + L"\U0001F600";
    // The fixed seed lets a failure be repeated with the same standard library.
    std::mt19937 random(12345);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto randomTemplate = [&] {
        std::wstring t;
        // About a quarter of the templates draw a length of up to 199, which can pass the
        // expansion limit; the others have at most 11 characters and mostly test short
        // combinations.
        for (int i = pick(pick(4) == 0 ? 200 : 12); i > 0; --i) t += alphabet[pick(static_cast<int>(alphabet.size()))];
        return t;
    };

    // Without and with a closing backslash, empty, and long enough to come close to the path
    // limits.
    const std::wstring imageFolders[] = {L"C:\\pics", L"C:\\pics\\", L"", L"C:\\" + std::wstring(230, L'p')};
    for (int round = 0; round < 100000; ++round) {
        const std::wstring folderTemplate = randomTemplate();
        const std::wstring fileTemplate = randomTemplate();
        // Days stop at 28, so every month has them.
        const LocalTime time = MakeLocalTime(1990 + pick(60), 1 + pick(12), 1 + pick(28), pick(24), pick(60), pick(60));
        // The generator gives 32 unsigned bits. Taking off 2^31 moves them onto the int32 range,
        // negative numbers included, so the narrowing to storedSerial below loses nothing.
        const int64_t serial = static_cast<int64_t>(random()) - (int64_t{1} << 31);

        const std::wstring folderName = FormatTime(folderTemplate, time, kJapaneseDateNames);
        ASSERT_LE(folderName.size(), kMaxExpansion);
        // Each three-character serial token grows to at most 11 characters.
        ASSERT_LE(FormatSerial(folderName, serial).size(), kMaxExpansion + 8 * (kMaxExpansion / 3));

        OutputPathRequest request;
        request.imageFolder = imageFolders[pick(4)];
        request.folderTemplate = folderTemplate;
        request.fileTemplate = fileTemplate;
        request.time = time;
        request.dateNames = kJapaneseDateNames;
        request.storedSerial = static_cast<int32_t>(serial);
        request.writesFile = pick(5) != 0;
        int probes = 0;
        // The answers are random and need not agree from one call to the next; the limits have to
        // hold whatever the probes say.
        const OutputPath out = PlanOutputPath(
            request, [&](const std::wstring&) { return pick(2) == 0; },
            [&](const std::wstring&) { return ++probes, pick(3) == 0; });
        ASSERT_LE(probes, kMaxNameProbes);
        if (!out.ok()) continue;

        // The planner adds the missing backslash, also to an empty image folder, where a
        // clipboard-only plan then starts with a single backslash.
        const std::wstring base = request.imageFolder.empty() || request.imageFolder.back() != L'\\'
                                      ? request.imageFolder + L'\\'
                                      : request.imageFolder;
        ASSERT_EQ(out.folder.compare(0, base.size(), base), 0);
        ASSERT_EQ(out.basePath.compare(0, out.folder.size(), out.folder), 0);
        const std::wstring folderPart = out.folder.substr(base.size());
        const std::wstring namePart = out.basePath.substr(out.folder.size());
        // Folders below the image folder, each one safe, none climbing up.
        if (!folderPart.empty()) {
            ASSERT_EQ(folderPart.back(), L'\\');
        }
        // The closing backslash was checked above, so each find succeeds and the loop ends exactly
        // at the end of the text.
        for (std::size_t start = 0, end; start < folderPart.size(); start = end + 1) {
            end = folderPart.find(L'\\', start);
            const std::wstring part = folderPart.substr(start, end - start);
            ASSERT_FALSE(part.empty());
            ASSERT_NE(part, L"..");
            // MakeSafeName returns a suitable name unchanged, so equality shows that nothing in
            // the part is left to replace.
            ASSERT_EQ(MakeSafeName(part), part);
        }
        ASSERT_FALSE(namePart.empty());
        ASSERT_EQ(MakeSafeName(namePart), namePart);
        // Clipboard-only plans are allowed to be longer, as their path is not used for a file.
        if (request.writesFile) {
            ASSERT_LE(out.basePath.size(), kMaxBasePath);
        }
    }
}

}  // namespace
}  // namespace vistrel
