// A settings store in memory that reads as the private-profile functions do
// (blanks trimmed, a pair of enclosing double or single quotes removed, integers by their leading
// sign and digits, saturating at the int range) and prints itself as the file would look.
#pragma once

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings_store.h"

namespace vistrel::testing_support {

class MemoryStore final : public vistrel::SettingsStore {
public:
    int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const override {
        const std::wstring* raw = Find(section, key);
        if (!raw) return fallback;
        const std::wstring v = Clean(*raw);
        std::size_t i = 0;
        const bool negative = i < v.size() && v[i] == L'-';
        if (negative) ++i;
        long long n = 0;
        for (; i < v.size() && std::iswdigit(v[i]); ++i) n = std::min(n * 10 + (v[i] - L'0'), kPastIntRange);
        if (n > INT_MAX) return negative ? INT_MIN : INT_MAX;
        return static_cast<int>(negative ? -n : n);
    }

    std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback,
                          std::size_t maxChars) const override {
        const std::wstring* raw = Find(section, key);
        const std::wstring v = raw ? Clean(*raw) : fallback;
        return v.substr(0, maxChars);
    }

    bool WriteText(const wchar_t* section, const wchar_t* key, const std::wstring& value) override {
        writes.emplace_back(section, key);
        for (Section& s : sections_)
            if (s.name == section) {
                for (auto& kv : s.keys)
                    if (kv.first == key) return kv.second = value, true;
                s.keys.emplace_back(key, value);
                return true;
            }
        sections_.push_back({section, {{key, value}}});
        return true;
    }

    // The file's text: sections and keys in the order of their first write.
    [[nodiscard]] std::wstring Text() const {
        std::wstring text;
        for (const Section& s : sections_) {
            text += L"[" + s.name + L"]\r\n";
            for (const auto& [k, v] : s.keys) text += k + L"=" + v + L"\r\n";
        }
        return text;
    }

    std::vector<std::pair<std::wstring, std::wstring>> writes;  // section and key of every write, in order

private:
    static constexpr long long kPastIntRange = INT_MAX + 1LL;

    struct Section {
        std::wstring name;
        std::vector<std::pair<std::wstring, std::wstring>> keys;
    };

    const std::wstring* Find(const wchar_t* section, const wchar_t* key) const {
        for (const Section& s : sections_)
            if (s.name == section)
                for (const auto& kv : s.keys)
                    if (kv.first == key) return &kv.second;
        return nullptr;
    }

    static std::wstring Clean(std::wstring v) {
        const auto blank = [](wchar_t c) {
            return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == L'\x1A';
        };
        while (!v.empty() && blank(v.back())) v.pop_back();
        std::size_t i = 0;
        while (i < v.size() && blank(v[i])) ++i;
        v.erase(0, i);
        const bool quote = !v.empty() && (v.front() == L'"' || v.front() == L'\'');
        if (v.size() >= 2 && quote && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        return v;
    }

    std::vector<Section> sections_;
};

}  // namespace vistrel::testing_support
