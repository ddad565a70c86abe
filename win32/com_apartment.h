// COM for the calling thread, for the lifetime of the owner.
#pragma once

#include <objbase.h>

namespace vistrel::win32 {

class ComApartment {
public:
    ComApartment() noexcept : result_(CoInitialize(nullptr)) {}
    ~ComApartment() {
        // S_FALSE (already initialised on this thread) counts too and must be balanced.
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // COM can be used: this owner initialised it, or the thread already has another apartment.
    [[nodiscard]] bool usable() const noexcept { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

}  // namespace vistrel::win32
