/*
 * Builds the ascent track of one launch by trying sources in order of preference and handing the
 * winner's rows to buildAscentTrackFromRows. Imported rows win outright, then normally a
 * provisional profile, then the numerical solver, and last a closed-form curve along the resolved
 * heading. Under the "native" model the solver goes ahead of the profile, which is kept in reserve
 * for when it yields nothing. A manual azimuth rules out both profile and solver, which leaves the
 * curve when there are no imported rows. The branches share one AscentTrackInputs filled up front,
 * except the provisional path, which fills its own.
 */
#include "aerospace/rockets/core/rocket_ascent_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/rockets/core/body_transit_points.h"
#include "aerospace/rockets/core/launch_heading.h"
#include "aerospace/rockets/core/numerical_ascent.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {
namespace {

// ln(1 + e^x), split by sign so that the exponent is never positive: exp(x) for a large x would
// overflow to infinity. Both forms give ln 2 at x = 0, so the split leaves no jump.
double softplus(double x) { return x > 0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x)); }

// Appends the UTF-8 code points of `text` that are A-Z, 0-9 or CJK
// ideographs, upper-casing ASCII letters.
std::u32string normalisedVehicle(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp;
    std::size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c >> 5) == 6 && i + 1 < text.size()) {
      cp = ((c & 0x1f) << 6) | (text[i + 1] & 0x3f);
      len = 2;
    } else if ((c >> 4) == 14 && i + 2 < text.size()) {
      cp = ((c & 0x0f) << 12) | ((text[i + 1] & 0x3f) << 6) | (text[i + 2] & 0x3f);
      len = 3;
    } else {
      cp = 0;
      // A four-byte character is skipped whole, and a stray or cut-off byte is skipped alone. The
      // zero code point fails the filter below, so neither reaches the result.
      len = (c >> 3) == 30 ? 4 : 1;
    }
    i += len;
    if (cp >= 'a' && cp <= 'z') cp -= 32;
    if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || (cp >= 0x4E00 && cp <= 0x9FFF)) out.push_back(cp);
  }
  return out;
}

}  // namespace

bool isLongMarch6A(const std::string& vehicleName) {
  const std::u32string name = normalisedVehicle(vehicleName);
  // The whole normalised name has to match: "CZ-6A" becomes "CZ6A" and passes, while a name with a
  // further suffix of letters or digits does not.
  return name == U"CZ6A" || name == U"LM6A" || name == U"LONGMARCH6A" || name == U"长征六号甲";
}

bool isPreciseTrack(const RocketAscentTrack& track) {
  return track.confidence == TrajConfidence::imported || track.confidence == TrajConfidence::provisional ||
         track.confidence == TrajConfidence::numerical;
}

// Needs at least two rows in the profile's track, with a time in the last one. The launch azimuth
// is the bearing from the first row to the second, and the first row stands in for the pad
// position.
RocketAscentTrack ascentTrackFromProvisionalProfile(const RocketLaunch& launch, const RocketProvisionalProfile& profile,
                                                    double observerLat, double observerLng) {
  const TrackRow& first = profile.track[0];
  const TrackRow& second = profile.track[1];
  AscentTrackInputs in;
  in.launchTime = launch.net.value_or(base::DateTime());
  in.confidence = TrajConfidence::provisional;
  in.azimuth = common::initialBearing(first[0], first[1], second[0], second[1]);
  // Only the override counts here, not the timeline. Provisional rows are not searched for a
  // separation either, so without an override the track has none.
  in.separationS = launch.stageSeparationOverrideS;
  in.observerLat = observerLat;
  in.observerLng = observerLng;
  in.padLat = first[0];
  in.padLng = first[1];
  in.inclination = profile.inclinationDeg;
  in.sourceAddress = profile.sourceUrl;
  // The ascent can't end after the rows do: an end of 600 s with a last row at 540 s gives 540.
  in.ascentEndS = std::min(profile.ascentEndS, profile.track.back()[3]);
  return buildAscentTrackFromRows(profile.track, in);
}

