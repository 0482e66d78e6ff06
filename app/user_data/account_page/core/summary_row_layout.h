#pragma once

namespace orvane::user_data {

// A summary row's icon (18) with its gap (8), and the least gap between its
// label and value; logical pixels.
inline constexpr double kSummaryIconAndGap = 26;
inline constexpr double kSummaryMinGap = 12;

// Whether a summary row stacks its value below its label: when the label and
// value, each measured as one run of text, do not fit beside the icon in the
// available width, or when a measure is not a number.
bool summaryRowStacks(double labelWidth, double valueWidth, double availableWidth);

}  // namespace orvane::user_data
