#pragma once

#include <QWidget>
#include <optional>

namespace orvane::weather {

// The agreement of the cloud models for a spread (percentage points): the
// confidence icon (12) and "<confidence text> · 12%" in bold at 9.5 in the
// confidence colour, on the colour at 12 % bordered at 45 %, radius 8. Null
// for none.
QWidget* buildConfidenceChip(QWidget* parent, std::optional<double> cloudSpread);

}  // namespace orvane::weather
