/*
 * Keeps a list's entries and their display rows in step while the user adds, replaces, deletes and
 * reorders them. Row 0 stands for a new entry, so rows_ is always one longer than entries_ and
 * every change must touch both. The dialog hands in the selected row and the fields first, because
 * the operations act on that held state. Register tries its change on a copy and commits it only
 * if the lists still fit the file. The text getters then turn the entries back into lists to
 * write.
 */
#include "setting/list_editor.h"

#include <algorithm>
#include <utility>

#include "setting/forbidden_characters.h"
#include "setting/resources/resource_ids.h"
#include "settings/settings_schema.h"

namespace vistrel {

namespace {

std::wstring FormatRow(ListKind kind, std::wstring_view first, std::wstring_view second, std::wstring_view comment) {
    std::wstring row(first);
    if (kind == ListKind::kScale) {
        row += L"% : ";
    } else {
        row += L" x ";
        row += second;
        row += L" : ";
    }
    row += comment;
    return row;
}

}  // namespace

std::optional<dialog::UiMessage> RegisterMessage(RegisterResult result) {
    switch (result) {
        case RegisterResult::kCommentRefused:
            return ForbiddenCharacterMessage(IDS_COMMENT_FORBIDDEN, kForbiddenCommentCharacters);
        case RegisterResult::kListFull: return dialog::UiMessage{IDS_LIST_FULL, {}};
        case RegisterResult::kDone:
        case RegisterResult::kMissingNumber: break;
    }
    return std::nullopt;
}

ListEditor::ListEditor(ListKind kind) : kind_(kind), rows_(1) {}

void ListEditor::Fill(const TextList& firsts, const TextList& seconds, const TextList& comments) {
    const bool two = LimitsOf(kind_).twoNumbers;
    // Comments do not limit the count: 3 first numbers, 2 second numbers and 1 comment give 2
    // entries, the later one with an empty comment.
    const std::size_t count = two ? CommonLength({&firsts, &seconds}) : firsts.size();
    entries_.clear();
    rows_.assign(1, std::wstring());
    for (std::size_t i = 0; i < count; ++i) {
        const std::wstring comment = i < comments.size() ? comments[i] : std::wstring();
        const std::wstring second = two ? seconds[i] : std::wstring();
        entries_.push_back({EntryToInt(firsts[i]), EntryToInt(second), comment});
        // The row shows the stored text rather than the parsed number, so its spelling stays until
        // Register rebuilds the row.
        rows_.push_back(FormatRow(kind_, firsts[i], second, comment));
    }
    selectedRow_ = 0;
    fields_.first = fields_.second = 0;
    if (kind_ == ListKind::kRatio) fields_.comment.clear();
    edited_ = false;
}

void ListEditor::RestoreDefaults() {
    const StoredSettings defaults = DefaultSettings(L"");
    switch (kind_) {
        case ListKind::kRatio: Fill(defaults.ratioH, defaults.ratioV, defaults.ratioC); break;
        case ListKind::kFixSize: Fill(defaults.fixSizeH, defaults.fixSizeV, defaults.fixSizeC); break;
        case ListKind::kScale: Fill(defaults.scales, {}, defaults.scaleC); break;
    }
    // Must follow Fill, which clears the flag; otherwise the restored defaults would not count as
    // a change to write.
    edited_ = true;
}

void ListEditor::SetSelectedRow(int row) {
    selectedRow_ = row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? row : -1;
}

void ListEditor::SetFields(const ListEntry& fields) {
    fields_ = fields;
}

void ListEditor::Select(int row) {
    SetSelectedRow(row);
    fields_ = selectedRow_ >= 1 ? entries_[selectedRow_ - 1] : ListEntry{};
    // A stored number outside what the entry fields take (a hand-edited file) is shown brought into it.
    const auto intoTake = [max = LimitsOf(kind_).takeMax](int n) { return n < 0 ? 0 : n > max ? max : n; };
    // For scales takeMax is 1000, one above enteredMax: a stored 1500 shows as 1000, which
    // Register refuses until the user changes it.
    fields_.first = intoTake(fields_.first);
    fields_.second = intoTake(fields_.second);
}

RegisterResult ListEditor::Register() {
    // Checked before the numbers, so a bad comment is reported even when a number is missing too,
    // a case that shows no message.
    if (FirstForbiddenCharacter(fields_.comment, kForbiddenCommentCharacters)) return RegisterResult::kCommentRefused;
    const ListLimits limits = LimitsOf(kind_);
    const auto inSpan = [&](int n) { return n >= 1 && n <= limits.enteredMax; };
    if (!inSpan(fields_.first) || (limits.twoNumbers && !inSpan(fields_.second))) return RegisterResult::kMissingNumber;

    ListEntry entry = fields_;
    // Clears whatever the unused second field held, so that scale entries stay comparable.
    if (!limits.twoNumbers) entry.second = 0;
    // Working on a copy means that kListFull leaves the entries, rows, selection and edited flag
    // as they were.
    std::vector<ListEntry> entries = entries_;
    const bool replace = selectedRow_ >= 1;
    if (replace) {
        entries[selectedRow_ - 1] = entry;
    } else {
        entries.push_back(entry);
    }
    if (!FitsFile(entries)) return RegisterResult::kListFull;

    entries_ = std::move(entries);
    if (replace) {
        rows_[selectedRow_] = RowText(entry);
    } else {
        rows_.push_back(RowText(entry));
        // With the new row selected, a second Register replaces this entry instead of appending a
        // duplicate.
        selectedRow_ = static_cast<int>(rows_.size()) - 1;
    }
    edited_ = true;
    return RegisterResult::kDone;
}

bool ListEditor::Delete() {
    if (selectedRow_ < 1) return false;
    entries_.erase(entries_.begin() + (selectedRow_ - 1));
    rows_.erase(rows_.begin() + selectedRow_);
    selectedRow_ = 0;
    edited_ = true;
    return true;
}

bool ListEditor::MoveUp() {
    // Row 1 holds the first entry and row 0 must stay on top, so only row 2 or later can move up.
    if (selectedRow_ < 2) return false;
    // Swap takes the upper row of the pair: from row 3 this passes 2, exchanging entries_[1] with
    // entries_[2] and rows_[2] with rows_[3].
    Swap(selectedRow_ - 1);
    --selectedRow_;
    return true;
}

bool ListEditor::MoveDown() {
    // Refuses no selection (-1), the new-entry row and the last row, which has nothing below it to
    // swap with.
    if (selectedRow_ < 1 || selectedRow_ >= static_cast<int>(rows_.size()) - 1) return false;
    Swap(selectedRow_);
    ++selectedRow_;
    return true;
}

void ListEditor::Swap(int row) {
    std::swap(entries_[row - 1], entries_[row]);
    std::swap(rows_[row], rows_[row + 1]);
    edited_ = true;
}

int ListEditor::Typed(int value) const {
    const ListLimits limits = LimitsOf(kind_);
    if (!limits.clearsTyped) return value;
    // A typed scale of 1000 becomes 0, while 999 stays; ratio numbers have already returned
    // unchanged above.
    return value >= 1 && value <= limits.enteredMax ? value : 0;
}

TextList ListEditor::FirstTexts() const {
    TextList texts;
    for (const ListEntry& entry : entries_) texts.push_back(std::to_wstring(entry.first));
    return texts;
}

TextList ListEditor::SecondTexts() const {
    TextList texts;
    if (!LimitsOf(kind_).twoNumbers) return texts;
    for (const ListEntry& entry : entries_) texts.push_back(std::to_wstring(entry.second));
    return texts;
}

TextList ListEditor::Comments() const {
    TextList texts;
    for (const ListEntry& entry : entries_) texts.push_back(entry.comment);
    return texts;
}

std::wstring ListEditor::RowText(const ListEntry& entry) const {
    return FormatRow(kind_, std::to_wstring(entry.first), std::to_wstring(entry.second), entry.comment);
}

bool ListEditor::FitsFile(const std::vector<ListEntry>& entries) const {
    TextList firsts, seconds, comments;
    for (const ListEntry& entry : entries) {
        firsts.push_back(std::to_wstring(entry.first));
        seconds.push_back(std::to_wstring(entry.second));
        comments.push_back(entry.comment);
    }
    // Each list is measured on its own, in the decimal form that would be written. The second
    // numbers of scales are skipped because SecondTexts writes none.
    return FitsListLimit(firsts) && (!LimitsOf(kind_).twoNumbers || FitsListLimit(seconds)) && FitsListLimit(comments);
}

}  // namespace vistrel
