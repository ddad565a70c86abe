/*
 * Holds the capture program's settings in memory and moves them to and from the settings file.
 * Load replaces the whole set at once, whereas SaveSerial and SaveLastArea change memory first and
 * then write just their own key or section, so memory keeps the new value even if the write fails.
 */
#include "capture/settings/my_setting.h"

#include <optional>

#include "capture/settings/capture_adjustments.h"
#include "capture/settings/list_entry.h"
#include "capture/trace/trace_log.h"
#include "settings/settings_schema.h"

namespace vistrel {

MySetting::MySetting(std::wstring exeFolder) : exeFolder_(std::move(exeFolder)), ini_(exeFolder_ + L"Vistrel.ini") {
    Init();
}

bool MySetting::Init() {
    return Caught([&] {
        values_ = DefaultSettings(DefaultImageFolder(DocumentsFolder()));
        ApplyCaptureAdjustments(values_);
        return true;
    });
}

bool MySetting::Load() {
    return Caught([&] {
        std::optional<StoredSettings> stored;
        fileRead_ = ini_.View([&](const SettingsStore& file) {
            stored = ReadSettings(file, {DefaultImageFolder(DocumentsFolder()), kListLimit});
        });
        // values_ has not been touched yet, so leaving here keeps the settings in use.
        if (!stored) return false;
        // Adjusted before being taken over: a stored kind of 0 arrives as 16, a lineBold of 15 as
        // 10.
        ApplyCaptureAdjustments(*stored);
        values_ = std::move(*stored);
        return true;
    });
}

bool MySetting::SaveSerial(int serial) {
    values_.nowFileNo = serial;
    return WriteKey(ini_, values_, L"SaveDir", L"NowFileNo");
}

bool MySetting::SaveLastArea(const StoredArea& area) {
    return Caught([&] {
        values_.beforeLeft = area.left;
        values_.beforeTop = area.top;
        values_.beforeWidth = area.width;
        values_.beforeHeight = area.height;
        return ini_.Edit([this](SettingsStore& file) { return WriteSection(file, values_, L"Before"); });
    });
}

EntryAdded MySetting::AddListEntry(ListGroup group, const ListEntry& entry) {
    return Caught([&] { return AddEntry(ini_, values_, group, entry); }, EntryAdded::kNotWritten);
}

}  // namespace vistrel
