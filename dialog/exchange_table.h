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

namespace dialog {

struct IntRange {
    int min;
    int max;
};

class Binding {
public:
    enum class Kind { text, integer, check, slider, combo_selection, list_selection, radio_group };

    [[nodiscard]] static Binding text(int id, std::wstring* value) { return Binding(Kind::text, {id}, value); }
    [[nodiscard]] static Binding integer(int id, int* value) { return Binding(Kind::integer, {id}, value); }
    [[nodiscard]] static Binding check(int id, int* value) { return Binding(Kind::check, {id}, value); }
    [[nodiscard]] static Binding slider(int id, int* value) { return Binding(Kind::slider, {id}, value); }
    [[nodiscard]] static Binding combo_selection(int id, int* value) {
        return Binding(Kind::combo_selection, {id}, value);
    }
    [[nodiscard]] static Binding list_selection(int id, int* value) {
        return Binding(Kind::list_selection, {id}, value);
    }
    // The buttons in their order; the value is the index of the checked one, -1 when none is.
    [[nodiscard]] static Binding radio_group(std::initializer_list<int> ids, int* value) {
        return Binding(Kind::radio_group, ids, value);
    }

    // Checks on a take. A length limit also limits the edit whenever values are moved.
    Binding& range(int min, int max) {
        range_ = IntRange{min, max};
        return *this;
    }
    Binding& max_length(int max_chars) {
        max_length_ = max_chars;
        return *this;
    }

    [[nodiscard]] Kind kind() const { return kind_; }
    // The control the value belongs to: for a radio group its first button.
    [[nodiscard]] int id() const { return ids_.front(); }
    [[nodiscard]] const std::vector<int>& ids() const { return ids_; }
    [[nodiscard]] const std::optional<IntRange>& range() const { return range_; }
    [[nodiscard]] const std::optional<int>& max_length() const { return max_length_; }

    // The bound value: text for Kind::text, a number otherwise.
    [[nodiscard]] std::wstring* text_value() const { return std::get<std::wstring*>(value_); }
    [[nodiscard]] int* int_value() const { return std::get<int*>(value_); }

private:
    Binding(Kind kind, std::initializer_list<int> ids, std::variant<int*, std::wstring*> value)
        : kind_(kind), ids_(ids), value_(value) {}

    Kind kind_;
    std::vector<int> ids_;
    std::variant<int*, std::wstring*> value_;
    std::optional<IntRange> range_;
    std::optional<int> max_length_;
};

// Why a take stopped: the message for the user and the control that gets the focus.
struct TakeFailure {
    int control_id;
    std::wstring message;
};

class ExchangeTable {
public:
    // One row of one binding.
    ExchangeTable& add(Binding binding);
    // One row of several bindings: all of them are taken first, then all of them are checked.
    ExchangeTable& add_row(std::initializer_list<Binding> bindings);

    void put(ControlAccess& controls) const;
    // nullopt when every value was taken and passed its checks.
    [[nodiscard]] std::optional<TakeFailure> take(ControlAccess& controls) const;

private:
    std::vector<std::vector<Binding>> rows_;
};

}  // namespace dialog
