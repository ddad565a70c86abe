/*
 * Registers the process's application object and runs its work inside a COM apartment.
 */
#include "dialog/application.h"

#include <objbase.h>

namespace vistrel::dialog {

Application* Application::current_ = nullptr;

namespace {

class ComApartment {
public:
    // Each successful initialization, S_FALSE included, needs one CoUninitialize; a failed one
    // must have none.
    ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (ok_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ok_;
};

}  // namespace

Application::Application(std::wstring name) : name_(std::move(name)) {
    current_ = this;
}

Application::~Application() {
    // A newer object may have taken the pointer over; then it is left alone.
    if (current_ == this) current_ = nullptr;
}

int Application::Run(HINSTANCE instance) {
    instance_ = instance;
    // Lives until InitInstance has returned, so COM stays available throughout.
    const ComApartment com;
    return InitInstance();
}

int Application::ShowMessage(HWND owner, std::wstring_view text, UINT type) const {
    const std::wstring copy(text);
    return MessageBoxW(owner, copy.c_str(), name_.c_str(), type);
}

}  // namespace vistrel::dialog
