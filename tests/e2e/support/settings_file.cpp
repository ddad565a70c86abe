/*
 * Builds the bytes of a settings file from a flat list of entries and reads single keys back
 * through Windows. Both write overloads go through SettingsText, so the file's encoding and
 * grouping are decided there alone.
 */
#include "settings_file.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace e2e {

namespace {

void AppendUtf16le(std::string& out, std::wstring_view text) {
    for (wchar_t c : text) {
        // Low byte first: U+30A8 is appended as A8 30.
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
}

}  // namespace

std::string SettingsText(std::initializer_list<IniEntry> entries) {
    return SettingsText(std::span<const IniEntry>(entries.begin(), entries.size()));
}

std::string SettingsText(std::span<const IniEntry> entries) {
    std::vector<std::wstring> sections;
    for (const IniEntry& e : entries) {
        // Collects each section once, so entries A, B, A give one [A] block with both of its keys,
        // then [B].
        if (std::find(sections.begin(), sections.end(), e.section) == sections.end()) sections.push_back(e.section);
    }
    std::wstring text;
    for (const std::wstring& section : sections) {
        text += L"[" + section + L"]\r\n";
        for (const IniEntry& e : entries) {
            if (e.section == section) text += e.key + L"=" + e.value + L"\r\n";
        }
    }
    // The private-profile functions take the file for UTF-16 only when it starts with this mark.
    std::string bytes = "\xFF\xFE";
    AppendUtf16le(bytes, text);
    return bytes;
}

void WriteSettingsFile(const fs::path& file, std::initializer_list<IniEntry> entries) {
    WriteWholeFile(file, SettingsText(entries));
}

void WriteSettingsFile(const fs::path& file, std::span<const IniEntry> entries) {
    WriteWholeFile(file, SettingsText(entries));
}

std::wstring ReadSetting(const fs::path& file, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
    // A value longer than 4095 characters comes back cut to that length.
    std::vector<wchar_t> buffer(4096);
    const DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
                                             file.c_str());
    return std::wstring(buffer.data(), n);
}

int ReadSettingInt(const fs::path& file, const wchar_t* section, const wchar_t* key, int fallback) {
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, file.c_str()));
}

}  // namespace e2e
