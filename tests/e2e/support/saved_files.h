// The files a save writes: the dated folder of the default name template and waiting for a file to be written.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "pixels.h"
#include "run_folder.h"

namespace e2e {

// `images` / today's date as the default folder template "%Y-%m-%d" names it.
[[nodiscard]] fs::path DatedFolder(const fs::path& images);

// Every file below `folder`, as paths relative to it, in name order.
[[nodiscard]] std::set<std::wstring> FilesBelow(const fs::path& folder);

// Waits until a program has written and closed `file`.
[[nodiscard]] ::testing::AssertionResult Written(const fs::path& file);

// The pixels of a picture once a program has written and closed it; nullopt when it was not written or cannot be
// read.
[[nodiscard]] std::optional<Pixels> WrittenPixels(const fs::path& file);

}  // namespace e2e
