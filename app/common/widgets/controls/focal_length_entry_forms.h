#pragma once

#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/widgets/controls/unit_value_field.h"

namespace orvane::common::inline widgets {

// The forms a focal length can be typed in over a sensor (mm, as held: width
// and height exchanged in portrait): millimetres, then the horizontal,
// vertical and diagonal angle of view. Every form reads back millimetres; a
// millimetre value must be above 0 and an angle lie strictly between 0° and
// 179.9°.
std::vector<ValueUnit<double>> focalLengthEntryForms(const AppLocalizations& messages, double sensorHeightMm,
                                                     double sensorWidthMm);

}  // namespace orvane::common::inline widgets
