#pragma once

#include <string>

#include "astronomy/engine/eclipse_labels.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

// The names of the exported files of one eclipse. `date` is the eclipse's
// date read in the display zone; the names start with the family word,
// "_eclipse_" and the date as Y_MM_DD ("solar_eclipse_2026_08_12").
std::string exposureCsvFileName(astro::EclipseFamily family, const base::ZonedDateTime& date, bool raw);
std::string scheduleCsvFileName(astro::EclipseFamily family, const base::ZonedDateTime& date);
// Card `index` (from 0) of `count`: the card number and count join the name
// only when there are several cards.
std::string exposureImageFileName(astro::EclipseFamily family, const base::ZonedDateTime& date, int index,
                                  int count);

}  // namespace orvane::planning
