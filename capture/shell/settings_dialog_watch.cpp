/*
 * Follows processes through one thread-pool wait each. The pool callback only posts the end
 * message, which names no process; Ended then tests every handle itself, so the callback never
 * touches the list.
 */
#include "capture/shell/settings_dialog_watch.h"

#include <algorithm>

namespace vistrel {

bool SettingsDialogWatch::Watch(DWORD id) {
    // An open handle keeps its process id from being reused, so an equal id means the same
    // process.
    for (const auto& f : followed_)
        if (GetProcessId(f->process.get()) == id) return true;
    auto followed = std::make_unique<Followed>();
    followed->process.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!followed->process || WaitForSingleObject(followed->process.get(), 0) != WAIT_TIMEOUT) return false;
    HANDLE wait = nullptr;
    // An ended process stays signalled, so without the once-only flag the callback would run again
    // and again.
    if (!RegisterWaitForSingleObject(&wait, followed->process.get(), OnEnded, this, INFINITE, WT_EXECUTEONLYONCE))
        return false;
    followed->wait.reset(wait);
    followed_.push_back(std::move(followed));
    return true;
}

void CALLBACK SettingsDialogWatch::OnEnded(void* self, BOOLEAN) {
    const auto& watch = *static_cast<const SettingsDialogWatch*>(self);
    PostMessageW(watch.notify_, watch.endMessage_, 0, 0);
}

bool SettingsDialogWatch::Ended() {
    const auto ended = [](const std::unique_ptr<Followed>& f) {
        return WaitForSingleObject(f->process.get(), 0) == WAIT_OBJECT_0;
    };
    const std::size_t before = followed_.size();
    followed_.erase(std::remove_if(followed_.begin(), followed_.end(), ended), followed_.end());
    return followed_.size() != before;
}

}  // namespace vistrel
