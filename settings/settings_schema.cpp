/*
 * Keeps one table of the stored settings and drives defaults, reading and writing from it, so a
 * setting is added by adding a row. Each row ties a section and key to a field of StoredSettings
 * through an accessor, and its kind selects the conversion to and from text. The loops run in
 * table order, and comment lists rely on it because they are sized by a value list filled earlier.
 * Lists cut on reading are remembered in cutLists, and the write functions consult it so that a
 * shortened list never replaces the full one in the store.
 */
#include "settings/settings_schema.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>

#include "settings/key_codes.h"
#include "settings/profile_text.h"

namespace vistrel {

namespace {

// The unary plus turns the captureless lambda into a plain function pointer. Its return type
// follows the member, so the row's variant takes the alternative for int, byte, text or list
// without being told.
#define FIELD(member)                  \
    +[](StoredSettings & s) -> auto& { \
        return s.member;               \
    }

constexpr wchar_t kHot[] = L"HotKey_Change";
constexpr wchar_t kImg[] = L"ImgSetting";
constexpr wchar_t kDir[] = L"SaveDir";
constexpr wchar_t kScreen[] = L"Screen";
constexpr wchar_t kOff[] = L"SelModeOffFlag";
constexpr wchar_t kBefore[] = L"Before";
constexpr wchar_t kWinSel[] = L"AccelKey_WinSel";
constexpr std::uint8_t kTab = 9;
// The writers are bits, so a row marked with both passes the test in WriteSettings for either
// program.
constexpr std::uint8_t kBoth = kSettingsProgram | kCaptureProgram;

// One use makes two rows, the key character and its flag byte, both in the same slot of accel. In
// the table, flags 13 is 9 plus 4, the same bit that tells Shift+Tab (5) from Tab (1) in the last
// rows.
#define ACCEL(section, slot, keyCode, flags)                                                      \
    SettingKey{section, L"key", KeyKind::kKeyChar, FIELD(accel[slot].key), keyCode}, SettingKey { \
        section, L"virt", KeyKind::kByte, FIELD(accel[slot].virt), flags                          \
    }

#define NUMBER(section, name, member, value)                  \
    SettingKey {                                              \
        section, name, KeyKind::kNumber, FIELD(member), value \
    }

// The default text must not be null: ReadKey makes a std::wstring of it for the fallback, which
// cannot be built from a null pointer.
#define LIST(name, member, text, writers, group, comments)                           \
    SettingKey {                                                                     \
        kImg, name, KeyKind::kList, FIELD(member), 0, text, writers, group, comments \
    }

// Read at each use of a default, so a change affects later calls of DefaultSettings and
// ReadSettings but not values already filled in.
DefaultsLanguage defaultsLanguage = DefaultsLanguage::kJapanese;

// Order matters here. Within a group the first value list must stand before the comment list,
// because SetDefault and ReadKey complete the comments to the number of values already in the
// structure; with ratioC above ratioH the count would come from a list not yet filled. Where two
// rows share a section and key, as in the accelerator rows at the end, a lookup by name finds the
// earlier one.
const SettingKey kSchema[] = {
    SettingKey{kHot, L"idx", KeyKind::kByte, FIELD(hotKeyModifiers), 6},
    SettingKey{kHot, L"key", KeyKind::kKeyChar, FIELD(hotKey), 'E'},
    ACCEL(L"AccelKey_OpenDir", kAccelOpenDir, 'D', 9),
    ACCEL(L"AccelKey_Save", kAccelSave, 'S', 9),
    ACCEL(L"AccelKey_SaveAll", kAccelSaveAll, 'S', 13),
    ACCEL(L"AccelKey_Bmp", kAccelBmp, 'B', 9),
    ACCEL(L"AccelKey_BmpAll", kAccelBmpAll, 'B', 13),
    ACCEL(L"AccelKey_Jpg", kAccelJpg, 'J', 9),
    ACCEL(L"AccelKey_JpgAll", kAccelJpgAll, 'J', 13),
    ACCEL(L"AccelKey_Gif", kAccelGif, 'G', 9),
    ACCEL(L"AccelKey_GifAll", kAccelGifAll, 'G', 13),
    ACCEL(L"AccelKey_Png", kAccelPng, 'P', 9),
    ACCEL(L"AccelKey_PngAll", kAccelPngAll, 'P', 13),
    ACCEL(L"AccelKey_Copy", kAccelCopy, 'C', 9),
    ACCEL(L"AccelKey_CopyAll", kAccelCopyAll, 'C', 13),
    NUMBER(kImg, L"BmpColorCount", encoder.bmpColorCount, 32),
    NUMBER(kImg, L"JpgColorCount", encoder.jpgColorCount, 32),
    NUMBER(kImg, L"JpgQuality", encoder.jpgQuality, 100),
    NUMBER(kImg, L"JpgProgression", encoder.jpgProgression, 0),
    NUMBER(kImg, L"GifInterlacing", encoder.gifInterlacing, 0),
    NUMBER(kImg, L"GifTrnsColorFlag", encoder.gifTrnsColorFlag, 0),
    NUMBER(kImg, L"GifBackColorFlag", encoder.gifBackColorFlag, 0),
    NUMBER(kImg, L"GifTrnsColor", encoder.gifTrnsColor, 16777215),
    NUMBER(kImg, L"GifBackColor", encoder.gifBackColor, 16777215),
    NUMBER(kImg, L"PngColorCount", encoder.pngColorCount, 32),
    NUMBER(kImg, L"PngInterlacing", encoder.pngInterlacing, 0),
    NUMBER(kImg, L"PngTrnsColorFlag", encoder.pngTrnsColorFlag, 0),
    NUMBER(kImg, L"PngBackColorFlag", encoder.pngBackColorFlag, 0),
    NUMBER(kImg, L"PngTrnsColor", encoder.pngTrnsColor, 16777215),
    NUMBER(kImg, L"PngBackColor", encoder.pngBackColor, 16777215),
    NUMBER(kImg, L"ImgSaveSizeMode", sizeMode, 0),
    NUMBER(kImg, L"ImgScale", imgScale, 100),
    NUMBER(kImg, L"ImgWidth", imgWidth, 320),
    NUMBER(kImg, L"ImgHeight", imgHeight, 240),
    LIST(L"SelectRatioDatasH", ratioH, L"1,3,4,89,127,100,148", kBoth, ListGroup::kRatio, false),
    LIST(L"SelectRatioDatasV", ratioV, L"1,4,3,127,89,148,100", kBoth, ListGroup::kRatio, false),
    SettingKey{kImg, L"SelectRatioDatasC", KeyKind::kList, FIELD(ratioC), 0,
               L"正方形,カメラ比率(縦),カメラ比率(横),写真比率(縦),写真比率(横),ハガキ比率(縦),ハガキ比率(横)", kBoth,
               ListGroup::kRatio, true,
               L"Square,Camera (portrait),Camera (landscape),Photo (portrait),Photo (landscape),Postcard (portrait),"
               L"Postcard (landscape)"},
    LIST(L"SaveFixSizeDatasH", fixSizeH, L"640,480,320", kBoth, ListGroup::kFixSize, false),
    LIST(L"SaveFixSizeDatasV", fixSizeV, L"480,320,240", kBoth, ListGroup::kFixSize, false),
    LIST(L"SaveFixSizeDatasC", fixSizeC, L",,", kBoth, ListGroup::kFixSize, true),
    LIST(L"SaveScaleDatas", scales, L"20,40,60,80,100,120,140,160,180,200", kSettingsProgram, ListGroup::kScale, false),
    LIST(L"SaveScaleDatasC", scaleC, L",,,,,,,,,", kSettingsProgram, ListGroup::kScale, true),
    SettingKey{kDir, L"path", KeyKind::kText, FIELD(imageFolder), 0, nullptr},
    SettingKey{kDir, L"DirFormat", KeyKind::kText, FIELD(dirFormat), 0, L"%Y-%m-%d"},
    SettingKey{kDir, L"FileFormat", KeyKind::kText, FIELD(fileFormat), 0, L"%n4"},
    NUMBER(L"File", L"Kind", kind, 16),
    NUMBER(kScreen, L"LineColor1", lineColor1, 255),
    NUMBER(kScreen, L"LineColor2", lineColor2, 16711680),
    NUMBER(kScreen, L"LineBold", lineBold, 3),
    NUMBER(kScreen, L"StillImageMode", stillImageMode, 0),
    NUMBER(kScreen, L"CursorCaptureMode", cursorCaptureMode, 0),
    NUMBER(kOff, L"Saved", savedOff, 0),
    NUMBER(kOff, L"DClick", dClickOff, 0),
    NUMBER(kOff, L"DClickCapture", dClickCapture, 0),
    NUMBER(L"MoveDistance", L"KeyDown", keyDown, 1),
    NUMBER(L"RightMenu", L"WaitTime", waitTime, 350),
    NUMBER(L"LogFile", L"OutputLogFlag", outputLogFlag, 0),
    // The capture program's own keys.
    SettingKey{kDir, L"NowFileNo", KeyKind::kNumber, FIELD(nowFileNo), 0, nullptr, kCaptureProgram},
    SettingKey{kBefore, L"PosX", KeyKind::kNumber, FIELD(beforeLeft), 0, nullptr, kCaptureProgram},
    SettingKey{kBefore, L"PosY", KeyKind::kNumber, FIELD(beforeTop), 0, nullptr, kCaptureProgram},
    SettingKey{kBefore, L"SizeH", KeyKind::kNumber, FIELD(beforeWidth), 0, nullptr, kCaptureProgram},
    SettingKey{kBefore, L"SizeV", KeyKind::kNumber, FIELD(beforeHeight), 0, nullptr, kCaptureProgram},
    // One section, two accelerator slots with defaults of their own (Shift+Tab and Tab); nobody writes it.
    SettingKey{kWinSel, L"key", KeyKind::kKeyChar, FIELD(accel[kAccelWinSelPrev].key), kTab, nullptr, kNoWriter},
    SettingKey{kWinSel, L"virt", KeyKind::kByte, FIELD(accel[kAccelWinSelPrev].virt), 5, nullptr, kNoWriter},
    SettingKey{kWinSel, L"key", KeyKind::kKeyChar, FIELD(accel[kAccelWinSelNext].key), kTab, nullptr, kNoWriter},
    SettingKey{kWinSel, L"virt", KeyKind::kByte, FIELD(accel[kAccelWinSelNext].virt), 1, nullptr, kNoWriter},
};

#undef LIST
#undef NUMBER
#undef ACCEL
#undef FIELD

// A row without an English text keeps its ordinary default in both languages. The result is null
// for a row that has neither, such as the numbers and the image folder's path.
const wchar_t* DefaultText(const SettingKey& k) {
    return defaultsLanguage == DefaultsLanguage::kEnglish && k.englishDefaultText ? k.englishDefaultText
                                                                                  : k.defaultText;
}

// A null default marks the one text whose default is known only at run time, the image folder; the
// caller supplies it.
std::wstring DefaultTextOf(const SettingKey& k, const std::wstring& defaultImageFolder) {
    return DefaultText(k) ? std::wstring(DefaultText(k)) : defaultImageFolder;
}

// The group's first value list, to which its comments are completed.
TextList& FirstValues(StoredSettings& s, ListGroup group) {
    // A new group needs a case of its own, or its comments would be counted against the scales.
    switch (group) {
        case ListGroup::kRatio: return s.ratioH;
        case ListGroup::kFixSize: return s.fixSizeH;
        default: return s.scales;
    }
}

// Chooses by the type of the field and not by the row's kind, so flag bytes and key characters
// share one branch: the hotkey's default 'E' is stored as its character code.
void SetDefault(StoredSettings& s, const SettingKey& k, const std::wstring& defaultImageFolder) {
    std::visit(
        [&](auto field) {
            auto& value = field(s);
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>)
                value = k.defaultNumber;
            else if constexpr (std::is_same_v<T, std::uint8_t>)
                value = static_cast<std::uint8_t>(k.defaultNumber);
            else if constexpr (std::is_same_v<T, std::wstring>)
                value = DefaultTextOf(k, defaultImageFolder);
            else {
                // Both language variants go through the same split, so a default text needs one
                // comment per value in either; the ratios have seven of each.
                value = SplitComma(DefaultText(k));
                if (k.comments) CompleteComments(value, FirstValues(s, k.group).size());
            }
        },
        k.field);
}

// Only the first character counts, but a quoted key is unquoted only when its closing quote fits the buffer.
constexpr std::size_t kKeyReadChars = 3;

// Fills one field from the store, with the row's default as the fallback for a missing key. List
// rows also add to cutLists but never remove from it, so a caller that reads again into used
// values must erase the old mark first, as ReadGroup does.
void ReadKey(StoredSettings& s, const SettingKey& k, const SettingsStore& store, const ReadOptions& options) {
    switch (k.kind) {
        case KeyKind::kNumber:
            std::get<NumberField>(k.field)(s) = store.ReadInt(k.section, k.key, k.defaultNumber);
            break;
        case KeyKind::kByte:
            // The cast keeps the low eight bits of what the store gives: 261 becomes 5.
            std::get<ByteField>(k.field)(s) =
                static_cast<std::uint8_t>(store.ReadInt(k.section, k.key, k.defaultNumber));
            break;
        case KeyKind::kKeyChar:
            // A default of 0 means no key and is passed as an empty text, since a one-character
            // string would hold a null character instead. Three characters are enough for a quoted
            // key such as "E" with both its quotes.
            std::get<ByteField>(k.field)(s) = KeyCodeFromText(store.ReadText(
                k.section, k.key, k.defaultNumber ? std::wstring(1, wchar_t(k.defaultNumber)) : std::wstring(),
                kKeyReadChars));
            break;
        case KeyKind::kText:
            std::get<TextField>(k.field)(s) =
                store.ReadText(k.section, k.key, DefaultTextOf(k, options.defaultImageFolder), kTextChars);
            break;
        case KeyKind::kList: {
            const bool whole = options.listChars == SettingsStore::kWhole;
            // One character more than is kept tells a list that was cut.
            std::wstring text =
                store.ReadText(k.section, k.key, DefaultText(k), whole ? SettingsStore::kWhole : options.listChars + 1);
            // With listChars 10, the sizes 640,480,320 come back as 11 characters and are cut to
            // 640,480,32. The last item is then wrong, not merely missing, which is why the key is
            // marked and Write leaves it alone. A list of exactly 10 characters is not marked.
            if (!whole && text.size() > options.listChars) {
                text.resize(options.listChars);
                s.cutLists.insert(k.key);
            }
            TextList& list = std::get<ListField>(k.field)(s);
            list = SplitComma(text);
            // The value list was read just before in table order, so its size already reflects the
            // store.
            if (k.comments) CompleteComments(list, FirstValues(s, k.group).size());
            break;
        }
    }
}

// False when the store refused the value; a list cut on reading is left out on purpose and counts as written.
bool Write(SettingsStore& store, const StoredSettings& values, const SettingKey& k) {
    // The accessors hand out references for reading and writing alike; nothing is changed here.
    auto& s = const_cast<StoredSettings&>(values);
    // Each case reverses the conversion in ReadKey. Texts and lists pass through ProfileValueText,
    // so that a folder with a blank at its end, for instance, is quoted and comes back whole.
    switch (k.kind) {
        case KeyKind::kNumber:
            return store.WriteText(k.section, k.key, std::to_wstring(std::get<NumberField>(k.field)(s)));
        case KeyKind::kByte: return store.WriteText(k.section, k.key, std::to_wstring(std::get<ByteField>(k.field)(s)));
        case KeyKind::kKeyChar:
            return store.WriteText(k.section, k.key, KeyTextFromCode(std::get<ByteField>(k.field)(s)));
        case KeyKind::kText:
            return store.WriteText(k.section, k.key, ProfileValueText(std::get<TextField>(k.field)(s)));
        case KeyKind::kList:
            // The store keeps its full list, and the other keys of the same run are still written.
            if (values.cutLists.count(k.key)) return true;
            return store.WriteText(k.section, k.key,
                                   ProfileValueText(ListValue(std::get<ListField>(k.field)(s),
                                                              k.comments ? FirstValues(s, k.group).size() : 0)));
    }
    return true;
}

// Compares with case, unlike the lookup in the settings file, so callers must spell sections and
// keys as the table does.
bool Same(const wchar_t* a, const wchar_t* b) {
    return std::wcscmp(a, b) == 0;
}

}  // namespace

