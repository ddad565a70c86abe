// The string of date names that both programs' resources hold (ParseDateNames reads it).
#pragma once

#define IDS_DATE_NAMES 0x7F00
