#include "capture/settings/my_setting.h"

#include "capture/settings/capture_adjustments.h"
#include "capture/trace/trace_log.h"
#include "settings/settings_schema.h"

namespace vistrel {

MySetting::MySetting(std::wstring exeFolder) : exeFolder_(std::move(exeFolder)), ini_(exeFolder_ + L"Vistrel.ini") {}

bool MySetting::Init() {
    return Caught([&] {
        static_cast<StoredSettings&>(*this) = DefaultSettings(DefaultImageFolder(DocumentsFolder()));
        ApplyCaptureAdjustments(*this);
        return true;
    });
}

bool MySetting::Load() {
    if (!Init()) return false;
    return Caught([&] {
        StoredSettings stored = ReadSettings(ini_, {imageFolder, kListLimit});
        ApplyCaptureAdjustments(stored);
        static_cast<StoredSettings&>(*this) = std::move(stored);
        return true;
    });
}

bool MySetting::SaveFileNo() {
    WriteKey(ini_, *this, L"SaveDir", L"NowFileNo");
    return true;
}

bool MySetting::SaveBeforeArea() {
    return Caught([&] {
        WriteSection(ini_, *this, L"Before");
        return true;
    });
}

bool MySetting::ReloadListGroup(ListGroup group) {
    return Caught([&] {
        ReadGroup(ini_, *this, group, kListLimit);
        return true;
    });
}

bool MySetting::SaveListGroup(ListGroup group) {
    return Caught([&] { return WriteGroup(ini_, *this, group); });
}

}  // namespace vistrel
