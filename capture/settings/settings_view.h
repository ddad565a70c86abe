// What the capture program sees of its settings: the values as it uses them, read-only, by what they mean; and
// the only values it writes back to the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/comma_list.h"
#include "settings/stored_settings.h"

namespace vistrel {

// The selection as the previous run left it (section "Before").
struct StoredArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// One entry of the ratio or the fixed-size lists: width, height and its comment.
struct ListEntry {
    std::wstring width, height, caption;
};

// The three lists of the ratio or the fixed-size group, entries paired by position.
struct SizeLists {
    const TextList& widths;
    const TextList& heights;
    const TextList& captions;
};

enum class EntryAdded {
    kAdded,
    kNoRoom,      // the file could not give the group back whole with the entry: nothing written
    kNotWritten,  // the file refused the lists
};

class SettingsView {
public:
    // The view follows `values` as they change; they must outlive it.
    explicit SettingsView(const StoredSettings& values) : v_(&values) {}

    // The mode hotkey: its virtual-key code (0: none) and its RegisterHotKey MOD_ bits.
    [[nodiscard]] std::uint8_t hotKey() const { return v_->hotKey; }
    [[nodiscard]] std::uint8_t hotKeyModifiers() const { return v_->hotKeyModifiers; }
    [[nodiscard]] const std::array<AccelKey, kAccelCount>& accel() const { return v_->accel; }

    [[nodiscard]] const std::wstring& imageFolder() const { return v_->imageFolder; }
    [[nodiscard]] const std::wstring& folderTemplate() const { return v_->dirFormat; }
    [[nodiscard]] const std::wstring& fileTemplate() const { return v_->fileFormat; }
    // The serial number of the last file saved.
    [[nodiscard]] int serial() const { return v_->nowFileNo; }
    // The outputs of a save: kind_bit::* bits.
    [[nodiscard]] int outputs() const { return v_->kind; }
    [[nodiscard]] const EncoderOptions& encoder() const { return v_->encoder; }
    // size_mode_bit::* bits, and the size and scale they choose.
    [[nodiscard]] int sizeMode() const { return v_->sizeMode; }
    [[nodiscard]] int imgWidth() const { return v_->imgWidth; }
    [[nodiscard]] int imgHeight() const { return v_->imgHeight; }
    [[nodiscard]] int imgScale() const { return v_->imgScale; }

    [[nodiscard]] StoredArea lastArea() const {
        return {v_->beforeLeft, v_->beforeTop, v_->beforeWidth, v_->beforeHeight};
    }
    [[nodiscard]] SizeLists ratios() const { return {v_->ratioH, v_->ratioV, v_->ratioC}; }
    [[nodiscard]] SizeLists fixedSizes() const { return {v_->fixSizeH, v_->fixSizeV, v_->fixSizeC}; }
    [[nodiscard]] const TextList& scales() const { return v_->scales; }
    [[nodiscard]] const TextList& scaleCaptions() const { return v_->scaleC; }
    // The group could take `entry` and still be read back whole.
    [[nodiscard]] bool RoomForEntry(ListGroup group, const ListEntry& entry) const;

    // The frame's colour while the selection is dragged, and once it is made.
    [[nodiscard]] int dragLineColor() const { return v_->lineColor1; }
    [[nodiscard]] int selectedLineColor() const { return v_->lineColor2; }
    [[nodiscard]] int lineBold() const { return v_->lineBold; }
    // Pixels an arrow key moves the selection.
    [[nodiscard]] int keyStep() const { return v_->keyDown; }

    [[nodiscard]] bool stillImage() const { return SwitchOn(v_->stillImageMode); }
    [[nodiscard]] bool captureCursor() const { return SwitchOn(v_->cursorCaptureMode); }
    [[nodiscard]] bool leaveAfterSave() const { return SwitchOn(v_->savedOff); }
    [[nodiscard]] bool leaveOnDoubleClick() const { return SwitchOn(v_->dClickOff); }
    [[nodiscard]] bool saveOnDoubleClick() const { return SwitchOn(v_->dClickCapture); }
    // The pause before a context-menu save, in ms.
    [[nodiscard]] int savePauseMs() const { return v_->waitTime; }
    [[nodiscard]] bool traceOn() const { return SwitchOn(v_->outputLogFlag); }

private:
    const StoredSettings* v_;
};

// The values the capture program writes to the settings file; it writes no other. Each keeps the value in memory
// too, so the view shows it at once.
class SettingsWriter {
public:
    virtual ~SettingsWriter() = default;
    // False when the file refused the value.
    virtual bool SaveSerial(int serial) = 0;
    virtual bool SaveLastArea(const StoredArea& area) = 0;
    // Appends `entry` to the ratio or the fixed-size group as the file holds it now (the settings program may have
    // saved it since it was read) and writes that group alone.
    virtual EntryAdded AddListEntry(ListGroup group, const ListEntry& entry) = 0;
};

}  // namespace vistrel
