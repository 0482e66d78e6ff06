#pragma once

#include "weather/tides/tide_service.h"

namespace orvane::weather {

// The service of each provider, each defined in its provider's file. Only
// tideService hands them out; everyone else asks it.
const TideService& noaaTideService();
const TideService& iwlsTideService();
const TideService& hkoTideService();
const TideService& kartverketTideService();
const TideService& dmiTideService();
const TideService& meteoGaliciaTideService();
const TideService& jmaTideService();
const TideService& cwaTideService();
const TideService& marineInstituteTideService();
const TideService& linzTideService();

}  // namespace orvane::weather
