#pragma once

#include <QWidget>
#include <functional>

#include "planning/ephemeris/ephemeris_panel_host.h"

namespace orvane::planning {

// Builds the ephemeris page under `parent` with the callbacks of the panel
// that holds it. The planning area's module fills it; the shell's date-time
// panel builds its page with it. Empty until then: no page.
using EphemerisPageFactory = std::function<QWidget*(EphemerisPanelHost host, QWidget* parent)>;
EphemerisPageFactory& ephemerisPageFactory();

}  // namespace orvane::planning
