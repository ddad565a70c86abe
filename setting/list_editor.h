// The three list editors of the saving-size page (ratios, fixed sizes, scales) over the lists held in memory:
// the rows of the list box, the selected row and the entry fields. The dialog passes what its controls hold
// before each operation and shows the rows, the selected row and the fields afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/ui_message.h"
#include "settings/comma_list.h"

namespace vistrel {

enum class ListKind { kRatio, kFixSize, kScale };

// The largest ratio part and fixed side. The capture program stores the size of its selection frame (and the
// ratio of it, reduced), which lies on the virtual screen: 11,520 wide on three 4K monitors. Window and
// mouse coordinates are confined to the signed 16-bit range, so no side can be longer than 65,535.
inline constexpr int kMaxListSide = 65535;
// Scales: 1 to 999 percent.
inline constexpr int kMaxListScale = 999;

struct ListLimits {
    int takeMax;       // a take of an entry number accepts 0 to takeMax
    int enteredMax;    // register needs each number from 1 to enteredMax
    bool clearsTyped;  // a typed number outside 1 to enteredMax turns into 0 at once
    bool twoNumbers;   // ratio and fixed-size entries have two numbers, scales one
};

[[nodiscard]] constexpr ListLimits LimitsOf(ListKind kind) {
    switch (kind) {
        case ListKind::kRatio: return {kMaxListSide, kMaxListSide, false, true};
        case ListKind::kFixSize: return {kMaxListSide, kMaxListSide, true, true};
        case ListKind::kScale: break;
    }
    return {kMaxListScale + 1, kMaxListScale, true, false};
}

// One entry, and also the entry fields: `second` is not used by the scale editor.
struct ListEntry {
    int first = 0;   // horizontal part, width or percent
    int second = 0;  // vertical part or height
    std::wstring comment;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

enum class RegisterResult {
    kDone,
    kMissingNumber,   // a number is 0, negative or beyond the limit: nothing happens, silently
    kCommentRefused,  // the comment holds a character the file cannot keep: RegisterMessage
    kListFull,        // the lists would be longer than the capture program reads back: RegisterMessage
};

// What the dialog shows for a result (none for kDone and kMissingNumber).
[[nodiscard]] std::optional<dialog::UiMessage> RegisterMessage(RegisterResult result);

// Characters a comment cannot hold: those of file names, and the comma that separates the entries of the
// settings file's lists.
inline constexpr std::wstring_view kForbiddenCommentCharacters = L"\\/:*?\"<>|,";

class ListEditor {
public:
    explicit ListEditor(ListKind kind);

    [[nodiscard]] ListKind kind() const { return kind_; }

    // From the settings object's lists, showing the stored texts. The entries are the positions that the
    // number lists both have (the capture program offers no others); missing comments are empty. `seconds`
    // is ignored by the scale editor. Selects row 0 and sets the numbers to 0; the ratio editor also clears
    // its comment. The lists count as not edited.
    void Fill(const TextList& firsts, const TextList& seconds, const TextList& comments);
    // The default entries, row 0 selected, numbers 0; the ratio editor clears its comment, the others keep it.
    // The lists count as edited.
    void RestoreDefaults();

    // What the list box and the entry fields hold now; a row outside the rows means no row.
    void SetSelectedRow(int row);
    void SetFields(const ListEntry& fields);

    // The user selected `row`: the fields show its entry, or 0, 0 and no comment for row 0 or no row.
    void Select(int row);
    // Replaces the entry of the selected row by the fields, or appends them and selects the new last row.
    RegisterResult Register();
    // Removes the selected row's entry and selects row 0, keeping the fields, so that a register appends.
    bool Delete();
    bool MoveUp();
    bool MoveDown();

    // The value an entry number takes when the user types `value`.
    [[nodiscard]] int Typed(int value) const;

    // Row 0, empty, stands for a new entry (the dialog shows its own text there); row k shows entry k - 1.
    [[nodiscard]] const std::vector<std::wstring>& rows() const { return rows_; }
    [[nodiscard]] int selectedRow() const { return selectedRow_; }  // -1: none
    [[nodiscard]] const ListEntry& fields() const { return fields_; }
    [[nodiscard]] const std::vector<ListEntry>& entries() const { return entries_; }

    // Whether the lists changed since Fill or the last MarkSaved: only edited lists are written, so a list
    // that the capture program stored while the dialog was open stays.
    [[nodiscard]] bool edited() const { return edited_; }
    void MarkSaved() { edited_ = false; }

    // The lists to write: numbers in decimal, comments as they are.
    [[nodiscard]] TextList FirstTexts() const;
    [[nodiscard]] TextList SecondTexts() const;  // empty for the scale editor
    [[nodiscard]] TextList Comments() const;

private:
    [[nodiscard]] std::wstring RowText(const ListEntry& entry) const;
    [[nodiscard]] bool FitsFile(const std::vector<ListEntry>& entries) const;
    void Swap(int row);  // exchanges the entries of rows `row` and `row` + 1

    ListKind kind_;
    std::vector<ListEntry> entries_;
    std::vector<std::wstring> rows_;
    int selectedRow_ = 0;
    ListEntry fields_;
    bool edited_ = false;
};

}  // namespace vistrel
