#include "dialog/exchange_table.h"

#include "dialog/exchange_messages.h"
#include "dialog/integer_text.h"

#include <variant>

namespace dialog {

namespace {

void put_one(const Binding& b, ControlAccess& controls) {
    using Kind = Binding::Kind;
    switch (b.kind()) {
        case Kind::text: controls.set_text(b.id(), *b.text_value()); break;
        case Kind::integer: controls.set_text(b.id(), format_integer(*b.int_value())); break;
        case Kind::check: {
            const int state = *b.int_value();
            controls.set_check(b.id(), state >= 0 && state <= 2 ? state : 0);
            break;
        }
        case Kind::slider: controls.set_slider_position(b.id(), *b.int_value()); break;
        case Kind::combo_selection: controls.set_combo_selection(b.id(), *b.int_value()); break;
        case Kind::list_selection: controls.set_list_selection(b.id(), *b.int_value()); break;
        case Kind::radio_group: {
            const int checked = *b.int_value();
            for (std::size_t i = 0; i < b.ids().size(); ++i) {
                controls.set_check(b.ids()[i], static_cast<int>(i) == checked ? 1 : 0);
            }
            break;
        }
    }
    if (b.max_length()) controls.limit_text(b.id(), *b.max_length());
}

using Taken = std::variant<int, std::wstring>;

// Reads the control's value; fails only for a text that is not an integer.
std::variant<Taken, TakeFailure> read_one(const Binding& b, ControlAccess& controls) {
    using Kind = Binding::Kind;
    switch (b.kind()) {
        case Kind::text: return Taken(controls.text(b.id()));
        case Kind::integer: {
            const std::optional<int> number = parse_integer(controls.text(b.id()));
            if (!number) return TakeFailure{b.id(), not_an_integer_message()};
            return Taken(*number);
        }
        case Kind::check: return Taken(controls.check(b.id()));
        case Kind::slider: return Taken(controls.slider_position(b.id()));
        case Kind::combo_selection: return Taken(controls.combo_selection(b.id()));
        case Kind::list_selection: return Taken(controls.list_selection(b.id()));
        case Kind::radio_group:
            for (std::size_t i = 0; i < b.ids().size(); ++i) {
                if (controls.check(b.ids()[i]) == 1) return Taken(static_cast<int>(i));
            }
            return Taken(-1);
    }
    return Taken(0);
}

std::optional<TakeFailure> check_one(const Binding& b, const Taken& taken, ControlAccess& controls) {
    if (const auto& range = b.range()) {
        const int value = std::get<int>(taken);
        if (value < range->min || value > range->max) {
            return TakeFailure{b.id(), integer_range_message(range->min, range->max)};
        }
    }
    if (const auto& max_length = b.max_length()) {
        if (std::get<std::wstring>(taken).size() > static_cast<std::size_t>(*max_length)) {
            return TakeFailure{b.id(), text_length_message(*max_length)};
        }
        controls.limit_text(b.id(), *max_length);
    }
    return std::nullopt;
}

void store(const Binding& b, Taken&& taken) {
    if (b.kind() == Binding::Kind::text) {
        *b.text_value() = std::get<std::wstring>(std::move(taken));
    } else {
        *b.int_value() = std::get<int>(taken);
    }
}

}  // namespace

ExchangeTable& ExchangeTable::add(Binding binding) {
    rows_.push_back({std::move(binding)});
    return *this;
}

ExchangeTable& ExchangeTable::add_row(std::initializer_list<Binding> bindings) {
    rows_.emplace_back(bindings);
    return *this;
}

void ExchangeTable::put(ControlAccess& controls) const {
    for (const auto& row : rows_) {
        for (const Binding& b : row) put_one(b, controls);
    }
}

std::optional<TakeFailure> ExchangeTable::take(ControlAccess& controls) const {
    for (const auto& row : rows_) {
        std::vector<Taken> taken;
        taken.reserve(row.size());
        for (const Binding& b : row) {
            auto read = read_one(b, controls);
            if (auto* failure = std::get_if<TakeFailure>(&read)) return std::move(*failure);
            taken.push_back(std::get<Taken>(std::move(read)));
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (auto failure = check_one(row[i], taken[i], controls)) return failure;
        }
        // A row reaches its values only when all of it passed, so a put after a failed take shows them again.
        for (std::size_t i = 0; i < row.size(); ++i) store(row[i], std::move(taken[i]));
    }
    return std::nullopt;
}

}  // namespace dialog
