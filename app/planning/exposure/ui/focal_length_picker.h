#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/sheets/value_picker.h"

namespace orvane::planning {

// The standard focal lengths a focal-length picker offers: all of them, or
// those not above `maxFocalMm` when given (in the same order).
std::vector<double> focalLengthChoices(std::optional<double> maxFocalMm = std::nullopt);

// The typed-entry text of a focal length: without decimals within 0.05 of a
// whole number, else with one decimal (23.96 gives "24", 23.5 gives "23.5").
QString focalLengthEntryText(double mm);

// The focal-length wheel of the photo tools, labelled "text_focal_length":
// the standard focal lengths (up to `maxFocalMm` when given) as "<mm> mm",
// `focalMm` shown, typed entry of any length above 0, and `onChanged` with the
// picked length.
common::ValuePicker<double>* buildFocalLengthPicker(double focalMm, std::function<void(double)> onChanged,
                                                    QWidget* parent = nullptr,
                                                    std::optional<double> maxFocalMm = std::nullopt);

}  // namespace orvane::planning