// Call it before the first DefaultSettings or ReadSettings whose defaults should follow the
// language. The variable is a plain global without a lock.
void SetDefaultsLanguage(DefaultsLanguage language) {
    defaultsLanguage = language;
}

// One cut list is enough to fail the group, because its lists are parallel columns in which a row
// is matched by position.
bool StoredSettings::GroupWhole(ListGroup group) const {
    for (const SettingKey& k : kSchema)
        if (k.kind == KeyKind::kList && k.group == group && cutLists.count(k.key)) return false;
    return true;
}

// The span views a static array, so it and references to its rows stay valid while the program
// runs.
std::span<const SettingKey> SettingsSchema() {
    return kSchema;
}

// An unknown name throws here, whereas WriteKey answers it with false. For AccelKey_WinSel the row
// returned is that of the previous-window slot, the first of the two.
const SettingKey& SchemaKey(const wchar_t* section, const wchar_t* key) {
    for (const SettingKey& k : kSchema)
        if (Same(k.section, section) && Same(k.key, key)) return k;
    throw std::out_of_range("no such key in the settings schema");
}

// The key must be a number row; for another kind std::get throws std::bad_variant_access. The byte
// and text accessors below hold to the same rule for their own field types.
int& NumberOf(const SettingKey& key, StoredSettings& values) {
    return std::get<NumberField>(key.field)(values);
}
int NumberOf(const SettingKey& key, const StoredSettings& values) {
    return NumberOf(key, const_cast<StoredSettings&>(values));  // read only: the accessor serves both
}
// Serves both flag bytes and key characters, since the two kinds share one field type.
std::uint8_t& ByteOf(const SettingKey& key, StoredSettings& values) {
    return std::get<ByteField>(key.field)(values);
}
std::uint8_t ByteOf(const SettingKey& key, const StoredSettings& values) {
    return ByteOf(key, const_cast<StoredSettings&>(values));
}
std::wstring& TextOf(const SettingKey& key, StoredSettings& values) {
    return std::get<TextField>(key.field)(values);
}
// The reference points into values and must not outlive it.
const std::wstring& TextOf(const SettingKey& key, const StoredSettings& values) {
    return TextOf(key, const_cast<StoredSettings&>(values));
}

