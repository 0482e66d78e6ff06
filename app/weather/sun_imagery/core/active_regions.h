#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// The SWPC path of the active regions of the recent observation days.
inline constexpr const char* kSolarRegionsPath = "/json/solar_regions.json";

// One numbered active region of the latest observation day.
struct ActiveRegion {
  int regionNumber = 0;
  double latitude = 0;         // heliographic, degrees, north positive
  double longitude = 0;        // degrees from the central meridian, west positive
  base::DateTime observedAt{};  // UTC, noon of the observation day
  bool hasSpots = false;       // a spot class and at least one spot
  int spotCount = 0;

  friend bool operator==(const ActiveRegion&, const ActiveRegion&) = default;
};

// The chance, whole percent, of at least one flare of each class in the next
// 24 hours, over all regions of the latest day.
struct RegionFlareOdds {
  int cPercent = 0;
  int mPercent = 0;
  int xPercent = 0;

  friend bool operator==(const RegionFlareOdds&, const RegionFlareOdds&) = default;
};

// The greatest "observed_date" text of the answer's object elements (the
// service writes year-month-day); empty when none has one.
std::string latestObservationDay(const nlohmann::json& answer);

// The regions of the latest observation day in the order their numbers were
// first met (a later record of a number replaces the earlier one in its
// place). Elements without a readable number or a location such as "S05E12"
// are left out; `now` stands in for an observation day that does not read.
// Throws SunDataFormatError for an answer that is no list or a "location"
// that is neither text nor null.
std::vector<ActiveRegion> parseActiveRegions(const nlohmann::json& answer, const base::DateTime& now);

// The combined flare odds of the latest day's regions: 1 - prod(1 - p/100)
// per class, a probability that is no number of 0 or more counting as 0.
// Throws SunDataFormatError for an answer that is no list or has no region of
// the latest day.
RegionFlareOdds parseRegionFlareOdds(const nlohmann::json& answer);

// The Wolf sunspot number of the regions: over those with spots, their spot
// counts plus ten per region; 0 when none has spots.
int sunspotNumber(const std::vector<ActiveRegion>& regions);

}  // namespace orvane::weather
