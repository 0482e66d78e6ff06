#pragma once

#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"

namespace orvane::viewfinder {

// The texts of the viewfinder's controls, from the two catalogues they live
// in (cards holds the shared words: Background, Terrain, Play, Off ...).

// A control's label; the empty text for an id that is none of the catalogue's.
std::string controlLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                         std::string_view id);
// A control group's label; a name without one is shown as it stands.
std::string controlGroupLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                              std::string_view groupName);
// A terrain mode's option text (0 off, 1 relief, 2 satellite, 3 flat); empty for no mode.
std::string terrainModeLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz, int mode);

}  // namespace orvane::viewfinder
