// The way of a save command to its files and the clipboard: the requests the command makes, the output path, the
// capture of the screen, the writers, and what selection mode does afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "capture/output/kept_capture_memory.h"
#include "capture/output/save_request.h"
#include "capture/settings/settings_view.h"
#include "capture/trace/trace_log.h"
#include "imaging/image.h"

namespace vistrel {

// What a save asks of the windows the selection is made on.
class SelectionSurface {
public:
    // Neither the overlay nor the frame may show in the picture.
    virtual void HideForCapture() = 0;
    virtual void ShowAfterCapture() = 0;
    virtual bool SetSelectMode(bool on) = 0;
    // Paints the frame anew over the still image.
    virtual void RepaintFrame() = 0;

protected:
    ~SelectionSurface() = default;
};

// Where the picture of a save comes from, as selection mode holds it when the command arrives.
struct SaveArea {
    RECT screen{};
    std::optional<RECT> selection;  // the frame of the selection; none while it is empty
    COLORREF frameColor = 0;        // the colour the frame's lines are drawn in
    int menuScale = -1;             // percent from the save-scale menu; -1: the settings decide
};

class SavePipeline {
public:
    // `kept`: the memory captures keep for the next one; it must outlive the pipeline.
    SavePipeline(TraceLog log, SettingsView settings, SettingsWriter& writer, KeptCaptureMemory& kept)
        : log_(std::move(log)), setting_(settings), writer_(writer), kept_(kept) {}

    // Saves the selection or the whole screen as the command says. False when the command saves nothing or there
    // is no selection to save, or when nothing could be captured or an output stopped on an exception.
    bool Save(int command, const SaveArea& area, SelectionSurface& surface);
    // The output path without extension for these requests; advances and stores the serial number.
    bool getFilePath(std::wstring& outPath, const std::vector<SaveRequest>& requests);

private:
    // False when nothing could be captured or an output stopped on an exception.
    [[nodiscard]] bool CaptureAndSave(RECT area, const std::vector<SaveRequest>& requests, const std::wstring& path);
    void AfterSave(SelectionSurface& surface);

    TraceLog log_;
    SettingsView setting_;
    SettingsWriter& writer_;
    KeptCaptureMemory& kept_;
};

}  // namespace vistrel
