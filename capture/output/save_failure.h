// What a save could not do, as the user is told it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "capture/output/output_path.h"
#include "imaging/write_error.h"

namespace vistrel {

enum class SaveProblem {
    DiskFull,
    FolderNotMade,  // the output folder could not be made, or a file stands in its way
    AccessDenied,
    PathTooLong,
    NoImageFolder,  // the image folder setting is empty
    NoFreeName,
    WriteFailed,  // a file failed for another reason
    ClipboardBusy,
    ClipboardFailed,  // the clipboard was open but did not take the picture
    GrabFailed,
    SerialNotStored,  // the picture was saved, but the settings file refused its serial number
};

struct SaveFailure {
    std::vector<SaveProblem> problems;  // each once, in the order met
    std::wstring folder;                // the output folder, ending with a backslash

    void Add(SaveProblem problem) {
        if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
    }
    // Some output of the command was not made.
    [[nodiscard]] bool outputMissing() const {
        return std::any_of(problems.begin(), problems.end(),
                           [](SaveProblem p) { return p != SaveProblem::SerialNotStored; });
    }
};

// Told of every save that did not do all it was asked.
class SaveFailureListener {
public:
    virtual void SaveFailed(const SaveFailure& failure) = 0;

protected:
    ~SaveFailureListener() = default;
};

[[nodiscard]] inline SaveProblem ProblemOf(imaging::WriteError error) {
    switch (error) {
        case imaging::WriteError::DiskFull: return SaveProblem::DiskFull;
        case imaging::WriteError::NoFolder: return SaveProblem::FolderNotMade;
        case imaging::WriteError::Denied: return SaveProblem::AccessDenied;
        case imaging::WriteError::NameTooLong: return SaveProblem::PathTooLong;
        default: return SaveProblem::WriteFailed;
    }
}

[[nodiscard]] inline SaveProblem ProblemOf(OutputPathStatus status) {
    switch (status) {
        case OutputPathStatus::EmptyImageFolder: return SaveProblem::NoImageFolder;
        case OutputPathStatus::TooLong: return SaveProblem::PathTooLong;
        case OutputPathStatus::NoFreeName: return SaveProblem::NoFreeName;
        default: return SaveProblem::WriteFailed;
    }
}

}  // namespace vistrel
