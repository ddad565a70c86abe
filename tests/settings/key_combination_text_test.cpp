#include "settings/key_combination_text.h"

#include <gtest/gtest.h>

#include "settings/key_codes.h"

namespace vistrel {
namespace {

TEST(KeyCombinationText, ModifiersInTheHotKeyControlsOrderThenTheKey) {
    using namespace hotkey_flag;
    const std::pair<std::uint8_t, const wchar_t*> cases[] = {
        {0, L"E"},
        {kControl | kShift, L"Ctrl + Shift + E"},
        {kAlt | kShift | kControl, L"Ctrl + Shift + Alt + E"},
        {kAlt | kExt, L"Alt + E"},
    };
    for (const auto& [flags, text] : cases) EXPECT_EQ(JoinKeyNames(flags, L"E"), text) << int{flags};
}

}  // namespace
}  // namespace vistrel
