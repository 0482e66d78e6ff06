#pragma once

#include <string>
#include <vector>

#include "home/search/core/place_result.h"

namespace orvane::home {

// What kind of place a geocoder answer names; decides how far apart two
// answers of one name may lie and still be one place.
enum class PlaceKind { poi, town, area, natural };

// Which open geocoder gave a candidate.
enum class PlaceSource { chinaTable, so360, nominatim, photon };

// Match radius in km: poi 0.25, town 5, area and natural 20.
double placeKindRadiusKm(PlaceKind kind);

// Lower is preferred when two sources name one place: the backend's own
// table of Chinese places first, then the 360 map service (both curated for
// China), then Nominatim (structured OSM records) before Photon (a search
// index over the same data with looser names).
int placeSourceRank(PlaceSource source);

// One place of one open geocoder's answer.
struct PlaceCandidate {
  PlaceResult result{};
  PlaceSource source = PlaceSource::nominatim;
  PlaceKind kind = PlaceKind::poi;
  double providerScore = 0;           // nominally 0..1
  std::vector<std::string> altNames{};  // other names of the place
};

}  // namespace orvane::home
