// What the fuzz targets share: reading choices from the input bytes, a failed property's report, and the settings
// file text into a store in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "tests/settings/memory_store.h"

// A property that does not hold ends the run, which libFuzzer reports as a crash with the input that caused it.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

namespace vistrel::fuzzing {

// Choices taken from the front of the input; past its end every choice is 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] bool empty() const { return next_ >= size_; }
    std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    // A number from min to max (max - min below 2^32).
    long long Number(long long min, long long max) {
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw = raw << 8 | Byte();
        return min + static_cast<long long>(raw % (static_cast<unsigned long long>(max - min) + 1));
    }
    // Up to maxChars characters, mostly from `alphabet`; a character may also come straight from the input.
    std::wstring Text(std::size_t maxChars, std::wstring_view alphabet) {
        const std::size_t length = Byte() % (maxChars + 1);
        std::wstring text;
        for (std::size_t i = 0; i < length && !empty(); ++i) {
            const std::uint8_t b = Byte();
            text += b < 0xF0 ? alphabet[b % alphabet.size()] : static_cast<wchar_t>(0x20 + Byte());
        }
        return text;
    }
    [[nodiscard]] std::pair<const std::uint8_t*, std::size_t> Rest() const {
        return {data_ + std::min(next_, size_), size_ - std::min(next_, size_)};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

// UTF-8 as far as it is valid; any other byte stands for the character of its value.
inline std::wstring WideText(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t b = data[i];
        const int more = b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
        bool valid = more > 0 && i + more < size;
        for (int k = 1; valid && k <= more; ++k) valid = (data[i + k] & 0xC0) == 0x80;
        if (!valid) {
            text += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        unsigned c = b & (more == 1 ? 0x1F : 0x0F);
        for (int k = 1; k <= more; ++k) c = c << 6 | (data[i + k] & 0x3F);
        text += static_cast<wchar_t>(c);
        i += static_cast<std::size_t>(more) + 1;
    }
    return text;
}

// The lines of a settings file: "[section]" starts a section, "key=value" sets a key of it (the first one of a
// name counts, as the private-profile functions read), anything else is passed over.
inline void LoadIni(testing_support::MemoryStore& store, std::wstring_view text) {
    std::wstring section;
    std::set<std::pair<std::wstring, std::wstring>> seen;
    while (!text.empty()) {
        std::size_t end = text.find_first_of(L"\r\n");
        if (end == std::wstring_view::npos) end = text.size();
        const std::wstring_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.front() == L'[') {
            const std::size_t close = line.find(L']');
            if (close != std::wstring_view::npos) section = std::wstring(line.substr(1, close - 1));
            continue;
        }
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos || section.empty()) continue;
        std::wstring key(line.substr(0, equals));
        if (!seen.emplace(section, key).second) continue;
        store.WriteText(section.c_str(), key.c_str(), std::wstring(line.substr(equals + 1)));
    }
    store.writes.clear();
}

}  // namespace vistrel::fuzzing
