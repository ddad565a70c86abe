/*
 * Writes settings into an in-memory store and reads them back, to pin down the key order, the
 * defaults, the forms of texts and lists, and the limits of the settings format. WriteSettings
 * picks the keys by writer, ReadSettings fills what the store lacks with defaults, and comparing
 * two stores as text or as key lists shows where they differ. Lists that belong together form
 * groups which are refused as a whole when one of them was cut. The last tests check how modifier
 * bits and key codes are converted for the file and the hot-key control.
 */
#include "settings/settings_schema.h"

#include <gtest/gtest.h>

#include <climits>

#include "memory_store.h"
#include "settings/key_codes.h"

namespace vistrel {
namespace {

using testing_support::MemoryStore;

// Also the default image folder: an empty store gives a path entry with exactly this text.
const std::wstring kDocs = L"C:\\users\\me\\Documents\\VistrelImage\\";

// Repeats and order are kept, so one comparison shows a missing key, a doubled key and a misplaced
// one alike.
std::vector<std::wstring> Keys(const MemoryStore& store) {
    std::vector<std::wstring> keys;
    for (const auto& [section, key] : store.writes) keys.push_back(section + L"/" + key);
    return keys;
}

TEST(SettingsSchema, SettingsProgramWritesEveryKeyOnceInFileOrder) {
    std::vector<std::wstring> expected = {L"HotKey_Change/idx", L"HotKey_Change/key"};
    // The accelerators for selecting the previous and next window are left out on purpose: they
    // are read with the others, but the settings program does not write them.
    for (const wchar_t* s : {L"OpenDir", L"Save", L"SaveAll", L"Bmp", L"BmpAll", L"Jpg", L"JpgAll", L"Gif", L"GifAll",
                             L"Png", L"PngAll", L"Copy", L"CopyAll"}) {
        expected.push_back(std::wstring(L"AccelKey_") + s + L"/key");
        expected.push_back(std::wstring(L"AccelKey_") + s + L"/virt");
    }
    for (const wchar_t* k :
         {L"BmpColorCount",     L"JpgColorCount",     L"JpgQuality",        L"JpgProgression",    L"GifInterlacing",
          L"GifTrnsColorFlag",  L"GifBackColorFlag",  L"GifTrnsColor",      L"GifBackColor",      L"PngColorCount",
          L"PngInterlacing",    L"PngTrnsColorFlag",  L"PngBackColorFlag",  L"PngTrnsColor",      L"PngBackColor",
          L"ImgSaveSizeMode",   L"ImgScale",          L"ImgWidth",          L"ImgHeight",         L"SelectRatioDatasH",
          L"SelectRatioDatasV", L"SelectRatioDatasC", L"SaveFixSizeDatasH", L"SaveFixSizeDatasV", L"SaveFixSizeDatasC",
          L"SaveScaleDatas",    L"SaveScaleDatasC"})
        expected.push_back(std::wstring(L"ImgSetting/") + k);
    for (const wchar_t* k :
         {L"SaveDir/path", L"SaveDir/DirFormat", L"SaveDir/FileFormat", L"File/Kind", L"Screen/LineColor1",
          L"Screen/LineColor2", L"Screen/LineBold", L"Screen/StillImageMode", L"Screen/CursorCaptureMode",
          L"SelModeOffFlag/Saved", L"SelModeOffFlag/DClick", L"SelModeOffFlag/DClickCapture", L"MoveDistance/KeyDown",
          L"RightMenu/WaitTime", L"LogFile/OutputLogFlag"})
        expected.push_back(k);

    MemoryStore store;
    WriteSettings(store, DefaultSettings(kDocs), kSettingsProgram);
    EXPECT_EQ(Keys(store), expected);

    MemoryStore capture;
    // Both programs write the ratio and fixed-size lists. NowFileNo and the Before keys belong to
    // the capture program alone, so neither program overwrites the other's part with old values.
    WriteSettings(capture, DefaultSettings(kDocs), kCaptureProgram);
    EXPECT_EQ(Keys(capture),
              (std::vector<std::wstring>{
                  L"ImgSetting/SelectRatioDatasH", L"ImgSetting/SelectRatioDatasV", L"ImgSetting/SelectRatioDatasC",
                  L"ImgSetting/SaveFixSizeDatasH", L"ImgSetting/SaveFixSizeDatasV", L"ImgSetting/SaveFixSizeDatasC",
                  L"SaveDir/NowFileNo", L"Before/PosX", L"Before/PosY", L"Before/SizeH", L"Before/SizeV"}));
}

// Texts and lists come back from the file exactly as written: blanks at their ends and enclosing quotes stay.
TEST(SettingsSchema, TextsKeepTheirBlanksAndQuotes) {
    // Lone and unmatched quotes are here because a reader that takes off an enclosing pair must
    // leave these as they are.
    const std::wstring texts[] = {
        L" lead", L"trail ", L"\tboth\t", L"'quoted'", L"\"double\"", L"\"", L"'",
        L"'open", L"a\"b\"", L"''",       L"plain",    L"\x1A",       L"",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        StoredSettings written = DefaultSettings(kDocs);
        written.imageFolder = written.fileFormat = text;
        // The text stands first in one list and last in the other, so its blanks and quotes meet
        // the start of the stored line once and its end once.
        written.scaleC = {text, L"x"};
        written.ratioC = {L"y", text};
        MemoryStore store;
        WriteSettings(store, written, kSettingsProgram);
        const StoredSettings read = ReadSettings(store, {kDocs});
        EXPECT_EQ(read.imageFolder, text);
        EXPECT_EQ(read.fileFormat, text);
        EXPECT_EQ(read.scaleC[0], text);
        EXPECT_EQ(read.ratioC[1], text);
    }
}

TEST(SettingsSchema, DefaultsReadFromAnEmptyStoreAndSurviveALoadSaveRound) {
    const MemoryStore empty;
    const StoredSettings read = ReadSettings(empty, {kDocs});
    MemoryStore a, b;
    // Or-ing the two writers selects the keys of both programs, so the comparison covers whatever
    // either of them writes.
    WriteSettings(a, read, Writer(kSettingsProgram | kCaptureProgram));
    WriteSettings(b, DefaultSettings(kDocs), Writer(kSettingsProgram | kCaptureProgram));
    EXPECT_EQ(a.Text(), b.Text());
    // The modifier number 6 is Ctrl 2 plus Shift 4.
    EXPECT_NE(a.Text().find(L"[HotKey_Change]\r\nidx=6\r\nkey=E\r\n"), std::wstring::npos);
    // A list of n empty entries is written as n - 1 commas: two for the three fixed sizes, nine
    // for the ten scales.
    EXPECT_NE(a.Text().find(L"SaveFixSizeDatasC=,,\r\n"), std::wstring::npos);
    EXPECT_NE(a.Text().find(L"SaveScaleDatasC=,,,,,,,,,\r\n"), std::wstring::npos);
    EXPECT_NE(a.Text().find(L"path=" + kDocs + L"\r\n"), std::wstring::npos);

    // A file written from the defaults reads back to the same file, byte for byte.
    MemoryStore again;
    WriteSettings(again, ReadSettings(a, {kDocs}), Writer(kSettingsProgram | kCaptureProgram));
    EXPECT_EQ(again.Text(), a.Text());

    // Key 9 is the virtual-key code of Tab, and virt 5 is FVIRTKEY 1 plus Shift 4. The entry for
    // the next window carries FVIRTKEY alone.
    EXPECT_EQ(read.accel[kAccelWinSelPrev].key, 9);
    EXPECT_EQ(read.accel[kAccelWinSelPrev].virt, 5);
    EXPECT_EQ(read.accel[kAccelWinSelNext].virt, 1);
    EXPECT_EQ(read.fixSizeC, TextList(3));
    EXPECT_EQ(read.scaleC, TextList(10));
    EXPECT_EQ(read.lineBold, 3);
    EXPECT_EQ(read.keyDown, 1);
    EXPECT_EQ(read.kind, 16);
}

TEST(SettingsSchema, ValuesAreKeptAsStored) {
    MemoryStore store;
    store.WriteText(L"File", L"Kind", L"0");
    store.WriteText(L"Screen", L"LineColor1", L"16777215");
    store.WriteText(L"Screen", L"LineBold", L"25");
    // 14 is Ctrl 2, Shift 4 and Win 8. Win stays in the loaded value although the hot-key control
    // has no flag for it.
    store.WriteText(L"HotKey_Change", L"idx", L"14");
    store.WriteText(L"AccelKey_Save", L"key", L"");
    // A single comma at the end closes the last entry and adds none, so this gives two entries and
    // not three.
    store.WriteText(L"ImgSetting", L"SaveFixSizeDatasH", L"640,480,");
    store.WriteText(L"ImgSetting", L"SaveFixSizeDatasC", L"");
    const StoredSettings s = ReadSettings(store, {kDocs});
    EXPECT_EQ(s.kind, 0);
    EXPECT_EQ(s.lineColor1, 16777215);
    EXPECT_EQ(s.lineBold, 25);
    EXPECT_EQ(s.hotKeyModifiers, 14);
    EXPECT_EQ(s.accel[kAccelSave].key, 0);  // present but empty: no key, not the default
    EXPECT_EQ(s.fixSizeH, (TextList{L"640", L"480"}));
    // The empty comment list is filled up to two empty entries, as many as SaveFixSizeDatasH
    // holds.
    EXPECT_EQ(s.fixSizeC, TextList(2));
}

// The default comments of the fixed-ratio list are in the interface language; comments that a file holds are kept
// as they are, whichever language wrote them.
TEST(SettingsSchema, DefaultRatioCommentsFollowTheInterfaceLanguageAndStoredOnesStay) {
    MemoryStore stored;
    stored.WriteText(L"ImgSetting", L"SelectRatioDatasH", L"1,16");
    // One comment in each language: if loading replaced stored comments by defaults, one of the
    // two would change whichever language is set.
    stored.WriteText(L"ImgSetting", L"SelectRatioDatasC", L"正方形,Wide");
    const MemoryStore empty;
    struct Case {
        DefaultsLanguage language;
        const wchar_t* first;
        const wchar_t* last;
    };
    for (const Case& c : {Case{DefaultsLanguage::kEnglish, L"Square", L"Postcard (landscape)"},
                          Case{DefaultsLanguage::kJapanese, L"正方形", L"ハガキ比率(横)"}}) {
        // The language is state shared by the whole program and must be set before the defaults
        // are built. It stays set after the test, so a test that depends on default comments has
        // to choose its own.
        SetDefaultsLanguage(c.language);
        for (const StoredSettings& s : {DefaultSettings(kDocs), ReadSettings(empty, {kDocs})}) {
            ASSERT_EQ(s.ratioC.size(), 7u);
            EXPECT_EQ(s.ratioC.front(), c.first);
            EXPECT_EQ(s.ratioC.back(), c.last);
        }
        EXPECT_EQ(ReadSettings(stored, {kDocs}).ratioC, (TextList{L"正方形", L"Wide"}));
    }
}

// Lists that end in empty entries read back as they were read, and numbers past the int range saturate.
TEST(SettingsSchema, HandEditedValuesSurviveARoundTrip) {
    struct Case {
        const char* name;
        std::wstring h, v, c;
        std::size_t entries;  // of each list as read
    };
    const Case cases[] = {
        {"a value list ending in an empty entry", L"640,480,,", L"480,320,240", L"a,b,c", 3},
        {"empty values and comments", L",,", L",,", L",,", 2},
        {"comments longer than the values", L"1,2,3", L"1,2,3", L"a,,,,", 3},
        {"a quoted comment list starting with a blank", L"1,2", L"1,2", L"\" a,b\"", 2},
    };
    // Only the last comma is dropped as a closing one: "640,480,," gives 640, 480 and an empty
    // entry, and ",," gives two empty ones. Comments may outnumber the values, hence the looser
    // check on their count below. The quotes in the last case enclose the whole list and protect
    // its leading blank; they are not part of an entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        store.WriteText(L"ImgSetting", L"SaveFixSizeDatasH", c.h);
        store.WriteText(L"ImgSetting", L"SaveFixSizeDatasV", c.v);
        store.WriteText(L"ImgSetting", L"SaveFixSizeDatasC", c.c);
        const StoredSettings read = ReadSettings(store, {kDocs});
        EXPECT_EQ(read.fixSizeH.size(), c.entries);
        EXPECT_EQ(read.fixSizeV.size(), c.entries);
        EXPECT_GE(read.fixSizeC.size(), c.entries);

        // The second reading is compared with the first and not with the original text, because
        // the written form may differ as long as the entries stay the same.
        MemoryStore written;
        ASSERT_TRUE(WriteGroup(written, read, ListGroup::kFixSize));
        const StoredSettings again = ReadSettings(written, {kDocs});
        EXPECT_EQ(again.fixSizeH, read.fixSizeH);
        EXPECT_EQ(again.fixSizeV, read.fixSizeV);
        EXPECT_EQ(again.fixSizeC, read.fixSizeC);
    }

