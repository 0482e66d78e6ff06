/*
 * Turns finished photo judgements into message keys and hint choices for display. It computes no
 * geometry: it reads the figures of a LaunchShootability or an ascent track and returns at the
 * first test that holds, so the order of the tests decides what the user is told. The limits for
 * the observer's Sun and the distance repeat those of judgeLaunchShootability and must change with
 * them.
 */
#include "aerospace/rockets/core/launch_photo_reasons.h"

namespace orvane::aerospace {

// With the Sun at -20 over the pad and at 10 over the observer, the first two tests both hold and
// the dark plume is reported.
const char* twilightReasonKey(const LaunchShootability& s) {
  if (s.sunAltitudePad < -14) return "rocket_reason_too_dark_plume";
  if (s.sunAltitudeHere > 6) return "rocket_reason_too_bright";
  if (s.distanceKm > 1950) return "rocket_reason_below_horizon";
  return "rocket_reason_twilight_good";
}

// The good key covers likely and marginal alike, since both reach no further than 1100 km.
const char* trailReasonKey(const LaunchShootability& s) {
  if (s.sunAltitudeHere > -10) return "rocket_reason_not_dark";
  if (s.distanceKm > 1100) return "rocket_reason_too_far";
  return "rocket_reason_trail_good";
}

const char* transitLabelKey(LaunchTransitBodies bodies) {
  switch (bodies) {
    case LaunchTransitBodies::sun: return "rocket_transit_sun";
    case LaunchTransitBodies::moon: return "rocket_transit_moon";
    case LaunchTransitBodies::both: return "rocket_transit_both";
    case LaunchTransitBodies::none: return nullptr;
  }
  // Reached only by a value outside the enumeration; callers need to handle null in any case,
  // because none returns it too.
  return nullptr;
}

const char* verdictLabelKey(PhotoVerdict verdict) {
  switch (verdict) {
    case PhotoVerdict::likely: return "rocket_verdict_likely";
    case PhotoVerdict::marginal: return "rocket_verdict_marginal";
    case PhotoVerdict::no: return "rocket_verdict_no";
  }
  return "rocket_verdict_no";
}

TwilightHint twilightHint(const LaunchShootability& s) {
  // Travel advice wins over the darkness hint and needs both figures.
  if (s.travelKm && s.travelAzimuthDeg) return TwilightHint::travel;
  if (s.twilightVerdict != PhotoVerdict::no && s.sunAltitudeHere > -2) return TwilightHint::notFullyDark;
  return TwilightHint::none;
}

TrackVisibilitySentence trackVisibilitySentence(const RocketAscentTrack& track) {
  // A visible track that lacks either angle falls through to the sunlight test.
  if (track.visible && track.firstVisibleAzimuthDeg && track.firstVisibleElevationDeg) {
    return TrackVisibilitySentence::look;
  }
  return track.firstSunlitAltitudeKm ? TrackVisibilitySentence::litBelow : TrackVisibilitySentence::notLit;
}

bool showsProvisionalNote(TrajConfidence confidence) {
  return confidence == TrajConfidence::provisional || confidence == TrajConfidence::numerical;
}

}  // namespace orvane::aerospace
