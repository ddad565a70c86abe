#pragma once

// The output path of a save command: the folder below the image folder named
// by the folder template, and a free file name from the file template and the
// running serial number. Plain logic: the file system is reached only through
// the two probes the caller passes in.

#include "capture/output/name_template.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

// The longest base path: with ".bmp", ".jpg", ".gif" or ".png" and the
// terminator it still fits in MAX_PATH (260).
inline constexpr std::size_t kMaxBasePath = 260 - 4 - 1;
// The longest folder path (without its final backslash) CreateDirectoryW takes.
inline constexpr std::size_t kMaxNewFolder = 248 - 1;
// Bound of the search for a free name (one probe per candidate).
inline constexpr int kMaxNameProbes = 100000;

enum class OutputPathStatus {
    Ok,
    EmptyImageFolder,  // the image folder setting is empty
    TooLong,           // the folder or the file path would not fit
    NoFreeName,        // kMaxNameProbes candidates or every serial number up to INT32_MAX taken
};

struct OutputPathRequest {
    std::wstring imageFolder;     // "path"
    std::wstring folderTemplate;  // "DirFormat"
    std::wstring fileTemplate;    // "FileFormat"
    LocalTime time;               // one instant for folder and file name
    int32_t storedSerial = 0;     // "NowFileNo"
    bool writesFile = false;      // some request other than the clipboard
    DateNames dateNames;          // of the interface language
};

struct OutputPath {
    OutputPathStatus status = OutputPathStatus::Ok;
    std::wstring folder;        // ends with a backslash
    bool createFolder = false;  // the caller creates `folder` (and its parents) before writing
    int32_t serial = 0;         // the number of the name; stored as "NowFileNo" only as SerialToStore says
    std::wstring basePath;      // folder + file name, no extension; only when ok()

    [[nodiscard]] bool ok() const { return status == OutputPathStatus::Ok; }
};

// folderExists(folder): the folder exists.
// nameTaken(basePath): some entry named basePath with any extension, or none, exists and HoldsName.
using PathProbe = std::function<bool(const std::wstring&)>;

// Works out the output path:
// - The image folder gets one trailing backslash; the folder expansion may
//   name nested folders (SafeFolderPath), and an empty one puts the files
//   directly into the image folder.
// - When a file is to be written and the folder does not exist yet, it is to
//   be created and the serial number starts again from 1.
// - The serial search starts above the stored number and steps over every
//   name already taken, whatever its extension; after INT32_MAX it goes on
//   from 1. A refused path (any status but Ok) keeps the stored number. A file name without a serial
//   token gets a suffix instead ("name_2", "name_3", ...); an empty file-name
//   expansion falls back to the default "%n4".
// - Expanded names go through MakeSafeName, so no template can leave the
//   image folder or name a device.
// - Limits and the empty image folder are checked only when a file is to be
//   written; a clipboard-only command just uses up a serial number.
[[nodiscard]] OutputPath PlanOutputPath(const OutputPathRequest& request, const PathProbe& folderExists,
                                        const PathProbe& nameTaken);

// An entry of the folder holds its name for the serial search, unless it is a writer's temporary file (see
// imaging::IsWriterTemporary), which only a killed or crashed save leaves behind.
[[nodiscard]] bool HoldsName(std::wstring_view fileName);

// What a save made of its outputs.
struct OutputsMade {
    bool filesAsked = false;  // the command asked for some file
    bool file = false;        // some file was written
    bool clipboard = false;   // the clipboard got the picture
};

// The serial number to store as "NowFileNo" after a save with `plan`: the plan's number once a file was written,
// or, for a command without files, once the clipboard got the picture (such a command uses up a number, as it
// always has). None otherwise: a failed save leaves the stored number as it was, so the next save takes the same
// number (or the first of a folder it makes anew).
[[nodiscard]] std::optional<int32_t> SerialToStore(const OutputPath& plan, const OutputsMade& made);

// The folders below the image folder that the folder template names at
// `time`, as the save commands make them: SafeFolderPath of the expansion.
[[nodiscard]] std::wstring FolderBelowImageFolder(std::wstring_view folderTemplate, const LocalTime& time,
                                                  const DateNames& names);

// The folders below the image folder that an expanded folder template names,
// each followed by a backslash: the parts between backslashes or slashes,
// each through MakeSafeName; empty parts and ".." are dropped, so the result
// stays inside the image folder. Empty when no part is left.
[[nodiscard]] std::wstring SafeFolderPath(std::wstring_view expanded);

// One safe path component: \ / : * ? " < > | and control characters become
// '_', trailing dots and spaces become '_' (so "." and ".." cannot climb),
// and a reserved device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, also with
// an extension) gets a leading '_'.
[[nodiscard]] std::wstring MakeSafeName(std::wstring_view name);

// The folders to create, outermost first, so that `path` exists as a folder: every prefix of it that ends right
// before a separator (a backslash, or a slash, which Windows takes alike), except roots, drives and the start of
// a UNC path. A path that ends without a separator leaves its last component out.
[[nodiscard]] std::vector<std::wstring> FolderChain(std::wstring_view path);

}  // namespace vistrel
