/*
 * Turns the contact times of one eclipse into keyframes of scene brightness at a place. A solar or
 * a lunar plan pushes its contact keyframes, then the intermediate ones and any rise or set, and
 * the builder sorts the list afterwards because the plans do not push in time order. Contact
 * brightness is a constant or comes from the shadow model, less the extinction at the body's
 * altitude at that moment. Lunar contacts ramp to the next keyframe; solar keyframes hold their
 * value, so the partial phases get extra ones where the brightness drifts.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_schedule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_event.h"
#include "planning/eclipse_planner/core/horizon_crossing_search.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

namespace orvane::planning {
namespace {

using Keyframes = std::vector<EclipseExposureKeyframe>;

// The Sun's light at the top of the atmosphere less 30.2 EV is the filter's job.
constexpr double kSunEv = 30.2;
// The solar stage values are unfiltered and before extinction; stage() takes the extinction off.
constexpr double kBailyEv = 18.6;
constexpr double kBailyDarkEv = 13;
constexpr double kCoronaEv = 11.6;
constexpr double kCoronaDarkEv = 4.3;
// Length of the window that ends at second contact and of the one that starts at third contact.
constexpr std::int64_t kBailyWindowMs = 30000;
// Extra partial-phase keyframes every 30 s once the extinction moves the EV by 0.3.
constexpr std::int64_t kPartialStepMs = 30000;
constexpr double kPartialStepEv = 0.3;
constexpr double kFullMoonEv = 15;
constexpr double kUmbralExitEv = 13.6;
constexpr double kMoonsetEv = 1.6;
// The coverage is sampled this often and a crossing refined by this many halvings.
constexpr std::int64_t kCoverageSampleMs = 5000;
// Thirteen halvings already bring a 5000 ms interval down to 1 ms, so with that sample spacing the
// search ends on neighbouring milliseconds before this count runs out.
constexpr int kCrossingHalvings = 15;

struct Place {
  double latitude;
  double longitude;
};

double declinationAt(astro::Body body, std::int64_t timeMs, const Place& place) {
  const auto time = astro::toAstroTime(base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs));
  return astro::computeEquatorial(body, time, astro::Observer{place.latitude, place.longitude, 0},
                                  astro::EquatorEpoch::OfDate)
      .dec;
}

// The remaining fields keep their defaults: no ramp, no contact, no dark EV and no phase. Callers
// set what they need.
EclipseExposureKeyframe keyframe(std::optional<std::string> label, std::int64_t timeMs, double ev) {
  EclipseExposureKeyframe k;
  k.label = std::move(label);
  k.timeMs = timeMs;
  k.ev = ev;
  return k;
}

// Builds the solar keyframes. Two brightness scales are in play: b_ for the Sun behind the filter,
// and the stage constants for the time the filter is off. The messages and contacts are held by
// reference and must outlive the plan.
class SolarPlan {
 public:
  SolarPlan(const base::MessageLookup& messages, const SolarScheduleContacts& s, const Place& place, double stops)
      : messages_(messages), s_(s), place_(place), b_(kSunEv - stops) {}

  Keyframes build() {
    using E = SolarEclipseExposureEvent;
    // Kinds other than Annular take the total labels whenever the inner contacts are present.
    const bool annular = s_.kind == astro::EclipseKind::Annular;
    const auto label = [&](E event) { return solarEventLabel(messages_, event); };
    Keyframes k;
    auto c1 = keyframe(label(E::partialBegin), s_.firstMs, b_ - loss(s_.firstMs));
    c1.contact = true;
    k.push_back(c1);
    if (s_.secondMs) {
      const std::int64_t c2 = *s_.secondMs;
      // The filter comes off 30 s before second contact, so from here to third contact the EVs no
      // longer include its stops.
      auto off = stage(messages_("eclipse_exposure_filter_off"), c2 - kBailyWindowMs, kBailyEv, kBailyDarkEv,
                       "solar_baily");
      off.windowEndMs = c2;
      off.note = messages_("eclipse_exposure_baily");
      k.push_back(off);
      auto second = stage(label(annular ? E::annularBegin : E::totalBegin), c2, kCoronaEv,
                          kCoronaDarkEv, "solar_corona");
      second.note = messages_("eclipse_exposure_corona");
      k.push_back(second);
    }
    if (s_.thirdMs) {
      const std::int64_t c3 = *s_.thirdMs;
      auto greatest = stage(label(annular ? E::annularGreatest : E::totalGreatest), s_.greatestMs, kCoronaEv,
                            kCoronaDarkEv, "solar_corona");
      greatest.windowEndMs = c3;
      k.push_back(greatest);
      // Third contact and the filter going back on share the time c3. This one is pushed first,
      // and the stable sort in the builder keeps it first.
      auto third = stage(label(annular ? E::annularEnd : E::totalEnd), c3, kBailyEv, kBailyDarkEv, "solar_baily");
      third.windowEndMs = c3 + kBailyWindowMs;
      k.push_back(third);
      auto on = keyframe(messages_("eclipse_exposure_filter_on"), c3, b_ - loss(c3));
      on.contact = true;
      k.push_back(on);
    }
    const bool totality = s_.secondMs && s_.thirdMs;
    // With both inner contacts present, greatest eclipse already has its keyframe from the block
    // above; otherwise it is a filtered partial one.
    if (!totality) {
      auto greatest = keyframe(label(E::partialGreatest), s_.greatestMs, b_ - loss(s_.greatestMs));
      greatest.contact = true;
      k.push_back(greatest);
    }
    auto c4 = keyframe(label(E::partialEnd), s_.fourthMs, b_ - loss(s_.fourthMs));
    c4.contact = true;
    k.push_back(c4);
    // A sunset during the eclipse gets its own keyframe and also ends the extra partial-phase
    // keyframes below.
    const auto sunset = bodySetBetween(astro::Body::Sun, s_.firstMs, s_.fourthMs, place_.latitude, place_.longitude);
    if (sunset) {
      auto sets = keyframe(messages_("eclipse_exposure_sun_sets"), *sunset, b_ - loss(*sunset));
      sets.contact = true;
      k.push_back(sets);
    }
    // Totality splits the partial phase in two, because the filtered brightness does not apply
    // between second and third contact.
    if (totality) {
      partialPhase(k, s_.firstMs, *s_.secondMs, sunset);
      partialPhase(k, *s_.thirdMs, s_.fourthMs, sunset);
    } else {
      partialPhase(k, s_.firstMs, s_.fourthMs, sunset);
    }
    return k;
  }

 private:
  double loss(std::int64_t t) const {
    return extinctionLoss(astro::sunAltitudeAt(t, place_.latitude, place_.longitude));
  }

  // The same extinction comes off both EVs, so their distance stays that of the constants, for
  // example 18.6 - 13 = 5.6 EV. The phase must not be null, as it is turned into a string.
  EclipseExposureKeyframe stage(std::string label, std::int64_t t, double ev, double darkEv, const char* phase) const {
    const double c = loss(t);
    auto k = keyframe(std::move(label), t, ev - c);
    k.darkEv = darkEv - c;
    k.phaseKey = phase;
    k.contact = true;
    return k;
  }

  // Unlabelled keyframes where the extinction has moved the EV by 0.3 since
  // the last one, so the rows follow the Sun's sinking or rising.
  void partialPhase(Keyframes& k, std::int64_t from, std::int64_t to, std::optional<std::int64_t> sunset) const {
    const std::int64_t end = sunset ? std::min(to, *sunset) : to;
    // Phases shorter than 90 s get no extra keyframes. This also covers a phase that starts after
    // sunset, where the difference is negative.
    if (end - from <= 89999) return;
    double last = b_ - loss(from);
    // The last 15 s are left out so that no mark crowds the keyframe at the end. A phase of
    // exactly 90 s is sampled at 30 and 60 s.
    for (std::int64_t t = from + kPartialStepMs; t < end - 15000; t += kPartialStepMs) {
      const double ev = b_ - loss(t);
      // The comparison is with the last keyframe rather than the last sample, so slow drift adds
      // up: 0.2 EV per sample gives a keyframe at every second sample.
      if (std::abs(ev - last) >= kPartialStepEv) {
        // The row merge treats an empty label as none, so a labelled keyframe of the same time and
        // EV takes precedence.
        k.push_back(keyframe(std::string(), t, ev));
        last = ev;
      }
    }
  }

  const base::MessageLookup& messages_;
  const SolarScheduleContacts& s_;
  Place place_;
  // The Sun's EV behind the filter before extinction: with 16 stops, 30.2 - 16 = 14.2.
  double b_;
};

// Builds the lunar keyframes. plain() serves moments with a fixed brightness, umbral() those whose
// brightness follows from the Moon's place in the shadow, and coverageSteps() fills the stretches
// in which the umbra advances or retreats.
class LunarPlan {
 public:
  LunarPlan(const base::MessageLookup& messages, const LunarScheduleContacts& l, const Place& place)
      : messages_(messages), l_(l), place_(place) {}

  Keyframes build() {
    using E = LunarEclipseExposureEvent;
    const auto label = [&](E event) { return lunarEventLabel(messages_, event); };
    const bool total = l_.totalBeginMs && l_.totalEndMs;
    // total and partial exclude each other, and each needs both of its contacts, which is what
    // allows the dereferences below.
    const bool partial = l_.umbralBeginMs && l_.umbralEndMs && !total;
    Keyframes k;
    k.push_back(plain(label(E::penumbralBegin), l_.penumbralBeginMs, kFullMoonEv, true));
    if (l_.umbralBeginMs) k.push_back(umbral(label(E::partialBegin), *l_.umbralBeginMs, "lunar_partial_ingress"));
    if (l_.umbralBeginMs && l_.totalBeginMs) {
      coverageSteps(k, *l_.umbralBeginMs, *l_.totalBeginMs, "lunar_partial_ingress");
      k.push_back(umbral(label(E::totalBegin), *l_.totalBeginMs, "lunar_totality"));
    }
    if (partial) coverageSteps(k, *l_.umbralBeginMs, l_.greatestMs, "lunar_partial_ingress");
    if (total) {
      k.push_back(umbral(label(E::totalGreatest), l_.greatestMs, "lunar_totality"));
    } else if (partial) {
      // Rows inside a ramp take the phase of the keyframe that starts it, so greatest eclipse
      // already carries the egress phase here, as the end of totality does below.
      k.push_back(umbral(label(E::partialGreatest), l_.greatestMs, "lunar_partial_egress"));
    } else if (l_.umbralBeginMs) {
      k.push_back(umbral(label(E::partialGreatest), l_.greatestMs, "lunar_partial_ingress"));
    } else {
      k.push_back(umbral(label(E::penumbralGreatest), l_.greatestMs, std::nullopt));
    }
    if (l_.totalEndMs) k.push_back(umbral(label(E::totalEnd), *l_.totalEndMs, "lunar_partial_egress"));
    if ((l_.totalEndMs && l_.umbralEndMs) || partial) {
      // The retreat starts at the end of totality in a total eclipse and at greatest eclipse in a
      // partial one. Both sides of the condition guarantee umbralEndMs.
      coverageSteps(k, total ? *l_.totalEndMs : l_.greatestMs, *l_.umbralEndMs, "lunar_partial_egress");
      auto u4 = plain(label(E::partialEnd), *l_.umbralEndMs, kUmbralExitEv, true);
      u4.phaseKey = "lunar_partial_egress";
      k.push_back(u4);
    }
    k.push_back(plain(label(E::penumbralEnd), l_.penumbralEndMs, kFullMoonEv, true));
    if (const auto set = bodySetBetween(astro::Body::Moon, l_.penumbralBeginMs, l_.penumbralEndMs, place_.latitude,
                                        place_.longitude)) {
      // Moonset does not ramp, so the brightness is not carried on from it towards the later
      // contacts.
      k.push_back(plain(messages_("text_moonset"), *set, kMoonsetEv, false));
    }
    if (const auto rise = moonRiseBetween(l_.penumbralBeginMs, l_.penumbralEndMs, place_.latitude, place_.longitude)) {
      k.push_back(plain(messages_("text_moonrise"), *rise, kFullMoonEv, true));
    }
    return k;
  }

 private:
  double altitude(std::int64_t t) const { return astro::moonAltitudeAt(t, place_.latitude, place_.longitude); }

  EclipseExposureKeyframe plain(std::string label, std::int64_t t, double ev, bool interpolate) const {
    auto k = keyframe(std::move(label), t, ev - extinctionLoss(altitude(t)));
    k.interpolate = interpolate;
    k.contact = true;
    return k;
  }

  EclipseExposureKeyframe umbral(std::string label, std::int64_t t, std::optional<std::string> phase) const {
    const double c = extinctionLoss(altitude(t));
    const ShadowAtMoon shadow = shadowAtMoon(t);
    const LunarEvRange range = lunarEvRange(shadow);
    auto k = keyframe(std::move(label), t, lunarSceneEv(shadow) - c);
    k.brightEv = range.brightEv - c;
    // A dark EV within 0.1 of the bright one is dropped: 12 and 11.95 leave it empty, and the row
    // then gets no separate dark exposure.
    if (range.brightEv - range.darkEv > 0.1) k.darkEv = range.darkEv - c;
    k.interpolate = true;
    k.phaseKey = std::move(phase);
    k.contact = true;
    return k;
  }

  // A progress keyframe where the umbral coverage crosses each mark between
  // the two times, found on 5 s samples and refined by halving.
  void coverageSteps(Keyframes& k, std::int64_t from, std::int64_t to, const char* phase) const {
    if (to <= from) return;
    const std::string pattern = messages_("eclipse_exposure_partial_progress");
    // Puts the percentage in place of the 9-character placeholder; a pattern without the
    // placeholder is used as it is. The pattern is captured by reference, so the label must not be
    // used after this call returns.
    const PartialProgressLabel label = [&pattern](const std::string& percent) {
      std::string text = pattern;
      if (const auto at = text.find("{percent}"); at != std::string::npos) text.replace(at, 9, percent);
      return text;
    };
    std::int64_t a = from;
    double coverageA = umbralCoverageAt(a);
    while (a < to) {
      const std::int64_t b = std::min(to, a + kCoverageSampleMs);
      const double coverageB = umbralCoverageAt(b);
      for (const double mark : kPartialProgressMarks) {
        // The first test finds a mark strictly between two samples, the second a sample that lands
        // on it. With a mark of 0.25 and samples 0.2, 0.25 and 0.3, the first interval counts it
        // and the second does not, so the mark is not added twice.
        if ((coverageA - mark) * (coverageB - mark) < 0 || (coverageA != mark && coverageB == mark)) {
          const std::int64_t t = refineCrossing(a, b, coverageA, mark);
          addPartialProgressKeyframe(k, label, std::string(phase), mark, BodySample{t, altitude(t)});
        }
      }
      a = b;
      coverageA = coverageB;
    }
  }

  // Needs a crossing between a and b. Throughout the search a stays on the starting side of the
  // mark and b at or beyond it, for rising and falling coverage alike, so the returned b is a
  // moment when the mark has been reached.
  static std::int64_t refineCrossing(std::int64_t a, std::int64_t b, double coverageA, double mark) {
    const bool rising = coverageA < mark;
    for (int i = 0; i < kCrossingHalvings && b - a > 1; ++i) {
      const std::int64_t m = a + (b - a) / 2;
      const double coverage = umbralCoverageAt(m);
      if ((coverage < mark) == rising) {
        a = m;
      } else {
        b = m;
      }
    }
    return b;
  }

  const base::MessageLookup& messages_;
  const LunarScheduleContacts& l_;
  Place place_;
};

}  // namespace

EclipseExposureSchedule buildEclipseExposureSchedule(const base::MessageLookup& messages,
                                                     const std::optional<LunarScheduleContacts>& lunar,
                                                     const std::optional<SolarScheduleContacts>& solar,
                                                     double latitude, double longitude, double filterStops) {
  const Place place{latitude, longitude};
  EclipseExposureSchedule schedule;
  if (solar) {
    schedule.keyframes = SolarPlan(messages, *solar, place, filterStops).build();
    schedule.declinationDeg = declinationAt(astro::Body::Sun, solar->greatestMs, place);
  } else if (lunar) {
    schedule.keyframes = LunarPlan(messages, *lunar, place).build();
    schedule.declinationDeg = declinationAt(astro::Body::Moon, lunar->greatestMs, place);
  }
  // Stable, so keyframes with equal times keep the order in which the plan pushed them.
  std::stable_sort(schedule.keyframes.begin(), schedule.keyframes.end(), keyframeEarlier);
  return schedule;
}

}  // namespace orvane::planning