std::wstring DefaultImageFolder(const std::wstring& documentsFolder) {
    std::wstring folder = documentsFolder;
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    return folder + L"VistrelImage\\";
}

// Nothing is marked as cut in the result, so each group counts as whole and can be written.
StoredSettings DefaultSettings(const std::wstring& defaultImageFolder) {
    StoredSettings s;
    for (const SettingKey& k : kSchema) SetDefault(s, k, defaultImageFolder);
    return s;
}

// Starts from a fresh structure, so no cut mark of an earlier read survives. The store is asked
// once per row, which for a ProfileFile used directly means opening the file each time; its View
// hands over one document for all of them.
StoredSettings ReadSettings(const SettingsStore& store, const ReadOptions& options) {
    StoredSettings s;
    for (const SettingKey& k : kSchema) ReadKey(s, k, store, options);
    return s;
}

// Reloads one group and leaves the other settings as they are. Reading with a larger limit, or
// with kWhole, makes a cut group whole again so that WriteGroup accepts it.
void ReadGroup(const SettingsStore& store, StoredSettings& values, ListGroup group, std::size_t listChars) {
    // The image folder can stay empty, since only text rows use it and this loop reads list rows.
    const ReadOptions options{L"", listChars};
    for (const SettingKey& k : kSchema) {
        if (k.kind != KeyKind::kList || k.group != group) continue;
        // Clears the old mark first; otherwise a list that now fits would still count as cut.
        values.cutLists.erase(k.key);
        ReadKey(values, k, store, options);
    }
}

