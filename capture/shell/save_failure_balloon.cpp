/*
 * Turns one failed save into a single tray balloon, with one line of text per problem in the order
 * given. The folder, or the settings file for a refused serial number, is filled into each line.
 * Without a tray icon the failure is dropped, not kept for later.
 */
#include "capture/shell/save_failure_balloon.h"

#include "capture/resources/command_ids.h"
#include "capture/shell/my_task_tray.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

// WriteFailed leaves the switch for the general text, which also serves a value outside the listed
// cases.
UINT TextOf(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::DiskFull: return IDS_SAVE_DISK_FULL;
        case SaveProblem::FolderNotMade: return IDS_SAVE_FOLDER_NOT_MADE;
        case SaveProblem::AccessDenied: return IDS_SAVE_ACCESS_DENIED;
        case SaveProblem::PathTooLong: return IDS_SAVE_PATH_TOO_LONG;
        case SaveProblem::NoImageFolder: return IDS_SAVE_NO_IMAGE_FOLDER;
        case SaveProblem::NoFreeName: return IDS_SAVE_NO_FREE_NAME;
        case SaveProblem::ClipboardBusy: return IDS_SAVE_CLIPBOARD_BUSY;
        case SaveProblem::ClipboardFailed: return IDS_SAVE_CLIPBOARD_FAILED;
        case SaveProblem::GrabFailed: return IDS_SAVE_GRAB_FAILED;
        case SaveProblem::SerialNotStored: return IDS_SAVE_SERIAL_NOT_STORED;
        case SaveProblem::WriteFailed: break;
    }
    return IDS_SAVE_WRITE_FAILED;
}

}  // namespace

void SaveFailureBalloon::SaveFailed(const SaveFailure& failure) {
    if (!tray_ || failure.problems.empty()) return;
    std::wstring folder = failure.folder;
    // The trailing backslash is dropped for display, so "D:\Shots\" reads "D:\Shots"; a lone "\"
    // stays, as removing it would leave nothing.
    if (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
    std::wstring text;
    for (const SaveProblem problem : failure.problems) {
        if (!text.empty()) text += L'\n';
        // Both choices are strings that outlive the loop pass, so the view never refers to a
        // temporary.
        const std::wstring_view argument = problem == SaveProblem::SerialNotStored ? settingsFile_ : folder;
        text += win32::UiText(TextOf(problem), {argument});
    }
    tray_->ShowBalloon(win32::UiText(failure.outputMissing() ? IDS_SAVE_FAILED_TITLE : IDS_SERIAL_FAILED_TITLE), text);
}

}  // namespace vistrel
