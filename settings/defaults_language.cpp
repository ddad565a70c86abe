/*
 * Selects the English default texts for an English interface and the Japanese ones for any other
 * interface language.
 */
#include "settings/defaults_language.h"

#include "settings/settings_schema.h"
#include "win32/ui_language.h"

namespace vistrel {

void UseDefaultsOfInterfaceLanguage() {
    SetDefaultsLanguage(win32::CurrentUiLanguage() == win32::UiLanguage::English ? DefaultsLanguage::kEnglish
                                                                                 : DefaultsLanguage::kJapanese);
}

}  // namespace vistrel
