// Dialog data exchange as a table: each binding ties one control (or one radio group) to one value of the dialog.
// A put copies every value into its control; a take copies every control into its value, in table order, and
// checks it. The first failing check ends the take: neither the failing row nor any row after it changes its
// values, so a put afterwards shows their previous values.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialog/control_access.h"
#include "dialog/ui_message.h"

namespace vistrel::dialog {

struct IntRange {
    int min;
    int max;
};

class Binding {
public:
    enum class Kind { kText, kInteger, kCheck, kSlider, kComboSelection, kListSelection, kRadioGroup, kHotKey };

    [[nodiscard]] static Binding Text(int id, std::wstring* value) { return Binding(Kind::kText, {id}, value); }
    [[nodiscard]] static Binding Integer(int id, int* value) { return Binding(Kind::kInteger, {id}, value); }
    [[nodiscard]] static Binding Check(int id, int* value) { return Binding(Kind::kCheck, {id}, value); }
    [[nodiscard]] static Binding Slider(int id, int* value) { return Binding(Kind::kSlider, {id}, value); }
    [[nodiscard]] static Binding ComboSelection(int id, int* value) {
        return Binding(Kind::kComboSelection, {id}, value);
    }
    [[nodiscard]] static Binding ListSelection(int id, int* value) {
        return Binding(Kind::kListSelection, {id}, value);
    }
    // A hot-key control's value: virtual key in the low byte, HOTKEYF_* modifiers in the high byte.
    [[nodiscard]] static Binding HotKey(int id, int* value) { return Binding(Kind::kHotKey, {id}, value); }
    // The buttons in their order; the value is the index of the checked one, -1 when none is.
    [[nodiscard]] static Binding RadioGroup(std::initializer_list<int> ids, int* value) {
        return Binding(Kind::kRadioGroup, ids, value);
    }

    // Checks on a take. A length limit also limits the edit whenever values are moved; a longer text passes
    // only while it is the bound value as it stands (put there, not typed).
    Binding& WithRange(int min, int max) {
        range_ = IntRange{min, max};
        return *this;
    }
    Binding& WithMaxLength(int maxChars) {
        maxLength_ = maxChars;
        return *this;
    }

    [[nodiscard]] Kind kind() const { return kind_; }
    // The control the value belongs to: for a radio group its first button.
    [[nodiscard]] int id() const { return ids_.front(); }
    [[nodiscard]] const std::vector<int>& ids() const { return ids_; }
    [[nodiscard]] const std::optional<IntRange>& range() const { return range_; }
    [[nodiscard]] const std::optional<int>& maxLength() const { return maxLength_; }

    // The bound value: text for Kind::kText, a number otherwise.
    [[nodiscard]] std::wstring* textValue() const { return std::get<std::wstring*>(value_); }
    [[nodiscard]] int* intValue() const { return std::get<int*>(value_); }

private:
    Binding(Kind kind, std::initializer_list<int> ids, std::variant<int*, std::wstring*> value)
        : kind_(kind), ids_(ids), value_(value) {}

    Kind kind_;
    std::vector<int> ids_;
    std::variant<int*, std::wstring*> value_;
    std::optional<IntRange> range_;
    std::optional<int> maxLength_;
};

// Why a take stopped: the message for the user and the control that gets the focus.
struct TakeFailure {
    int controlId;
    UiMessage message;
};

class ExchangeTable {
public:
    // One row of one binding.
    ExchangeTable& Add(Binding binding);
    // One row of several bindings: all of them are taken first, then all of them are checked.
    ExchangeTable& AddRow(std::initializer_list<Binding> bindings);

    void Put(ControlAccess& controls) const;
    // nullopt when every value was taken and passed its checks.
    [[nodiscard]] std::optional<TakeFailure> Take(ControlAccess& controls) const;

private:
    std::vector<std::vector<Binding>> rows_;
};

}  // namespace vistrel::dialog
