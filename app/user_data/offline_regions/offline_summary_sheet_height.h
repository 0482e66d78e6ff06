#pragma once

#include <optional>

namespace orvane::user_data {

// The preference holding the offline summary sheet's last height.
inline constexpr const char* kOfflineSummarySheetHeightKey = "offline_summary_sheet_height";

// The offline summary sheet's stored height, as loaded; none until loaded or
// when nothing is stored.
std::optional<double> offlineSummarySheetHeight();

// Reads the stored height into offlineSummarySheetHeight(). Only the first
// call in a process reads; a failure to read is logged and leaves the value as
// it was, since the sheet then simply opens at its default height.
void loadOfflineSummarySheetHeight();

// Forgets the loaded value and that it was loaded (tests).
void resetOfflineSummarySheetHeightForTesting();

}  // namespace orvane::user_data