// Stops at the first refusal, with the earlier keys already changed in the store. Inside
// ProfileFile::Edit, returning that false drops the whole document, so the file stays as it was.
bool WriteSettings(SettingsStore& store, const StoredSettings& values, Writer writer) {
    for (const SettingKey& k : kSchema)
        if ((k.writers & writer) && !Write(store, values, k)) return false;
    return true;
}

// Writes the named key whatever its writers are; the caller decides whether it may. False means
// either an unknown name or a refusal by the store.
bool WriteKey(SettingsStore& store, const StoredSettings& values, const wchar_t* section, const wchar_t* key) {
    for (const SettingKey& k : kSchema)
        if (Same(k.section, section) && Same(k.key, key)) return Write(store, values, k);
    return false;
}

// Ignores the writers too, so SaveDir includes the capture program's NowFileNo. A section that
// matches no row writes nothing and still gives true.
bool WriteSection(SettingsStore& store, const StoredSettings& values, const wchar_t* section) {
    for (const SettingKey& k : kSchema)
        if (Same(k.section, section) && !Write(store, values, k)) return false;
    return true;
}

bool WriteGroup(SettingsStore& store, const StoredSettings& values, ListGroup group) {
    // Checked before the first write, so that a group with one cut list is refused as a whole.
    // Write alone would skip that list, report success and leave its old column beside new ones.
    if (!values.GroupWhole(group)) return false;
    for (const SettingKey& k : kSchema)
        if (k.kind == KeyKind::kList && k.group == group && !Write(store, values, k)) return false;
    return true;
}

}  // namespace vistrel
