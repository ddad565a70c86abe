// The clipboard as another program sees it.
#pragma once

#include <optional>

#include "pixels.h"

namespace e2e {

// Empties the clipboard; false when it could not be opened.
[[nodiscard]] bool ClearClipboard();

// The pixels of the CF_BITMAP on the clipboard; nullopt when there is none or it cannot be read.
[[nodiscard]] std::optional<Pixels> ClipboardBitmap();

}  // namespace e2e
