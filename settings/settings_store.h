// Where settings are read from and written to: one key per call, by section
// and key, as the private-profile functions do it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vistrel {

class SettingsStore {
public:
    // Read whole, however long: a reader that keeps everything asks for this many characters.
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

    virtual ~SettingsStore() = default;

    // The key's integer: a leading sign and digits; text that is no number is 0; a missing key is the fallback.
    [[nodiscard]] virtual int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const = 0;
    // At most maxChars characters come back; a longer value is cut. A missing key is the fallback.
    // Blanks around the value and a pair of enclosing quotes are not part of it.
    [[nodiscard]] virtual std::wstring ReadText(const wchar_t* section, const wchar_t* key,
                                                const std::wstring& fallback, std::size_t maxChars) const = 0;
    virtual bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) = 0;

    // Runs `read` over the store as it stands at one moment. False when the store is there but cannot be read;
    // `read` has not run then.
    [[nodiscard]] virtual bool View(const std::function<void(const SettingsStore&)>& read) const {
        read(*this);
        return true;
    }
    // Runs `change` as one step: what it reads is the store as it stands, and a store kept in a file takes all its
    // writes or none. False when `change` gave false or the store could not be read or could not take the writes.
    [[nodiscard]] virtual bool Edit(const std::function<bool(SettingsStore&)>& change) { return change(*this); }
};

}  // namespace vistrel
