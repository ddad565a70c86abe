// The Japanese date names as the programs' string tables hold them.
#pragma once

#include "capture/output/name_template.h"

namespace vistrel {

inline const DateNames kJapaneseDateNames = ParseDateNames(
    L"日|月|火|水|木|金|土|日曜日|月曜日|火曜日|水曜日|木曜日|金曜日|土曜日|1月|2月|3月|4月|5月|6月|7月|8月|9月|10月|"
    L"11月|"
    L"12月|1月|2月|3月|4月|5月|6月|7月|8月|9月|10月|11月|12月|午前|午後|");

}  // namespace vistrel
