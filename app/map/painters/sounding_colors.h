#pragma once

#include <QColor>

namespace orvane::map {

// The sounding's trace colours, one for dark and one for light themes: the
// dark column when the palette's text colour has a relative luminance above
// 0.5. The legend, the readout and the diagram painters share them.
QColor soundingTemperatureColor();
QColor soundingDewPointColor();  // also the mixing-ratio lines
QColor soundingCapeColor();
QColor soundingCinColor();
QColor soundingParcelColor();
QColor soundingDryAdiabatColor();
QColor soundingMoistAdiabatColor();

}  // namespace orvane::map
