#pragma once

#include <string>
#include <string_view>

#include "weather/bodies/core/small_body_elements.h"

namespace orvane::weather {

// "(" + id + ") " + the name, else the provisional designation, trimmed:
// "(433) Eros", "(5480) 1989 YK8", "(9999)".
std::string smallBodyShortLabel(const SmallBodyElements& elements);

// The fixed English label of a JPL orbit-class code ("MBA" -> "Main belt"),
// the code itself for codes outside the ten known ones.
std::string orbitClassEnglishLabel(std::string_view code);
// The message key of a known code ("asteroid_class_mba"), empty otherwise.
std::string orbitClassMessageKey(std::string_view code);
// APO, ATE, AMO and IEO: the near-Earth classes.
bool isNearVivizClass(std::string_view code);

// id, name, designation, class code and its English label, blank-joined, lower case.
std::string smallBodySearchText(const SmallBodyElements& elements);

// a^1.5: the orbital period in years.
double orbitalPeriodYears(const SmallBodyElements& elements);

// "05h 07m 09s" of a right ascension in degrees (each field floored).
std::string formatRightAscensionHms(double raDegrees);
// "+12° 03′ 04″" of a declination in degrees ("+" also for 0 and a non-number).
std::string formatDeclinationDms(double decDegrees);

}  // namespace orvane::weather
