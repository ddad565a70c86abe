/*
 * Looks the text up by its id, then fills in the message's arguments.
 */
#include "dialog/ui_message_text.h"

#include "win32/ui_language.h"

namespace vistrel::dialog {

std::wstring UiMessageText(const UiMessage& message) {
    return win32::InsertArguments(win32::UiText(message.id), message.arguments);
}

}  // namespace vistrel::dialog
