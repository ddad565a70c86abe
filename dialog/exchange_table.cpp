/*
 * Moves values between the dialog's variables and its controls through the ControlAccess
 * interface. Put walks the rows and writes each value out. Take handles one row at a time in three
 * passes: it reads every control of the row, checks every value, then stores them all, and only
 * then goes on to the next row. The bindings hold plain pointers to the values, so the values must
 * outlive each use of the table.
 */
#include "dialog/exchange_table.h"

#include "dialog/exchange_messages.h"
#include "dialog/integer_text.h"

#include <variant>

namespace vistrel::dialog {

namespace {

void PutOne(const Binding& b, ControlAccess& controls) {
    using Kind = Binding::Kind;
    switch (b.kind()) {
        case Kind::kText: controls.SetText(b.id(), *b.textValue()); break;
        case Kind::kInteger: controls.SetText(b.id(), FormatInteger(*b.intValue())); break;
        case Kind::kCheck: {
            const int state = *b.intValue();
            // A state outside 0 to 2 is shown as unchecked: a value of 3 puts 0, while the bound
            // value itself stays 3.
            controls.SetCheck(b.id(), state >= 0 && state <= 2 ? state : 0);
            break;
        }
        case Kind::kSlider: controls.SetSliderPosition(b.id(), *b.intValue()); break;
        case Kind::kComboSelection: controls.SetComboSelection(b.id(), *b.intValue()); break;
        case Kind::kListSelection: controls.SetListSelection(b.id(), *b.intValue()); break;
        case Kind::kHotKey: controls.SetHotKey(b.id(), *b.intValue()); break;
        case Kind::kRadioGroup: {
            const int checked = *b.intValue();
            // Every button is set, not just the chosen one, so an earlier choice is cleared. With
            // -1, or an index past the last button, none ends up checked.
            for (std::size_t i = 0; i < b.ids().size(); ++i) {
                controls.SetCheck(b.ids()[i], static_cast<int>(i) == checked ? 1 : 0);
            }
            break;
        }
    }
    // In a real edit control the limit holds back typing only, so a longer text that was just put
    // stays whole.
    if (b.maxLength()) controls.LimitText(b.id(), *b.maxLength());
}

using Taken = std::variant<int, std::wstring>;

// Reads the control's value; fails only for a text that is not an integer.
std::variant<Taken, TakeFailure> ReadOne(const Binding& b, ControlAccess& controls) {
    using Kind = Binding::Kind;
    switch (b.kind()) {
        case Kind::kText: return Taken(controls.Text(b.id()));
        case Kind::kInteger: {
            const std::optional<int> number = ParseInteger(controls.Text(b.id()));
            if (!number) return TakeFailure{b.id(), NotAnIntegerMessage()};
            return Taken(*number);
        }
        case Kind::kCheck: return Taken(controls.Check(b.id()));
        case Kind::kSlider: return Taken(controls.SliderPosition(b.id()));
        case Kind::kComboSelection: return Taken(controls.ComboSelection(b.id()));
        case Kind::kListSelection: return Taken(controls.ListSelection(b.id()));
        case Kind::kHotKey: return Taken(controls.HotKey(b.id()));
        case Kind::kRadioGroup:
            // The first button in state 1 decides: with ids {10, 11, 12} and 11 checked, the
            // result is 1.
            for (std::size_t i = 0; i < b.ids().size(); ++i) {
                if (controls.Check(b.ids()[i]) == 1) return Taken(static_cast<int>(i));
            }
            return Taken(-1);
    }
    return Taken(0);
}

// Checks a value already read, without changing the bound one. std::get throws when the value is
// of the other type, so a range must not be set on a Text binding, nor a length limit on any other
// kind.
std::optional<TakeFailure> CheckOne(const Binding& b, const Taken& taken, ControlAccess& controls) {
    if (const auto& range = b.range()) {
        const int value = std::get<int>(taken);
        if (value < range->min || value > range->max) {
            return TakeFailure{b.id(), IntegerRangeMessage(range->min, range->max)};
        }
    }
    if (const auto& maxLength = b.maxLength()) {
        // A longer text that the program put there itself (a hand-edited file's) stays until the user edits it:
        // refusing it would block every take.
        const std::wstring& text = std::get<std::wstring>(taken);
        // With a limit of 5 and a bound text of 8 characters, those same 8 pass, but an edit that
        // leaves 7 is refused.
        if (text.size() > static_cast<std::size_t>(*maxLength) && text != *b.textValue()) {
            return TakeFailure{b.id(), TextLengthMessage(*maxLength)};
        }
        controls.LimitText(b.id(), *maxLength);
    }
    return std::nullopt;
}

// The kind picks the same type that ReadOne produced for it, so std::get finds what it asks for. A
// text is moved out, which leaves the taken value spent.
void Store(const Binding& b, Taken&& taken) {
    if (b.kind() == Binding::Kind::kText) {
        *b.textValue() = std::get<std::wstring>(std::move(taken));
    } else {
        *b.intValue() = std::get<int>(taken);
    }
}

}  // namespace

ExchangeTable& ExchangeTable::Add(Binding binding) {
    rows_.push_back({std::move(binding)});
    return *this;
}

ExchangeTable& ExchangeTable::AddRow(std::initializer_list<Binding> bindings) {
    rows_.emplace_back(bindings);
    return *this;
}

void ExchangeTable::Put(ControlAccess& controls) const {
    for (const auto& row : rows_) {
        for (const Binding& b : row) PutOne(b, controls);
    }
}

std::optional<TakeFailure> ExchangeTable::Take(ControlAccess& controls) const {
    for (const auto& row : rows_) {
        std::vector<Taken> taken;
        taken.reserve(row.size());
        for (const Binding& b : row) {
            auto read = ReadOne(b, controls);
            // Nothing of this row is stored yet, but the rows before it keep the values they have
            // just received; a failed take does not undo them.
            if (auto* failure = std::get_if<TakeFailure>(&read)) return std::move(*failure);
            taken.push_back(std::get<Taken>(std::move(read)));
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (auto failure = CheckOne(row[i], taken[i], controls)) return failure;
        }
        // A row reaches its values only when all of it passed, so a put after a failed take shows them again.
        for (std::size_t i = 0; i < row.size(); ++i) Store(row[i], std::move(taken[i]));
    }
    return std::nullopt;
}

}  // namespace vistrel::dialog
