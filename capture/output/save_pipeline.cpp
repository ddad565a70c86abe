#include "capture/output/save_pipeline.h"

#include <dwmapi.h>

#include <algorithm>
#include <stdexcept>

#include "capture/output/date_names_resource.h"
#include "capture/output/file_helpers.h"
#include "capture/output/frame_on_screen.h"
#include "capture/output/my_screen_shot.h"
#include "capture/output/output_path.h"
#include "capture/output/save_marks.h"
#include "capture/output/save_commands.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

// The longest wait for the screen to show the whole frame before a save hides it, and then for the screen to drop
// it; the second is waited out whole when the pixels cannot tell. 50 ms was the fixed wait before, with which the
// pixel-exact saves under Wine never showed the frame. Polled, in 400 saves in a row on two shared cores the frame
// always showed whole at the first look, and every edge was seen gone after 3 to 18 ms (median 6).
constexpr DWORD kCompositorSettleMs = 50;

// Polls `done` every millisecond; false when it has not come true within `limitMs`.
template <class Condition>
bool PollFor(Condition done, DWORD limitMs) {
    const ULONGLONG start = GetTickCount64();
    while (!done()) {
        if (GetTickCount64() - start >= limitMs) return false;
        Sleep(1);
    }
    return true;
}

// Makes the overlay and the frame invisible and waits until the screen shows that. The frame's four windows reach
// the screen one by one, and part of the frame may not be there yet (the save before has just shown it again, or a
// key has just moved it): first the wait for all of it, since only an edge seen on the screen can be seen to go.
// The overlay changes before the frame and a compositor shows changes in their order, so once every edge has gone
// the overlay has too.
void HideAndWait(SelectionSurface& surface, const SaveArea& at) {
    std::optional<FrameOnScreen> frame;
    if (at.selection) frame.emplace(*at.selection, at.frameColor);
    const bool seen = frame && PollFor([&] { return frame->Shows(); }, kCompositorSettleMs);
    surface.HideForCapture();
    MarkSavePhase(L"hidden");
    DwmFlush();
    if (!seen) {
        Sleep(kCompositorSettleMs);
        MarkSavePhase(L"capped");
    } else if (!PollFor([&] { return frame->Gone(); }, kCompositorSettleMs)) {
        MarkSavePhase(L"capped");
    }
}

}  // namespace

// The trace lines keep the names the log has always shown for these steps.
bool SavePipeline::getFilePath(PathPlan& out, const std::vector<SaveRequest>& requests) {
    return Traced(log_, "MyDrawWindow::getFilePath", [&] {
        SYSTEMTIME now;
        GetLocalTime(&now);
        OutputPathRequest request;
        request.imageFolder = setting_.imageFolder();
        request.folderTemplate = setting_.folderTemplate();
        request.fileTemplate = setting_.fileTemplate();
        request.time = MakeLocalTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
        request.dateNames = ParseDateNames(win32::UiText(IDS_DATE_NAMES));
        request.storedSerial = setting_.serial();
        request.writesFile = std::any_of(requests.begin(), requests.end(),
                                         [](const SaveRequest& r) { return r.kind != kSaveClipboard; });

        out.plan = PlanOutputPath(request, PathExists, NameTaken);
        if (!out.plan.ok()) return false;  // the caller drops the files, each with its error line
        if (out.plan.createFolder) {
            out.madeFolders = MakeDirTree(out.plan.folder);
        } else if (request.writesFile) {
            RemoveWriterTemporaries(out.plan.folder);
        }
        return true;
    });
}

