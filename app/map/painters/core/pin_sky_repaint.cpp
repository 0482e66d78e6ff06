/*
 * Decides whether a new pin sky scene differs from the previous one in a way that needs a repaint.
 * Single values are compared first, then the lists, and the first difference found ends the work.
 * Lists are compared position by position, so the same items in another order count as a change. A
 * scene field that is not compared here cannot cause a repaint by itself, so a newly drawn field
 * needs its own comparison.
 */
#include "map/painters/core/pin_sky_repaint.h"

#include <functional>

namespace orvane::map {
namespace {

// Plain != on doubles: a NaN differs from everything, itself included.
bool pointDiffers(const PlanePoint& a, const PlanePoint& b) { return a.x != b.x || a.y != b.y; }

// `differs` decides which fields count for a list. The size check comes first because the loop
// indexes both vectors with one index; two empty lists are equal.
template <typename T>
bool listDiffers(const std::vector<T>& a, const std::vector<T>& b,
                 const std::function<bool(const T&, const T&)>& differs) {
  if (a.size() != b.size()) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (differs(a[i], b[i])) return true;
  }
  return false;
}

bool anchorsDiffer(const std::map<std::string, OffscreenRayAnchor>& next,
                   const std::map<std::string, OffscreenRayAnchor>& previous) {
  if (next.size() != previous.size()) return true;
  // With equal sizes, finding each id of `next` in `previous` proves that the ids are the same, so
  // no second pass the other way is needed.
  for (const auto& [id, anchor] : next) {
    const auto old = previous.find(id);
    if (old == previous.end()) return true;
    if (pointDiffers(anchor.forward, old->second.forward)) return true;
    // Presence is compared before the points, so the next line may dereference both optionals once
    // one is known to be set.
    if (anchor.backward.has_value() != old->second.backward.has_value()) return true;
    if (anchor.backward && pointDiffers(*anchor.backward, *old->second.backward)) return true;
  }
  return false;
}

}  // namespace

bool shouldRepaintPinSky(const PinSkyScene& next, const PinSkyScene& previous) {
  if (pointDiffers(next.centre, previous.centre)) return true;
  if (next.mapBearing != previous.mapBearing || next.mapTilt != previous.mapTilt || next.radius != previous.radius ||
      next.bottomInset != previous.bottomInset) {
    return true;
  }
  if (next.labelsOnly != previous.labelsOnly || next.linesOnly != previous.linesOnly) return true;
  if (next.hairline != previous.hairline) return true;
  if (anchorsDiffer(next.offscreenAnchors, previous.offscreenAnchors)) return true;
  // The item type is spelled out because it cannot be deduced from a lambda passed as a
  // std::function.
  if (listDiffers<BowCentre>(next.bows, previous.bows, [](const BowCentre& a, const BowCentre& b) {
        return a.isMoonbow != b.isMoonbow || a.azimuth != b.azimuth || a.altitude != b.altitude;
      })) {
    return true;
  }
  if (listDiffers<SweepArcItem>(next.sectors, previous.sectors, [](const SweepArcItem& a, const SweepArcItem& b) {
        // The optional labels compare by presence and text, so gaining or losing a label repaints.
        return a.id != b.id || a.startAzimuth != b.startAzimuth || a.endAzimuth != b.endAzimuth ||
               a.colour != b.colour || a.altitudeLabel != b.altitudeLabel;
      })) {
    return true;
  }
  if (next.horizonPoints != previous.horizonPoints) return true;
  // Compares the pointers, not the samples: a path record must be replaced to be noticed, and an
  // equal copy still repaints.
  if (next.paths != previous.paths) return true;
  if (next.nightShade != previous.nightShade || next.shadowMarkers != previous.shadowMarkers ||
      next.coreArc != previous.coreArc) {
    return true;
  }
  if (listDiffers<SkyDirectionRay>(next.directionRays, previous.directionRays,
                                   [](const SkyDirectionRay& a, const SkyDirectionRay& b) {
                                     return a.id != b.id || a.azimuth != b.azimuth || a.colour != b.colour ||
                                            a.label != b.label;
                                   })) {
    return true;
  }
  using Compare = std::function<bool(const SkyMarker&, const SkyMarker&)>;
  // The position test shared by the marker comparisons below; it also serves alone for the comets.
  const auto place = [](const SkyMarker& a, const SkyMarker& b) {
    return a.azimuth != b.azimuth || a.altitude != b.altitude;
  };
  const Compare bodies = [&](const SkyMarker& a, const SkyMarker& b) {
    return a.id != b.id || place(a, b) || a.bodyKind != b.bodyKind;
  };
  // Ids are not compared here: a radiant with another id but the same place and activity level
  // does not repaint.
  const Compare radiants = [&](const SkyMarker& a, const SkyMarker& b) {
    return place(a, b) || a.activityLevel != b.activityLevel;
  };
  const Compare comets = place;
  const Compare planets = [&](const SkyMarker& a, const SkyMarker& b) {
    return a.id != b.id || place(a, b) || a.colour != b.colour;
  };
  const Compare deepSky = [&](const SkyMarker& a, const SkyMarker& b) { return a.id != b.id || place(a, b); };
  const Compare stars = [&](const SkyMarker& a, const SkyMarker& b) {
    return a.id != b.id || place(a, b) || a.colour != b.colour || a.starKind != b.starKind;
  };
  // The comparators already have the std::function type, so the item type is deduced here. The ||
  // chain stops at the first list that differs.
  return listDiffers(next.bodyMarkers, previous.bodyMarkers, bodies) ||
         listDiffers(next.radiantMarkers, previous.radiantMarkers, radiants) ||
         listDiffers(next.cometMarkers, previous.cometMarkers, comets) ||
         listDiffers(next.planetMarkers, previous.planetMarkers, planets) ||
         listDiffers(next.deepSkyMarkers, previous.deepSkyMarkers, deepSky) ||
         listDiffers(next.starMarkers, previous.starMarkers, stars);
}

}  // namespace orvane::map
