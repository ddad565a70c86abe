/*
 * Builds and runs two menus that share one implementation: one holds the selection to a
 * width-to-height ratio, the other to a size. A Kind record supplies the command ids, texts and
 * trace name, and its isRatio flag picks the settings group and the draw window's setter.
 * CreateMenu lays out the ids and SelectMenu decodes the same ids, so their arithmetic has to stay
 * in step. A choice goes through Fix to the draw window, while saving goes through SaveSize to the
 * settings writer. checked_ carries the current choice from SelectMenu to the next CreateMenu.
 */
#include "capture/menus/fixed_list_menu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "capture/menus/menu_model.h"
#include "capture/resources/command_ids.h"
#include "capture/overlay/my_draw_window.h"
#include "win32/ui_language.h"

namespace vistrel {

namespace {

// CreateMenu, SelectMenu and the constructor all compute the first stored entry as base + 10;
// moving the ids of either kind away from that breaks the build here instead of shifting the
// entries.
static_assert(IDM_RATIO_FIRST == IDM_RATIO_NONE + 10 && IDM_FIXED_SIZE_FIRST == IDM_FIXED_SIZE_NONE + 10);

constexpr FixedListMenu::Kind kRatio{
    "MyMenuSelectRatio", IDM_RATIO_NONE, IDM_RATIO_LAST, IDS_RATIO_FIX, IDS_RATIO_SAVE, IDS_RATIO_QUESTION, true};
constexpr FixedListMenu::Kind kSize{"MyMenuSaveFixSize",
                                    IDM_FIXED_SIZE_NONE,
                                    IDM_FIXED_SIZE_LAST,
                                    IDS_SIZE_FIX,
                                    IDS_SIZE_SAVE,
                                    IDS_SIZE_QUESTION,
                                    false};

// Both menus run the same methods, so the name is put together at run time, for example
// "MyMenuSelectRatio::CreateMenu".
std::string TraceName(const FixedListMenu::Kind& kind, const char* method) {
    return std::string(kind.className) + "::" + method;
}

}  // namespace

// The tick starts on the "none" item, which agrees with the derived constructors clearing the draw
// window's restriction. The ids base + 3 to base + 9 belong to no item and are left out of the
// routes.
FixedListMenu::FixedListMenu(const Kind& kind, MyDrawWindow* draw, SettingsView settings, SettingsWriter& writer,
                             TraceLog log)
    : MyMenu(draw, std::move(log)), kind_(kind), settings_(settings), writer_(writer), checked_(kind.baseCommand) {
    Route(kind.baseCommand, kind.baseCommand + 2);
    Route(kind.baseCommand + 10, kind.lastCommand);
}

void FixedListMenu::OnCommand(int command) {
    SelectMenu(command);
}

std::size_t FixedListMenu::EntryCount() const {
    // A hand-edited file may hold lists of unequal length: only positions
    // that all three lists have are offered.
    const SizeLists lists = Lists();
    return CommonLength({&lists.widths, &lists.heights, &lists.captions});
}

// Positions 0 to 4 are fixed, so stored entry i lands at position 5 + i with id base + 10 + i.
// checked_ is compared by id: the tick marks a place in the list, not the numbers stored there.
HMENU FixedListMenu::CreateMenu() {
    return Traced(log_, TraceName(kind_, "CreateMenu"), [&]() -> HMENU {
        HMENU menu = NewMenu();
        const int base = kind_.baseCommand;
        AppendItem(menu, 0, base, win32::UiText(IDS_NONE), checked_ == base);
        AppendSeparator(menu, 1);
        AppendItem(menu, 2, base + 1, win32::UiText(kind_.fixText), checked_ == base + 1);
        // Saving is an action, not a state: SelectMenu leaves checked_ alone for it, so it is
        // never ticked.
        AppendItem(menu, 3, base + 2, win32::UiText(kind_.saveText), false);
        AppendSeparator(menu, 4);
        const SizeLists lists = Lists();
        // Entries beyond the id range get no item, since their ids would run past lastCommand.
        // With lastCommand at base + 29 there is room for 29 - 10 + 1 = 20.
        const std::size_t count = std::min<std::size_t>(EntryCount(), kind_.lastCommand - base - 10 + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const int id = base + 10 + static_cast<int>(i);
            AppendItem(menu, static_cast<UINT>(5 + i), id,
                       SizeItemText(lists.widths[i], lists.heights[i], lists.captions[i]), checked_ == id);
        }
        return menu;
    });
}

void FixedListMenu::Fix(int width, int height) {
    if (kind_.isRatio) {
        draw_->SetFixedRatio(width, height);
    } else {
        draw_->SetFixedSize(width, height);
    }
}

bool FixedListMenu::SelectMenu(int command) {
    return Traced(log_, TraceName(kind_, "SelectMenu"), [&] {
        const int base = kind_.baseCommand;
        if (command == base) {
            checked_ = command;
            // Each setter has its own value for "no restriction": 0, 0 for the ratio and -1, -1
            // for the size. The derived constructors pass the same pairs.
            kind_.isRatio ? Fix(0, 0) : Fix(-1, -1);
        } else if (command == base + 1 || command == base + 2) {
            const Rect r = draw_->AreaWindowRect();
            const int width = RectWidth(r), height = RectHeight(r);
            const bool empty = width <= 0 || height <= 0;
            if (command == base + 1) {
                if (empty) return true;
                checked_ = command;
                Fix(width, height);
            } else if (kind_.isRatio) {
                // Without a selection there is no ratio to store: nothing is asked and nothing traced.
                if (empty) return true;
                // Stores the ratio in lowest terms: 1920 x 1080 has the divisor 120 and is saved
                // as 16 and 9. The check for an empty selection above keeps the divisor from being
                // zero.
                const int gcd = GreatestCommonDivisor(width, height);
                SaveSize(width / gcd, height / gcd, L"");
            } else {
                SaveSize(width, height, L"");  // refuses an empty selection itself
            }
        } else {
            // An id from base + 3 to base + 9 gives a negative difference, which the cast turns
            // into a huge index, so the range check below rejects it along with ids past the end
            // of the list.
            const std::size_t i = static_cast<std::size_t>(command - base - 10);
            if (i >= EntryCount()) return true;
            checked_ = command;
            const SizeLists lists = Lists();
            Fix(EntryToInt(lists.widths[i]), EntryToInt(lists.heights[i]));
            if (!kind_.isRatio) draw_->DrawWindow();
        }
        return true;
    });
}

// Has to name the same group that Lists reads, or entries would be checked and saved in one list
// and shown from the other.
ListGroup FixedListMenu::Group() const {
    return kind_.isRatio ? ListGroup::kRatio : ListGroup::kFixSize;
}

SizeLists FixedListMenu::Lists() const {
    return kind_.isRatio ? settings_.ratios() : settings_.fixedSizes();
}

// Asks for confirmation and appends the entry; the current restriction and the tick stay as they
// are. The result is true on each path, so a caller can't tell a saved entry from a refused or
// cancelled one.
bool FixedListMenu::SaveSize(int width, int height, const std::wstring& caption) {
    return Traced(log_, TraceName(kind_, "SaveSize"), [&] {
        const std::wstring w = std::to_wstring(width), h = std::to_wstring(height);
        if (width <= 0 || height <= 0) return true;

        // Selection mode comes back on every path, an exception included.
        const auto prompt = draw_->HoldForPrompt();
        // Used twice: before the question, and again if the writer finds no room when it adds the
        // entry.
        const auto refuse = [&] {
            log_.Error();
            MessageBoxW(draw_->overlayHwnd(), win32::UiText(IDS_LIST_FULL).c_str(),
                        win32::UiText(IDS_ERROR_CAPTION).c_str(), MB_OK | MB_ICONWARNING | MB_TOPMOST);
            return true;
        };
        // An entry beyond what the settings file gives back whole would be lost at the next start, and a group with
        // a list cut on reading cannot be written without unpairing its entries.
        const ListEntry entry{w, h, caption};
        if (!settings_.RoomForEntry(Group(), entry)) return refuse();
        const std::wstring question = win32::UiText(kind_.question, {w, h});
        const int answer = MessageBoxW(draw_->overlayHwnd(), question.c_str(),
                                       win32::UiText(IDS_CONFIRM_CAPTION).c_str(), MB_OKCANCEL | MB_TOPMOST);
        if (answer != IDOK) return true;
        // The settings program may have saved the lists since they were read, even while the question was open:
        // the entry goes after what the file holds now, and the other group is not written at all.
        switch (writer_.AddListEntry(Group(), entry)) {
            case EntryAdded::kAdded: return true;
            case EntryAdded::kNoRoom: return refuse();
            case EntryAdded::kNotWritten: break;
        }
        log_.Error();
        MessageBoxW(draw_->overlayHwnd(), win32::UiText(IDS_SETTINGS_NOT_WRITTEN).c_str(),
                    win32::UiText(IDS_ERROR_CAPTION).c_str(), MB_OK | MB_ICONWARNING | MB_TOPMOST);
        return true;
    });
}

MyMenuSelectRatio::MyMenuSelectRatio(MyDrawWindow* draw, SettingsView settings, SettingsWriter& writer, TraceLog log)
    : FixedListMenu(kRatio, draw, settings, writer, std::move(log)) {
    // Needs a valid draw pointer, as it is dereferenced at once.
    draw->SetFixedRatio(0, 0);
}

MyMenuSaveFixSize::MyMenuSaveFixSize(MyDrawWindow* draw, SettingsView settings, SettingsWriter& writer, TraceLog log)
    : FixedListMenu(kSize, draw, settings, writer, std::move(log)) {
    draw->SetFixedSize(-1, -1);
}

}  // namespace vistrel
