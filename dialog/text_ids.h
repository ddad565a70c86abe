// The string-table ids of the texts that the dialog framework shows itself. A program that uses the framework
// holds these texts in its string tables, in every language it speaks.
#pragma once

#define IDS_DIALOG_NOT_AN_INTEGER 0x7E00
#define IDS_DIALOG_INTEGER_RANGE 0x7E01  // %1 the lowest, %2 the highest
#define IDS_DIALOG_TEXT_LENGTH 0x7E02    // %1 the most characters
