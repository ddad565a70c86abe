// Small owners for Win32 handles: each closes its handle exactly once, on every path.
#pragma once

#include <windows.h>

#include <utility>

namespace vistrel::win32 {

// Generic owner: Traits supplies `static Handle invalid()` and `static void close(Handle)`.
template <class Traits>
class Scoped {
public:
    using Handle = decltype(Traits::invalid());

    Scoped() noexcept = default;
    explicit Scoped(Handle h) noexcept : h_(h) {}
    ~Scoped() { reset(); }

    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    Scoped(Scoped&& other) noexcept : h_(other.release()) {}
    Scoped& operator=(Scoped&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    [[nodiscard]] Handle get() const noexcept { return h_; }
    [[nodiscard]] explicit operator bool() const noexcept { return h_ != Traits::invalid(); }

    [[nodiscard]] Handle release() noexcept { return std::exchange(h_, Traits::invalid()); }
    // For a handle the system has taken over (SetClipboardData, say): forgotten, not closed.
    void Disown() noexcept { h_ = Traits::invalid(); }
    void reset(Handle h = Traits::invalid()) noexcept {
        Handle old = std::exchange(h_, h);
        if (old != Traits::invalid()) Traits::close(old);
    }

private:
    Handle h_ = Traits::invalid();
};

struct KernelHandleTraits {
    static HANDLE invalid() noexcept { return nullptr; }
    static void close(HANDLE h) noexcept { CloseHandle(h); }
};
struct FileHandleTraits {
    static HANDLE invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) noexcept { CloseHandle(h); }
};
struct FindHandleTraits {
    static HANDLE invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) noexcept { FindClose(h); }
};
struct MenuTraits {
    static HMENU invalid() noexcept { return nullptr; }
    static void close(HMENU h) noexcept { DestroyMenu(h); }
};
struct MemoryDcTraits {
    static HDC invalid() noexcept { return nullptr; }
    static void close(HDC h) noexcept { DeleteDC(h); }
};
struct AccelTraits {
    static HACCEL invalid() noexcept { return nullptr; }
    static void close(HACCEL h) noexcept { DestroyAcceleratorTable(h); }
};
struct RegisteredWaitTraits {
    static HANDLE invalid() noexcept { return nullptr; }
    // Blocks until a callback that is running has returned, so nothing it uses goes away under it.
    static void close(HANDLE h) noexcept { UnregisterWaitEx(h, INVALID_HANDLE_VALUE); }
};
struct MappedViewTraits {
    static void* invalid() noexcept { return nullptr; }
    static void close(void* view) noexcept { UnmapViewOfFile(view); }
};
template <class T>
struct GdiObjectTraits {
    static T invalid() noexcept { return nullptr; }
    static void close(T h) noexcept { DeleteObject(h); }
};

using KernelHandle = Scoped<KernelHandleTraits>;  // processes, threads, events
using FileHandle = Scoped<FileHandleTraits>;      // CreateFileW results
using FindHandle = Scoped<FindHandleTraits>;      // FindFirstFileW results
using Menu = Scoped<MenuTraits>;
using MemoryDc = Scoped<MemoryDcTraits>;  // CreateCompatibleDC results
using AcceleratorTable = Scoped<AccelTraits>;
using RegisteredWait = Scoped<RegisteredWaitTraits>;  // RegisterWaitForSingleObject results
using MappedView = Scoped<MappedViewTraits>;          // MapViewOfFile results
using Bitmap = Scoped<GdiObjectTraits<HBITMAP>>;
using Brush = Scoped<GdiObjectTraits<HBRUSH>>;
using Pen = Scoped<GdiObjectTraits<HPEN>>;
using Font = Scoped<GdiObjectTraits<HFONT>>;

// A window's device context from GetDC, released with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND wnd) noexcept : wnd_(wnd), dc_(GetDC(wnd)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(wnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    [[nodiscard]] HDC get() const noexcept { return dc_; }
    [[nodiscard]] explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND wnd_;
    HDC dc_;
};

// BeginPaint/EndPaint pair.
class PaintDc {
public:
    explicit PaintDc(HWND wnd) noexcept : wnd_(wnd), dc_(BeginPaint(wnd, &ps_)) {}
    ~PaintDc() { EndPaint(wnd_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    [[nodiscard]] HDC get() const noexcept { return dc_; }
    [[nodiscard]] const PAINTSTRUCT& paint() const noexcept { return ps_; }

private:
    HWND wnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects a GDI object into a DC and selects the previous one back.
class SelectionGuard {
public:
    SelectionGuard(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectionGuard() {
        if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
    }
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owning COM pointer (IShellLinkW, IPersistFile, ...).
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // For out-parameters of creation calls: releases what is held first.
    T** put() noexcept {
        reset();
        return &p_;
    }
    void reset() noexcept {
        if (p_) std::exchange(p_, nullptr)->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace vistrel::win32
