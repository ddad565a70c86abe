// The defaults that are texts for the user follow the interface language of the program.
#pragma once

namespace vistrel {

// Called once at start-up, before the settings are read.
void UseDefaultsOfInterfaceLanguage();

}  // namespace vistrel
