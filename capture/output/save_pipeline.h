// The way of a save command to its files and the clipboard: the requests the command makes, the output path, the
// capture of the screen, the writers, and what selection mode does afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "capture/output/kept_capture_memory.h"
#include "capture/output/output_path.h"
#include "capture/output/save_failure.h"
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

    // Where a save that could not make every output is told; null for nowhere.
    void ReportFailuresTo(SaveFailureListener* listener) { listener_ = listener; }

    // Saves the selection or the whole screen as the command says. False when the command saves nothing or there
    // is no selection to save, or when nothing could be captured or an output stopped on an exception. Selection
    // mode goes on as the settings say only after a save that made every output; after any other it stays as it
    // was, so that the user can try again, and the failure is told.
    bool Save(int command, const SaveArea& area, SelectionSurface& surface);

    // The output path of a save: `plan.basePath` is the path without extension, `plan.serial` the number to store
    // once the save has made its output. Makes the folder when the plan says so (`madeFolders`: what was made) and
    // removes the temporary files that killed saves left in it. False when no file can be written.
    struct PathPlan {
        OutputPath plan;
        std::vector<std::wstring> madeFolders;
    };
    bool getFilePath(PathPlan& out, const std::vector<SaveRequest>& requests);

private:
    // False when nothing could be captured or an output stopped on an exception. `made` and `failure` get what
    // the outputs came to.
    [[nodiscard]] bool CaptureAndSave(RECT area, const std::vector<SaveRequest>& requests, const std::wstring& path,
                                      OutputsMade& made, SaveFailure& failure);
    void AfterSave(SelectionSurface& surface);
    void Report(const SaveFailure& failure) const;

    TraceLog log_;
    SettingsView setting_;
    SettingsWriter& writer_;
    KeptCaptureMemory& kept_;
    SaveFailureListener* listener_ = nullptr;
};

}  // namespace vistrel
