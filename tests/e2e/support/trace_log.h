// The capture program's trace log as the tests read it.
#pragma once

#include <string>
#include <vector>

#include "run_folder.h"

namespace e2e {

// The text of each line ("MyScreenShot::Save", or "エラー" in code page 932), in order; empty when there is no log.
[[nodiscard]] std::vector<std::string> TraceTexts(const fs::path& log);

// "エラー" as the log holds it.
inline const std::string kTraceError = "\x83\x47\x83\x89\x81\x5B";

}  // namespace e2e
