#pragma once

#include <QString>
#include <string>

#include "map/selection/ui/sheet_action.h"

namespace orvane::map {

// A value readout of a sheet: the Material icon, the label and the value text.
struct SheetReadout {
  std::string icon;
  QString label;
  QString value;
};

// The readout as an action of a sheet's bar: id "readout:" and the icon's
// decimal code point, its icon and label, the value drawn in place of the
// icon in the colour the bar gives; no tap action.
SheetAction readoutAction(const SheetReadout& readout);

}  // namespace orvane::map
