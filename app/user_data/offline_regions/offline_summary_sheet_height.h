#pragma once

#include <optional>

namespace orvane::user_data {

// The preference holding the offline summary sheet's last height.
inline constexpr const char* kOfflineSummarySheetHeightKey = "offline_summary_sheet_height";

// The offline summary sheet's stored height, as loaded; none until loaded or
// when nothing is stored.
std::optional<double> savedSummarySheetHeight();

// Reads the stored height into savedSummarySheetHeight(). Only the first
// call in a process reads; a failure to read is logged and leaves the value as
// it was, since the sheet then simply opens at its default height.
void loadSummarySheetHeight();

// Remembers `height` for the process and stores it; a failing store is
// logged and ignored, the height stays remembered.
void saveSummarySheetHeight(double height);

// Forgets the loaded value and that it was loaded (tests).
void resetSummarySheetHeightForTesting();

}  // namespace orvane::user_data