std::optional<RocketAscentTrack> buildRocketAscentTrack(const RocketLaunch& listed, double observerLat,
                                                        double observerLng, const RocketTrajectoryTables& tables,
                                                        const base::DateTime& now, double padAltitudeKm) {
  const RocketLaunch launch = applyServerLaunchOverrides(listed, serverLaunchParamsFor(tables, listed.id));
  if (!launch.net || !launch.padLatitude || !launch.padLongitude) return std::nullopt;
  const double padLat = *launch.padLatitude, padLng = *launch.padLongitude;
  const std::optional<RocketLaunchParams> params = effectiveLaunchParams(tables, launch.id, now);
  // Points into the local `params`, so it must not outlive this call. Null means the launch has no
  // parameters, and the code below tests for that before each use.
  const RocketLaunchParams* p = params ? &*params : nullptr;
  const std::optional<double> manual = manualAzimuthFor(tables, launch.id);

  AscentTrackInputs in;
  in.launchTime = *launch.net;
  in.separationS = stageSeparationTime(launch);
  in.observerLat = observerLat;
  in.observerLng = observerLng;
  in.padLat = padLat;
  in.padLng = padLng;

  std::optional<TrackRows> imported = cachedTrackRows(tables, launch.id);
  // The parameters' own rows are read only when the cache has none for this launch.
  if (!imported && p != nullptr) imported = p->track;
  if (imported && imported->size() >= 2) {
    in.confidence = TrajConfidence::imported;
    // The azimuth stays unset here, so the builder derives it from the pad and the highest sample.
    return buildAscentTrackFromRows(*imported, in);
  }

  const std::string model = p != nullptr && p->trajectoryModel ? *p->trajectoryModel : "auto";
  // An unknown model name turns off both the profile and the solver, leaving the closed-form
  // curve.
  const bool modelKnown = model == "auto" || model == "native" || model == "external";
  const RocketProvisionalProfile* profile = nullptr;
  if (modelKnown && !manual) {
    const auto& profiles = tables.provisionalLaunchProfiles;
    if (const auto found = profiles.find(launch.id); found != profiles.end()) {
      if (provisionalProfileApplies(found->second, *launch.net, launchParamsJsonFor(tables, launch.id),
                                    model == "native" || model == "external", padLat, padLng))
        profile = &found->second;
    }
  }
  // Under "native" the profile is held back until the solver has had its turn.
  if (profile != nullptr && model != "native") {
    return ascentTrackFromProvisionalProfile(launch, *profile, observerLat, observerLng);
  }

  const LaunchHeading heading = resolveLaunchAzimuth(launch, p, manual);
  const bool baselineMatch =
      nativeAscentBaselineMatches(p != nullptr && p->nativeAscent ? *p->nativeAscent : NativeAscent{},
                                  p != nullptr ? *p : RocketLaunchParams{});

  if (p != nullptr) {
    // "native" needs its own parameter block before the solver may run, while "auto" can do
    // without one.
    const bool modelAllows = model == "auto" || (model == "native" && p->nativeAscent);
    const bool wanted = model == "native" || isLongMarch6A(launch.vehicleName) || p->flightSequence;
    // A sequence flagged as present but not available as a value blocks the solver, as does one
    // that fails validation. Having none at all is fine.
    const bool sequenceOk = p->flightSequence ? flightSequenceIsValid(*p->flightSequence) : !p->flightSequencePresent;
    const bool inputsPresent = (!p->flightSequence || p->az) && p->inc && p->insertionKm;
    if (modelAllows && wanted && sequenceOk && inputsPresent && !manual && baselineMatch) {
      const NativeAscent* native = p->nativeAscent ? &*p->nativeAscent : nullptr;
      double cutoff;
      if (native != nullptr && native->insertionTimeS) {
        cutoff = *native->insertionTimeS;
      } else if (p->flightSequence) {
        cutoff = p->flightSequence->cutoffS;
      } else {
        // Cutoff grows linearly with insertion height inside fixed limits: 720 km gives 280 + 500
        // = 780 s, heights below about 51 km stay at 520 s and those above about 1286 km at 1000
        // s.
        cutoff = std::clamp(280 * *p->insertionKm / 720 + 500, 520.0, 1000.0);
      }
      double flight;
      if (native != nullptr && native->flightTimeS) {
        flight = *native->flightTimeS;
      } else if (!p->flightSequence) {
        flight = std::max(cutoff, 1000.0);
      } else {
        // The semi-major axis is the mean of the two apsis heights plus the Earth's equatorial
        // radius. The flight then runs to 300 s plus half an orbital period after cutoff: 200 by
        // 600 km gives a = 6778.137 km and a half period of about 2777 s, so a cutoff at 600 s
        // ends at about 3677 s.
        const double a = (p->flightSequence->perigeeKm + p->flightSequence->apogeeKm) / 2 + 6378.137;
        flight = cutoff + 300 + std::numbers::pi * std::sqrt(a * a * a / 398600.4418);
      }
      NumericalAscentInput input;
      input.padLatitude = padLat;
      input.padLongitude = padLng;
      input.padAltitudeKm = native != nullptr && native->padAltitudeKm ? *native->padAltitudeKm : padAltitudeKm;
      input.azimuth = heading.azimuth;
      input.inclination = heading.inclination;
      input.insertionKm = *p->insertionKm;
      input.cutoffS = cutoff;
      input.flightS = flight;
      input.profile = p->flightSequence;
      // When the solver returns nothing, control falls through to the held-back profile or the
      // curve.
      if (const auto rows = solveNumericalAscent(input)) {
        TrackRows trackRows;
        trackRows.reserve(rows->size());
        for (const auto& row : *rows) trackRows.push_back({row[0], row[1], row[2], row[3]});
        in.confidence = TrajConfidence::numerical;
        in.azimuth = heading.azimuth;
        in.inclination = heading.inclination;
        in.ascentEndS = cutoff;
        return buildAscentTrackFromRows(trackRows, in);
      }
    }
  }
  // Only "native" can get here with a profile, since the other models returned with it earlier.
  if (profile != nullptr && baselineMatch) {
    return ascentTrackFromProvisionalProfile(launch, *profile, observerLat, observerLng);
  }

  // The closed-form ascent curve along the launch azimuth.
  const std::string orbit = [&] {
    std::string text = launch.orbitName.value_or("");
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }();
  const bool geo = orbit.find("geo") != std::string::npos || orbit.find("gto") != std::string::npos;
  const double h = p != nullptr && p->insertionKm ? *p->insertionKm : (geo ? 190.0 : 220.0);
  const double mid = p != nullptr && p->ascentMidS ? *p->ascentMidS : 345.0;
  const double width = p != nullptr && p->ascentWidthS ? *p->ascentWidthS : 92.0;
  const double climb = p != nullptr && p->climbKm ? *p->climbKm : 280.0;
  const double flight = p != nullptr && p->flightS ? *p->flightS : 1000.0;
  // The softplus value at liftoff. Subtracting it below makes the downrange distance exactly zero
  // at t = 0, so the curve starts on the pad.
  const double k0 = softplus(-mid / width);
  // Circular orbital speed at height h, scaled down to the surface: for 220 km, 7.78 km/s becomes
  // about 7.52 km/s over the ground.
  const double groundSpeed = std::sqrt(3.986e5 / (h + 6371)) * 6371 / (h + 6371);
  TrackRows rows;
  rows.reserve(81);
  for (int j = 0; j <= 80; ++j) {
    // The power packs samples towards liftoff: over 1000 s the first step is about 3.4 s and the
    // last about 16 s.
    const double t = flight * std::pow(j / 80.0, 1.3);
    // Ground speed rises smoothly from near zero, reaches half its final value at `mid` and levels
    // off over a span set by `width`. The defaults at 220 km put the rocket about 4900 km
    // downrange after 1000 s.
    const double downrange = (softplus((t - mid) / width) - k0) * groundSpeed * width;
    // Height nears h exponentially with distance: after `climb` km downrange it is at 63 % of h,
    // about 139 km of 220.
    const double altitude = (1 - std::exp(-downrange / climb)) * h;
    const auto [lat, lng] = sphereDestinationKm(padLat, padLng, heading.azimuth, downrange);
    rows.push_back({lat, lng, altitude, t});
  }
  in.confidence = heading.confidence;
  in.azimuth = heading.azimuth;
  in.inclination = heading.inclination;
  return buildAscentTrackFromRows(rows, in);
}

}  // namespace orvane::aerospace
