/*
 * Builds the messages for refused input as a string-table id plus arguments. Numbers go in as
 * decimal text, in the order of the text's %1 and %2 markers.
 */
#include "dialog/exchange_messages.h"

#include "dialog/integer_text.h"
#include "dialog/text_ids.h"

namespace vistrel::dialog {

UiMessage NotAnIntegerMessage() {
    return {IDS_DIALOG_NOT_AN_INTEGER, {}};
}

UiMessage IntegerRangeMessage(int min, int max) {
    return {IDS_DIALOG_INTEGER_RANGE, {FormatInteger(min), FormatInteger(max)}};
}

UiMessage TextLengthMessage(int maxChars) {
    return {IDS_DIALOG_TEXT_LENGTH, {FormatInteger(maxChars)}};
}

}  // namespace vistrel::dialog
