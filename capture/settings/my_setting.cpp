#include "capture/settings/my_setting.h"

#include "capture/settings/capture_adjustments.h"
#include "settings/settings_schema.h"

namespace vistrel {

MySetting::MySetting(std::wstring exeFolder) : exeFolder_(std::move(exeFolder)), ini_(exeFolder_ + L"Vistrel.ini") {}

bool MySetting::Init() {
    try {
        static_cast<StoredSettings&>(*this) = DefaultSettings(DefaultImageFolder(DocumentsFolder()));
        ApplyCaptureAdjustments(*this);
        return true;
    } catch (...) {
        return false;
    }
}

bool MySetting::Load() {
    if (!Init()) return false;
    try {
        StoredSettings stored = ReadSettings(ini_, {imageFolder, kListLimit});
        ApplyCaptureAdjustments(stored);
        static_cast<StoredSettings&>(*this) = std::move(stored);
        return true;
    } catch (...) {
        return false;
    }
}

bool MySetting::SaveFileNo() {
    WriteKey(ini_, *this, L"SaveDir", L"NowFileNo");
    return true;
}

bool MySetting::SaveBeforeArea() {
    try {
        WriteSection(ini_, *this, L"Before");
        return true;
    } catch (...) {
        return false;
    }
}

bool MySetting::ReloadListGroup(ListGroup group) {
    try {
        ReadGroup(ini_, *this, group, kListLimit);
        return true;
    } catch (...) {
        return false;
    }
}

bool MySetting::SaveListGroup(ListGroup group) {
    try {
        return WriteGroup(ini_, *this, group);
    } catch (...) {
        return false;
    }
}

}  // namespace vistrel
