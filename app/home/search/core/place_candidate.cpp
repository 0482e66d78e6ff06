/*
 * Gives each place kind its match radius and each source its preference rank, two small tables
 * used when search answers are merged.
 */
#include "home/search/core/place_candidate.h"

namespace orvane::home {

double placeKindRadiusKm(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::poi:
      return 0.25;
    case PlaceKind::town:
      return 5;
    case PlaceKind::area:
    case PlaceKind::natural:
      return 20;
  }
  // Reached only by a value outside the enumerators.
  return 0.25;
}

int placeSourceRank(PlaceSource source) {
  switch (source) {
    case PlaceSource::chinaTable:
      return 0;
    case PlaceSource::so360:
      return 1;
    case PlaceSource::nominatim:
      return 2;
    case PlaceSource::photon:
      return 3;
  }
  return 3;
}

}  // namespace orvane::home