    // Texts that the reader would trim or unquote are written so that they read back whole.
    for (const std::wstring text : {L"\"\"x\"\"", L"\" %Y \"", L"'x'"}) {
        // The reader takes off one enclosing pair, so ""x"" loads as "x", which still looks
        // quoted. Without a further pair on writing, the next load would shorten it again.
        MemoryStore store;
        store.WriteText(L"SaveDir", L"DirFormat", text);
        const StoredSettings read = ReadSettings(store, {kDocs});
        MemoryStore written;
        WriteSettings(written, read, Writer(kSettingsProgram | kCaptureProgram));
        EXPECT_EQ(ReadSettings(written, {kDocs}).dirFormat, read.dirFormat) << testing::PrintToString(text);
    }

    MemoryStore numbers;
    // 23 digits do not fit 64 bits either, so merely converting through a wider integer would not
    // give the right limit.
    numbers.WriteText(L"Screen", L"LineBold", L"99999999999999999999999");
    numbers.WriteText(L"Screen", L"LineColor1", L"-99999999999999999999999");
    const StoredSettings read = ReadSettings(numbers, {kDocs});
    EXPECT_EQ(read.lineBold, INT_MAX);
    EXPECT_EQ(read.lineColor1, INT_MIN);
}

TEST(SettingsSchema, CutListsAreNamedAndTheirGroupIsNeverWritten) {
    std::wstring longList;
    for (int i = 0; i < 300; ++i) longList += (i ? L"," : L"") + std::to_wstring(1000 + i);  // 1499 characters
    MemoryStore store;
    store.WriteText(L"ImgSetting", L"SaveFixSizeDatasV", longList);

    StoredSettings cut = ReadSettings(store, {kDocs});
    // The cut counts characters and not entries, so the last value kept may be only part of a
    // number. Writing it back would replace the full list in the file with this shortened one.
    EXPECT_EQ(JoinComma(cut.fixSizeV), longList.substr(0, kListLimit));
    // Only one list was cut, but the lists of a group belong together by position, so the whole
    // group counts as incomplete.
    EXPECT_FALSE(cut.GroupWhole(ListGroup::kFixSize));
    EXPECT_TRUE(cut.GroupWhole(ListGroup::kRatio));

    // Editing a list does not lift the block: the group stays marked as cut whatever is added to
    // it.
    cut.fixSizeH.push_back(L"1");
    cut.ratioH.push_back(L"2");
    MemoryStore out;
    EXPECT_FALSE(WriteGroup(out, cut, ListGroup::kFixSize));
    EXPECT_TRUE(WriteGroup(out, cut, ListGroup::kRatio));
    // The refused group leaves no key at all behind, not even those of its two lists that were not
    // cut.
    EXPECT_EQ(Keys(out), (std::vector<std::wstring>{L"ImgSetting/SelectRatioDatasH", L"ImgSetting/SelectRatioDatasV",
                                                    L"ImgSetting/SelectRatioDatasC"}));

    const StoredSettings whole = ReadSettings(store, {kDocs, SettingsStore::kWhole});
    EXPECT_EQ(JoinComma(whole.fixSizeV), longList);
    EXPECT_TRUE(whole.GroupWhole(ListGroup::kFixSize));
}

TEST(KeyCodes, ModifierConversions) {
    struct Case {
        std::uint8_t file, flags, back;
    };
    // RegisterHotKey modifiers: Alt 1, Ctrl 2, Shift 4, Win 8 (no control flag: dropped).
    const Case idx[] = {{0, 0, 0}, {1, 4, 1}, {2, 2, 2}, {4, 1, 4}, {6, 3, 6}, {7, 7, 7}, {14, 3, 6}, {8, 0, 0}};
    // Shift and Alt trade numbers between the two sides: Shift is 4 in the file and 1 in the
    // control, Alt is 1 and 4, and Ctrl is 2 in both. So 14, which is 2 + 4 + 8, loses Win,
    // becomes 2 + 1 = 3 and comes back as 6.
    for (const Case& c : idx) {
        EXPECT_EQ(HotKeyFlagsFromModifiers(c.file), c.flags) << int(c.file);
        EXPECT_EQ(ModifiersFromHotKeyFlags(c.flags), c.back) << int(c.file);
    }
    // Accelerator flags: FVIRTKEY 1, Shift 4, Ctrl 8, Alt 16; written back always with FVIRTKEY.
    const Case virt[] = {{9, 2, 9}, {13, 3, 13}, {8, 2, 9}, {1, 0, 1}, {29, 7, 29}, {17, 4, 17}};
    // 29 is 1 + 4 + 8 + 16 and becomes the flags 1 + 2 + 4 = 7. An 8 without FVIRTKEY comes back
    // as 9, since the flags cannot tell whether that bit was set.
    for (const Case& c : virt) {
        EXPECT_EQ(HotKeyFlagsFromVirt(c.file), c.flags) << int(c.file);
        EXPECT_EQ(VirtFromHotKeyFlags(c.flags), c.back) << int(c.file);
    }
    // The extended-key flag of the control has no place in the file.
    EXPECT_EQ(VirtFromHotKeyFlags(hotkey_flag::kExt | hotkey_flag::kControl), 9);
    EXPECT_EQ(ModifiersFromHotKeyFlags(hotkey_flag::kExt | hotkey_flag::kShift), 4);
    // The flags take the high byte and the key the low one; 'E' is 0x45.
    EXPECT_EQ(HotKeyValue('E', 3), 0x0345);
    EXPECT_EQ(HotKeyValueKey(0x0345), 'E');
    EXPECT_EQ(HotKeyValueFlags(0x0345), 3);
}

TEST(KeyCodes, EveryKeyCodeReadsBackThroughTheStore) {
    for (int code = 0; code < 256; ++code) {
        if (code == '\r' || code == '\n') continue;  // a line break cannot stand in a line of the file
        MemoryStore store;
        store.WriteText(L"HotKey_Change", L"key", KeyTextFromCode(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(ReadSettings(store, {kDocs}).hotKey, code) << code;
    }
    // Without the quotes the reader would trim the blank, and an empty text means key 0.
    EXPECT_EQ(KeyTextFromCode(' '), L"\" \"");
    // Codes above ASCII become the character with the same number, independent of any code page.
    EXPECT_EQ(KeyTextFromCode(0xBA), L"\u00BA");
}

}  // namespace
}  // namespace vistrel