bool SavePipeline::CaptureAndSave(RECT area, const std::vector<SaveRequest>& requests, const std::wstring& path,
                                  OutputsMade& made, SaveFailure& failure) {
    const bool withCursor = setting_.captureCursor();
    // A still image already holds the cursor if it was wanted.
    const bool noCursor = !(withCursor && !setting_.stillImage());
    HWND desktop = GetDesktopWindow();
    MyScreenShot shot;
    shot.SetTrace(log_);
    shot.SetDrawCursor(withCursor);
    shot.SetGrabBuffer(&kept_.grab());
    shot.SetSpareImage(&kept_.spare());
    const bool grabbed = shot.GetHWndImage(desktop, area, noCursor);
    MarkSavePhase(L"grabbed");
    if (!grabbed) failure.Add(SaveProblem::GrabFailed);
    // The wait cursor only once the picture is taken: a capture with the cursor shows the user's own.
    struct RestoreCursor {
        HCURSOR cursor;
        ~RestoreCursor() { SetCursor(cursor); }
    } restoreCursor{SetCursor(LoadCursorW(nullptr, IDC_WAIT))};
    const bool saved = shot.Save(requests, desktop, path);
    made = shot.made();
    for (const SaveProblem problem : shot.problems()) failure.Add(problem);
    if (!saved) failure.Add(SaveProblem::WriteFailed);
    shot.InitHWndImage();
    kept_.KeepForNextCapture();
    return grabbed && saved;
}

void SavePipeline::AfterSave(SelectionSurface& surface) {
    if (setting_.leaveAfterSave()) {
        if (!surface.SetSelectMode(false)) throw std::runtime_error("leaving selection mode failed");
    } else if (setting_.stillImage()) {
        surface.RepaintFrame();
    } else if (!surface.SetSelectMode(true)) {
        throw std::runtime_error("renewing selection mode failed");
    }
}

bool SavePipeline::Save(int command, const SaveArea& at, SelectionSurface& surface) {
    MarkSavePhase(L"command");
    const std::optional<SaveCommand> save = SaveCommandFor(command, setting_.outputs());
    if (!save) return false;

    RECT area = at.screen;
    if (!save->wholeScreen) {
        if (!at.selection) {
            log_.Error();
            return false;
        }
        area = *at.selection;
    }

    std::vector<SaveRequest> requests;
    const SaveSizeSettings size{setting_.sizeMode(), setting_.imgScale(), setting_.imgWidth(), setting_.imgHeight()};
    for (int kind : save->kinds) requests.push_back(FillSaveRequest(kind, setting_.encoder(), size, at.menuScale));

    PathPlan path;
    const bool planned = getFilePath(path, requests);
    SaveFailure failure;
    failure.folder = path.plan.folder;
    if (!planned) {
        // No file can be written, but the clipboard needs no path.
        std::erase_if(requests, [&](const SaveRequest& r) {
            if (r.kind == kSaveClipboard) return false;
            log_.Error();
            failure.Add(ProblemOf(path.plan.status));
            return true;
        });
        if (requests.empty()) {
            Report(failure);
            return true;
        }
    }
    MarkSavePhase(L"path");

    bool captured = false;
    OutputsMade made;
    HideAndWait(surface, at);
    MarkSavePhase(L"settled");
    {
        struct RestoreWindows {
            SelectionSurface& surface;
            ~RestoreWindows() {
                surface.ShowAfterCapture();
                MarkSavePhase(L"shown");
            }
        } restoreWindows{surface};
        captured = CaptureAndSave(area, requests, path.plan.basePath, made, failure);
    }
    // Only a number whose file exists is stored; a folder made for nothing goes again, so that the next save
    // makes it anew and starts numbering there from 1.
    const std::optional<int32_t> serial = planned ? SerialToStore(path.plan, made) : std::nullopt;
    if (serial) {
        if (!writer_.SaveSerial(*serial)) failure.Add(SaveProblem::SerialNotStored);
    } else {
        RemoveEmptyFolders(path.madeFolders);
    }
    if (!failure.outputMissing()) {
        AfterSave(surface);
    } else if (setting_.stillImage()) {
        surface.RepaintFrame();
    }
    Report(failure);
    MarkSavePhase(L"done");
    return captured;
}

void SavePipeline::Report(const SaveFailure& failure) const {
    if (listener_ && !failure.problems.empty()) listener_->SaveFailed(failure);
}

}  // namespace vistrel
