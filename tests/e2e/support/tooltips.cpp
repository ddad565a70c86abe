/*
 * Reads tooltip controls that live in other processes. Their messages take pointers that must be
 * valid in the control's own process, so each record is written into a block allocated there, the
 * message is sent, and the answer is copied back. ForeignTooltips does this afresh on each call,
 * and the two functions after it search or print such a snapshot.
 */
#include "tooltips.h"

#include <commctrl.h>

#include <cstddef>

#include "win32/scoped.h"

namespace e2e {

namespace {

constexpr std::size_t kTextChars = 1024;

// A block of memory in another process, freed with the object.
class RemoteBlock {
public:
    // The process handle is borrowed and must stay open until the destructor has run. A failed
    // allocation leaves at_ null, which makes write and read return false.
    RemoteBlock(HANDLE process, std::size_t size)
        : process_(process), at_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~RemoteBlock() {
        // MEM_RELEASE requires size 0 and frees the whole allocation.
        if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    [[nodiscard]] char* at() const { return static_cast<char*>(at_); }
    bool write(std::size_t offset, const void* data, std::size_t size) const {
        return at_ && WriteProcessMemory(process_, at() + offset, data, size, nullptr);
    }
    bool read(std::size_t offset, void* data, std::size_t size) const {
        return at_ && ReadProcessMemory(process_, at() + offset, data, size, nullptr);
    }

private:
    HANDLE process_;
    void* at_;
};

LRESULT Ask(HWND window, UINT message, WPARAM wparam, const void* lparam) {
    DWORD_PTR result = 0;
    // A control that hangs or takes over two seconds counts as answering 0, which callers read as
    // no tools or no such tool.
    if (!SendMessageTimeoutW(window, message, wparam, reinterpret_cast<LPARAM>(lparam), SMTO_ABORTIFHUNG, 2000,
                             &result))
        return 0;
    return static_cast<LRESULT>(result);
}

// The tool texts and the title of one tooltip control of process `id`.
void ReadTools(HWND window, DWORD id, Tooltip& tip) {
    const vistrel::win32::KernelHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, id));
    if (!process) return;
    // The tool record, then the text buffer.
    constexpr std::size_t kText = (sizeof(TTTOOLINFOW) + 15) / 16 * 16;
    // kText is the record size rounded up to a multiple of 16, so 72 bytes would put the text at
    // offset 80.
    const RemoteBlock block(process.get(), kText + kTextChars * sizeof(wchar_t));
    if (!block.at()) return;
    const auto text_at = [&]() {
        wchar_t text[kTextChars] = {};
        // Reading one character less than the array holds keeps its last element zero, so the
        // string always ends.
        block.read(kText, text, sizeof text - sizeof(wchar_t));
        return std::wstring(text);
    };

    const auto count = Ask(window, TTM_GETTOOLCOUNT, 0, nullptr);
    for (LRESULT i = 0; i < count; ++i) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        // The control fills in the record that identifies tool i; the text query below needs that
        // record. A tool that fails here is skipped, so texts can hold fewer entries than the
        // control has tools.
        if (!block.write(0, &info, sizeof info) || !Ask(window, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), block.at()) ||
            !block.read(0, &info, sizeof info))
            continue;
        // This address is valid only in the other process and must not be dereferenced here.
        info.lpszText = reinterpret_cast<wchar_t*>(block.at() + kText);
        const wchar_t empty = 0;
        // Clears the previous tool's text, so that an unanswered query gives an empty string
        // instead of repeating it.
        block.write(kText, &empty, sizeof empty);
        if (!block.write(0, &info, sizeof info)) continue;
        Ask(window, TTM_GETTEXTW, kTextChars, block.at());
        tip.texts.push_back(text_at());
    }

    TTGETTITLE title{};
    // The title query reuses the block: its record replaces the tool record at offset 0, the title
    // goes to the text buffer.
    title.dwSize = sizeof title;
    title.cch = kTextChars;
    title.pszTitle = reinterpret_cast<wchar_t*>(block.at() + kText);
    const wchar_t empty = 0;
    if (block.write(kText, &empty, sizeof empty) && block.write(0, &title, sizeof title)) {
        Ask(window, TTM_GETTITLE, 0, block.at());
        tip.title = text_at();
    }
}

}  // namespace

std::vector<Tooltip> ForeignTooltips() {
    std::vector<Tooltip> found;
    for (HWND window = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        // Skips the test's own tooltips.
        if (id == GetCurrentProcessId()) continue;
        Tooltip tip{window,
                    IsWindowVisible(window) != FALSE,
                    (GetWindowLongPtrW(window, GWL_STYLE) & TTS_BALLOON) != 0,
                    {},
                    {}};
        ReadTools(window, id, tip);
        found.push_back(std::move(tip));
    }
    return found;
}

std::string DescribeTooltips() {
    const auto narrow = [](const std::wstring& text) {
        std::string out;
        for (const wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    };
    std::string out;
    for (const Tooltip& tip : ForeignTooltips()) {
        out += std::string("\n  tooltip") + (tip.visible ? " visible" : " hidden") + (tip.balloon ? " balloon" : "") +
               " title \"" + narrow(tip.title) + "\"";
        for (const std::wstring& text : tip.texts) out += "\n    \"" + narrow(text) + "\"";
    }
    return out.empty() ? "no tooltips" : out;
}

std::wstring TooltipTextWith(const std::wstring& part, bool balloon) {
    for (const Tooltip& tip : ForeignTooltips()) {
        // A balloon counts only while it shows; an ordinary tooltip counts even when hidden.
        if (tip.balloon != balloon || (balloon && !tip.visible)) continue;
        for (const std::wstring& text : tip.texts)
            if (text.find(part) != std::wstring::npos) return text;
    }
    return {};
}

}  // namespace e2e
