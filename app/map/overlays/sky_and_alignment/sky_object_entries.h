#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"

class QObject;

namespace orvane::map {

// The entry's name in the view's language: planets and the Milky-Way core by
// their localised names, stars by their sky-name text when they have one,
// deep-sky objects as stored.
std::string skyObjectDisplayName(const QObject* context, const SkyObjectEntry& entry);

// Turns on the viewfinder layer that shows the entry (planets "all", the
// standard Milky-Way mode, star labels, or selects the deep-sky object) and
// tells the user which layer it turned on. Nothing changes and nothing is
// shown when the layer is already on.
QCoro::Task<> revealSkyObjectInViewfinder(SkyObjectEntry entry);

// The skyglow level (0..1) of the planning place; 1 without a skyglow source,
// so star brightness is left as it is.
double currentSkyglowLevel();

}  // namespace orvane::map
