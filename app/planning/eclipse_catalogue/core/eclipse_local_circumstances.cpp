/*
 * Works out how a catalogue eclipse looks from one place: contact times, altitudes, magnitudes and
 * whether it is visible. Each entry point takes the catalogue peak and branches on the family.
 * Solar entries try stored elements and then a local search, while lunar entries first search for
 * the semi-durations and then place contacts symmetrically about the peak. The entry-level
 * functions catch engine errors and turn them into a fallback value, whereas the lower-level ones
 * let them through. Row results are cached by peak alone.
 */
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

#include <cstdlib>

#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/local_eclipse.h"

namespace orvane::planning {
namespace {

constexpr double kMinutesPerDay = 1440.0;
// Both offsets are negative because the engine searches forward in time: starting at the peak
// itself could skip the wanted eclipse.
constexpr double kLunarResearchDays = -0.5;
constexpr double kSolarResearchDays = -2.0;
constexpr std::int64_t kNotSeenSampleMs = 90 * 60000LL;

EclipseContact moonContact(const astro::AstroTime& peak, double minutes, const astro::Observer& observer) {
  const astro::AstroTime time = astro::addDays(peak, minutes / kMinutesPerDay);
  return {astro::astroTimeToDateTime(time), astro::apparentMoonAltitude(time, observer)};
}

EclipseContact sunContact(const astro::EclipseEvent& event) {
  return {astro::astroTimeToDateTime(event.time), event.altitude};
}

EclipseContact sunSample(std::int64_t ms, const astro::Observer& observer) {
  const base::ZonedDateTime time = base::ZonedDateTime::fromMillisecondsSinceEpoch(ms);
  return {time, astro::apparentSunAltitude(astro::toAstroTime(time), observer)};
}

// The outer contacts here are only sample times around the catalogue peak, which give the caller
// times and Sun altitudes to show. The inner contacts and the central depth stay empty, and the
// zeros are the obscuration and magnitude.
LocalSolarEclipseSummary notSeenSummary(astro::EclipseKind kind, const base::ZonedDateTime& peak,
                                        const astro::Observer& observer) {
  const std::int64_t ms = peak.millisecondsSinceEpoch();
  return {kind,
          0.0,
          0.0,
          std::nullopt,
          sunSample(ms - kNotSeenSampleMs, observer),
          std::nullopt,
          sunSample(ms, observer),
          std::nullopt,
          sunSample(ms + kNotSeenSampleMs, observer),
          false};
}

}  // namespace

LunarSemiDurations lunarSemiDurations(const base::ZonedDateTime& peak) {
  const astro::LunarEclipseInfo eclipse =
      astro::searchLunarEclipse(astro::addDays(astro::toAstroTime(peak), kLunarResearchDays));
  return {eclipse.semiDurationPenumbral, eclipse.semiDurationPartial, eclipse.semiDurationTotal};
}

LunarLocalCircumstances lunarLocalCircumstances(const base::ZonedDateTime& peak, astro::EclipseKind kind,
                                                const astro::Observer& observer, double obscuration,
                                                const LunarSemiDurations& semi) {
  const astro::AstroTime t = astro::toAstroTime(peak);
  const astro::ShadowInfo shadow = astro::vivizShadow(t);
  // Each magnitude is the depth of the Moon inside a shadow circle, in Moon diameters. With an
  // umbra radius of 4600 km, an axis distance of 6337.4 km gives 0 (limbs touching) and 2862.6 km
  // gives 1 (Moon just wholly inside). A Moon that misses the umbra gets a negative umbral
  // magnitude, which is not clamped.
  LunarLocalCircumstances c{obscuration,
                            (shadow.umbraRadius + kMoonRadiusKm - shadow.axisDistance) / kMoonDiameterKm,
                            (shadow.penumbraRadius + kMoonRadiusKm - shadow.axisDistance) / kMoonDiameterKm,
                            moonContact(t, -semi.penumbral, observer),
                            std::nullopt,
                            std::nullopt,
                            moonContact(t, 0.0, observer),
                            std::nullopt,
                            std::nullopt,
                            moonContact(t, semi.penumbral, observer),
                            false};
  if (kind == astro::EclipseKind::Partial || kind == astro::EclipseKind::Total) {
    c.partialBegin = moonContact(t, -semi.partial, observer);
    c.partialEnd = moonContact(t, semi.partial, observer);
  }
  if (kind == astro::EclipseKind::Total) {
    c.totalBegin = moonContact(t, -semi.total, observer);
    c.totalEnd = moonContact(t, semi.total, observer);
  }
  // The partial contacts were filled in only for Partial and Total, so they are tested before
  // being dereferenced; without them visibility falls back to the penumbral phase.
  const bool umbral = kind != astro::EclipseKind::Penumbral && c.partialBegin && c.partialEnd;
  c.visibleHere = umbral ? astro::moonUpDuring(c.partialBegin->time, c.partialEnd->time, observer)
                         : astro::moonUpDuring(c.penumbralBegin.time, c.penumbralEnd.time, observer);
  return c;
}

LocalSolarEclipseSummary localSolarEclipseSummary(const base::ZonedDateTime& peak, const astro::Observer& observer) {
  // An empty result means the stored elements cannot answer for this eclipse and place, and the
  // slower path below takes over.
  if (std::optional<LocalSolarEclipseSummary> fromElements = astro::elementLocalEclipseSummary(peak, observer)) {
    return *fromElements;
  }
  const astro::LocalSolarEclipseInfo local =
      astro::searchLocalSolarEclipse(astro::addDays(astro::toAstroTime(peak), kSolarResearchDays), observer);
  const base::ZonedDateTime localPeak = astro::astroTimeToDateTime(local.peak.time);
  // The local search can run on to a later eclipse when this one is not seen from the place. The
  // gap is taken without sign, so a local peak 2 hours before or after the catalogue peak is
  // accepted, while one months later is rejected.
  if (std::llabs(localPeak.millisecondsSinceEpoch() - peak.millisecondsSinceEpoch()) >= kSameSolarEclipseMs) {
    return notSeenSummary(local.kind, peak, observer);
  }
  // Magnitude and central depth both come from the shadow at the local peak, not at the catalogue
  // peak, so they describe the same instant as the greatest contact.
  const astro::ShadowInfo shadow = astro::localMoonShadow(local.peak.time, observer);
  LocalSolarEclipseSummary s{local.kind,
                             local.obscuration,
                             astro::localEclipseMagnitude(shadow, local.kind),
                             astro::centralPathDepth(shadow),
                             sunContact(local.partialBegin),
                             std::nullopt,
                             sunContact(local.peak),
                             std::nullopt,
                             sunContact(local.partialEnd),
                             false};
  // The inner contacts stay empty unless the search reports a central phase at this place; the
  // tile builder then leaves them out.
  if (local.totalBegin) s.secondContact = sunContact(*local.totalBegin);
  if (local.totalEnd) s.thirdContact = sunContact(*local.totalEnd);
  s.visibleHere = astro::sunUpDuring(s.firstContact.time, s.fourthContact.time, observer);
  return s;
}

astro::Observer eclipseObserverAt(double latitude, double longitude) { return {latitude, longitude, 0.0}; }

base::ZonedDateTime eclipseLocalPeakTime(const planning::EclipseEntry& entry,
                                         const std::optional<astro::Observer>& observer) {
  const base::ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  if (!observer) return peak;
  try {
    // Only the solar time depends on the place. The lunar one is the contact at offset 0, which is
    // the catalogue peak passed through engine time and back.
    if (entry.family == astro::EclipseFamily::solar) return localSolarEclipseSummary(peak, *observer).greatest.time;
    return lunarLocalCircumstances(peak, entry.kind, *observer, entry.obscuration, lunarSemiDurations(peak))
        .greatest.time;
  } catch (const astro::AstroEngineError&) {
    // The catalogue peak is the best time left; the catalogue shows it anyway.
    return peak;
  }
}

EclipseRowSummary computeEclipseRowSummary(const planning::EclipseEntry& entry, const astro::Observer& observer) {
  const base::ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  try {
    if (entry.family == astro::EclipseFamily::solar) {
      const LocalSolarEclipseSummary s = localSolarEclipseSummary(peak, observer);
      // The row holds magnitude before obscuration, the reverse of the order in the summaries.
      // Both are plain doubles, so swapping them would still compile.
      return {s.centralDepth, s.magnitude, s.obscuration, std::nullopt, s.visibleHere};
    }
    const LunarLocalCircumstances c =
        lunarLocalCircumstances(peak, entry.kind, observer, entry.obscuration, lunarSemiDurations(peak));
    return {std::nullopt, c.umbralMagnitude, c.obscuration, c.penumbralMagnitude, c.visibleHere};
  } catch (const astro::AstroEngineError&) {
    // A row the engine cannot place shows no figures and is not visible here.
    return {};
  }
}

SelectedEclipseCircumstances computeSelectedCircumstances(const planning::EclipseEntry& entry,
                                                          const astro::Observer& observer) {
  SelectedEclipseCircumstances selected;
  const base::ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  try {
    if (entry.family == astro::EclipseFamily::solar) {
      selected.solar = localSolarEclipseSummary(peak, observer);
    } else {
      selected.lunar =
          lunarLocalCircumstances(peak, entry.kind, observer, entry.obscuration, lunarSemiDurations(peak));
    }
  } catch (const astro::AstroEngineError& error) {
    // The whole struct is replaced, so a failed result carries the message and neither family's
    // circumstances.
    selected = {true, error.what(), std::nullopt, std::nullopt};
  }
  return selected;
}

// The key is the peak only, and the observer is not part of it: a row cached for one place would
// be returned for another until clear() is called. The returned reference survives later
// insertions, since unordered_map does not move its elements on rehash, but it ends with clear().
const EclipseRowSummary& EclipseRowSummaryCache::eclipseRowSummary(const planning::EclipseEntry& entry,
                                                                   const astro::Observer& observer) {
  auto found = summaries_.find(entry.peakMs);
  if (found == summaries_.end()) found = summaries_.emplace(entry.peakMs, computeEclipseRowSummary(entry, observer)).first;
  return found->second;
}

}  // namespace orvane::planning
