#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "common/widgets/sheets/value_picker.h"

namespace orvane::planning {

// The standard focal lengths (mm) that the photo tools offer, from 8 mm.
const std::vector<double>& standardFocalLengths();

// A picker over the standard focal lengths (typed entry for others) showing
// `focalMm` and calling `onChanged` with the picked length.
common::ValuePicker<double>* buildFocalLengthPicker(double focalMm, std::function<void(double)> onChanged,
                                                    QWidget* parent = nullptr);

}  // namespace orvane::planning
