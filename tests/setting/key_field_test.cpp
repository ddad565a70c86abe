#include "setting/key_field.h"

#include <gtest/gtest.h>

#include "settings/key_codes.h"

namespace vistrel {
namespace {

// A key field refuses exactly the keys whose stored text would break the settings file's line.
TEST(KeyField, RefusesExactlyTheKeysWhoseTextBreaksTheLine) {
    for (int code = 1; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        const std::wstring text = KeyTextFromCode(static_cast<std::uint8_t>(code));
        const bool breaksLine = text.find_first_of(L"\r\n") != std::wstring::npos;
        EXPECT_EQ(IsStorableKey(static_cast<std::uint8_t>(code)), !breaksLine);
    }
    EXPECT_TRUE(IsStorableKey(0));  // no key: stored as the empty text
    EXPECT_FALSE(IsStorableKey(0x0D));
}

}  // namespace
}  // namespace vistrel
