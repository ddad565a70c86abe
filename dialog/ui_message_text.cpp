#include "dialog/ui_message_text.h"

#include "dialog/exchange_messages.h"
#include "win32/ui_language.h"

namespace vistrel::dialog {

std::wstring UiMessageText(const UiMessage& message) {
    return FillPlaceholders(win32::UiText(message.id), message.arguments);
}

}  // namespace vistrel::dialog
