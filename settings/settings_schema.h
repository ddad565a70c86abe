// Every key of the settings file, described once: section, key, kind, default
// and which program writes it. Reading, writing and the defaults all follow this table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "settings/settings_store.h"
#include "settings/stored_settings.h"

namespace vistrel {

enum class KeyKind {
    kNumber,   // integer, flag, colour or bit set
    kByte,     // an integer of which the low 8 bits are kept (modifier and accelerator bits)
    kKeyChar,  // a one-character key (settings file: the character whose code is the virtual-key code)
    kText,     // read through a buffer of kTextChars
    kList,     // comma list
};

// Which program writes a key.
enum Writer : std::uint8_t {
    kNoWriter = 0,
    kSettingsProgram = 1,
    kCaptureProgram = 2,
};

// Readers keep at most this many characters of a text (the private-profile buffer of 260).
inline constexpr std::size_t kTextChars = 259;

using NumberField = int& (*)(StoredSettings&);
using ByteField = std::uint8_t& (*)(StoredSettings&);
using TextField = std::wstring& (*)(StoredSettings&);
using ListField = TextList& (*)(StoredSettings&);

struct SettingKey {
    const wchar_t* section;
    const wchar_t* key;
    KeyKind kind;
    std::variant<NumberField, ByteField, TextField, ListField> field;
    int defaultNumber = 0;                 // kNumber, kByte, kKeyChar (the key code)
    const wchar_t* defaultText = nullptr;  // kText, kList; null for the image folder, whose default is computed
    std::uint8_t writers = kSettingsProgram;
    ListGroup group = ListGroup::kNone;
    bool comments = false;  // the comment list of its group: completed to the group's first value list
    const wchar_t* englishDefaultText = nullptr;  // the default of an English interface, where it differs
};

// The language of the interface, which picks the defaults that are texts for the user (the comments of the
// fixed-ratio list). Japanese until a program says otherwise at start-up; a stored value is never translated.
enum class DefaultsLanguage { kJapanese, kEnglish };
void SetDefaultsLanguage(DefaultsLanguage language);

// In the order in which the settings program writes them, then the keys of the capture program alone.
[[nodiscard]] std::span<const SettingKey> SettingsSchema();

// The key of `section` and `key`; throws std::out_of_range when the schema has none.
[[nodiscard]] const SettingKey& SchemaKey(const wchar_t* section, const wchar_t* key);
// The value of a number key (KeyKind::kNumber) or a text key (KeyKind::kText) in `values`.
[[nodiscard]] int& NumberOf(const SettingKey& key, StoredSettings& values);
[[nodiscard]] int NumberOf(const SettingKey& key, const StoredSettings& values);
// The value of a byte key (KeyKind::kByte) or a key character (KeyKind::kKeyChar, its code) in `values`.
[[nodiscard]] std::uint8_t& ByteOf(const SettingKey& key, StoredSettings& values);
[[nodiscard]] std::uint8_t ByteOf(const SettingKey& key, const StoredSettings& values);
[[nodiscard]] std::wstring& TextOf(const SettingKey& key, StoredSettings& values);
[[nodiscard]] const std::wstring& TextOf(const SettingKey& key, const StoredSettings& values);

// The documents folder, a backslash unless it ends in one, "VistrelImage", a backslash.
[[nodiscard]] std::wstring DefaultImageFolder(const std::wstring& documentsFolder);

struct ReadOptions {
    std::wstring defaultImageFolder;
    // Lists longer than this are cut and named in StoredSettings::cutLists.
    std::size_t listChars = kListLimit;
};

// Every key's default.
[[nodiscard]] StoredSettings DefaultSettings(const std::wstring& defaultImageFolder);

// Every key from the store, each missing one as its default. Comment lists are completed.
[[nodiscard]] StoredSettings ReadSettings(const SettingsStore& store, const ReadOptions& options);

// Reads the lists of one group again, as ReadSettings does; every other value stays.
void ReadGroup(const SettingsStore& store, StoredSettings& values, ListGroup group, std::size_t listChars);

// Each writer stops at the first value that the store refuses and then gives false.

// Writes every key that the writer owns, in table order. A list cut on reading is never written.
bool WriteSettings(SettingsStore& store, const StoredSettings& values, Writer writer);

// Writes one key, or the keys of one section in table order ("Before", "SaveDir"/"NowFileNo" ...).
bool WriteKey(SettingsStore& store, const StoredSettings& values, const wchar_t* section, const wchar_t* key);
bool WriteSection(SettingsStore& store, const StoredSettings& values, const wchar_t* section);
// Writes the lists of one group together, or none of them (false) when one was cut on reading.
bool WriteGroup(SettingsStore& store, const StoredSettings& values, ListGroup group);

}  // namespace vistrel
