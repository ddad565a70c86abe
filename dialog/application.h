// The application object of a dialog program: one per process, known to every dialog for its name.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace vistrel::dialog {

class Application {
public:
    explicit Application(std::wstring name);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object of the process; null before one is made.
    [[nodiscard]] static Application* current() { return current_; }

    [[nodiscard]] const std::wstring& name() const { return name_; }
    [[nodiscard]] HINSTANCE instance() const { return instance_; }

    // Prepares COM for the shell's dialogs, then runs InitInstance; its result is the process exit code.
    int Run(HINSTANCE instance);

    // A message box owned by `owner` and titled with the application's name.
    int ShowMessage(HWND owner, std::wstring_view text, UINT type) const;

protected:
    // Does the program's whole work (for a dialog program: runs its dialog) and gives the exit code.
    virtual int InitInstance() = 0;

private:
    static Application* current_;
    std::wstring name_;
    HINSTANCE instance_ = nullptr;
};

}  // namespace vistrel::dialog
