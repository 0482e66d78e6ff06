#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"
#include "viewfinder/page/core/background_choices.h"
#include "viewfinder/page/core/background_entries.h"
#include "viewfinder/page/core/viewfinder_background.h"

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

// A background's name as the page shows it ("3D terrain", "Street View" ...).
std::string backgroundLabel(const common::AppLocalizations& viviz, ViewfinderBackground background);
// An option of the background choice list: its label and its subtitle, if any.
std::string backgroundChoiceLabel(const common::AppLocalizations& viviz, const BackgroundChoice& choice);
std::optional<std::string> backgroundChoiceSubtitle(const common::AppLocalizations& viviz,
                                                    const BackgroundChoice& choice);
// The tooltip label of a button of the rail's "Background" group.
std::string backgroundEntryLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                                 BackgroundEntryKind kind);

}  // namespace orvane::viewfinder
