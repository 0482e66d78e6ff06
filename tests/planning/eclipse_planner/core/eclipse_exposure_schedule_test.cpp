/*
 * Checks the exposure schedule built from the contact times of a solar or a lunar eclipse, each
 * optional, together with the observer's position and the EV of the solar filter. Keyframes are
 * looked up by label, which works because kMessages returns keys as their own text, and their
 * times are compared with the contacts that went in. Solar EVs include extinction, so the tests
 * use narrow bands or differences in which it cancels. Where the body sets during the eclipse, the
 * schedule gains a keyframe for that moment.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/zoned_date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_event.h"

namespace orvane::planning {
namespace {

std::int64_t utc(int y, int mo, int d, int h, int mi, int s) {
  return base::ZonedDateTime::utc(y, mo, d, h, mi, s).millisecondsSinceEpoch();
}

// Keys as texts, the progress label with its percentage.
const base::MessageLookup kMessages = [](std::string_view key) {
  // The placeholder is filled with a value that already has its percent sign, as the label "30%
  // partial" looked up below shows.
  return key == "eclipse_exposure_partial_progress" ? std::string("{percent} partial") : std::string(key);
};

// Returns the first match, or null when there is none. The pointer leads into the schedule's own
// keyframes, so the schedule has to be an object that outlives it. A keyframe may have no label at
// all, hence the check before the comparison.
const EclipseExposureKeyframe* find(const EclipseExposureSchedule& s, std::string_view label) {
  const auto it = std::find_if(s.keyframes.begin(), s.keyframes.end(),
                               [&](const EclipseExposureKeyframe& k) { return k.label && *k.label == label; });
  return it == s.keyframes.end() ? nullptr : &*it;
}

// 2024-04-08, Dallas: contacts rounded to the second.
SolarScheduleContacts dallasTotal() {
  return {astro::EclipseKind::Total,       utc(2024, 4, 8, 17, 23, 20), utc(2024, 4, 8, 18, 40, 44),
          utc(2024, 4, 8, 18, 42, 38), utc(2024, 4, 8, 18, 44, 35), utc(2024, 4, 8, 20, 2, 48)};
}
constexpr double kDallasLat = 32.78;
constexpr double kDallasLon = -96.80;

TEST(EclipseExposureScheduleTest, TotalSolarEclipseStagesAndFilterReminders) {
  const auto c = dallasTotal();
  const auto s = buildEclipseExposureSchedule(kMessages, std::nullopt, c, kDallasLat, kDallasLon, 12.6);
  ASSERT_TRUE(std::is_sorted(s.keyframes.begin(), s.keyframes.end(), keyframeEarlier));
  EXPECT_NEAR(s.declinationDeg, 7.6, 0.3);

  const auto* off = find(s, "eclipse_exposure_filter_off");
  ASSERT_NE(off, nullptr);
  // Second contact is at 18:40:44, so the filter comes off at 18:40:14, and this window ends
  // exactly where the corona stage starts.
  EXPECT_EQ(off->timeMs, *c.secondMs - 30000);
  EXPECT_EQ(off->windowEndMs, c.secondMs);
  EXPECT_EQ(off->phaseKey, "solar_baily");
  EXPECT_EQ(off->note, "eclipse_exposure_baily");
  ASSERT_TRUE(off->darkEv);
  // Stage EVs less the same extinction: 18.6 bright, 13 dark.
  EXPECT_NEAR(off->ev - *off->darkEv, 5.6, 1e-9);
  EXPECT_LT(off->ev, 18.6);
  EXPECT_GT(off->ev, 18.3);

  const auto* second = find(s, solarEventLabelKey(SolarEclipseExposureEvent::totalBegin));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->timeMs, *c.secondMs);
  EXPECT_EQ(second->phaseKey, "solar_corona");
  // The extinction is the same for both EVs of a keyframe and drops out of the difference, leaving
  // 7.3 without knowing the Sun's altitude.
  EXPECT_NEAR(second->ev - *second->darkEv, 11.6 - 4.3, 1e-9);
  const auto* greatest = find(s, solarEventLabelKey(SolarEclipseExposureEvent::totalGreatest));
  ASSERT_NE(greatest, nullptr);
  EXPECT_EQ(greatest->windowEndMs, c.thirdMs);
  const auto* third = find(s, solarEventLabelKey(SolarEclipseExposureEvent::totalEnd));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->windowEndMs, *c.thirdMs + 30000);
  EXPECT_EQ(third->phaseKey, "solar_baily");
  const auto* on = find(s, "eclipse_exposure_filter_on");
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->timeMs, *c.thirdMs);
  EXPECT_EQ(find(s, solarEventLabelKey(SolarEclipseExposureEvent::partialGreatest)), nullptr);

  // The partial phases carry the filter: 30.2 − 12.6 less the extinction.
  const auto* first = find(s, solarEventLabelKey(SolarEclipseExposureEvent::partialBegin));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->contact);
  EXPECT_LT(first->ev, 17.6);
  EXPECT_GT(first->ev, 17.2);
  // The Sun stays up over Dallas: no sunset keyframe.
  EXPECT_EQ(find(s, "eclipse_exposure_sun_sets"), nullptr);
  // A stronger filter darkens only the partial phases.
  const auto dark = buildEclipseExposureSchedule(kMessages, std::nullopt, c, kDallasLat, kDallasLon, 16.6);
  // The filter goes from 12.6 to 16.6, so the partial phase must lose exactly 4 EV, while the
  // stage shot without a filter keeps its value.
  EXPECT_NEAR(find(dark, solarEventLabelKey(SolarEclipseExposureEvent::partialBegin))->ev, first->ev - 4, 1e-9);
  EXPECT_NEAR(find(dark, "eclipse_exposure_filter_off")->ev, off->ev, 1e-9);
}

TEST(EclipseExposureScheduleTest, PartialEclipseHasNoStagesAndStepsWithTheSinkingSun) {
  // 2024-04-08 seen late in the day far east (Iceland-like setting Sun):
  // a partial eclipse whose Sun sets before fourth contact.
  SolarScheduleContacts c;
  // Second and third contact stay unset, as a partial eclipse has neither, so the builder cannot
  // rely on them for this kind.
  c.kind = astro::EclipseKind::Partial;
  c.firstMs = utc(2024, 4, 8, 19, 40, 0);
  c.greatestMs = utc(2024, 4, 8, 20, 10, 0);
  c.fourthMs = utc(2024, 4, 8, 20, 40, 0);
  const double lat = 64.1;
  const double lon = -21.9;
  const auto s = buildEclipseExposureSchedule(kMessages, std::nullopt, c, lat, lon, 12.6);
  EXPECT_NE(find(s, solarEventLabelKey(SolarEclipseExposureEvent::partialGreatest)), nullptr);
  EXPECT_EQ(find(s, "eclipse_exposure_filter_off"), nullptr);
  const auto* sets = find(s, "eclipse_exposure_sun_sets");
  ASSERT_NE(sets, nullptr);
  EXPECT_GT(sets->timeMs, c.firstMs);
  EXPECT_LT(sets->timeMs, c.fourthMs);
  // Unlabelled partial-phase keyframes: every 30 s mark, before the sunset,
  // each at least 0.3 EV from the one before.
  double last = find(s, solarEventLabelKey(SolarEclipseExposureEvent::partialBegin))->ev;
  int steps = 0;
  for (const auto& k : s.keyframes) {
    // The keyframes wanted here have a label that is present but empty, which is different from
    // having none: the exposure table still counts such a row as labelled when brackets are off.
    if (!k.label || !k.label->empty()) continue;
    ++steps;
    EXPECT_EQ((k.timeMs - c.firstMs) % 30000, 0);
    EXPECT_LT(k.timeMs, sets->timeMs);
    EXPECT_GE(std::abs(k.ev - last), 0.3 - 1e-9);
    // Each step becomes the reference for the next, so slow dimming is measured from the last
    // keyframe kept and not from first contact.
    last = k.ev;
  }
  // Without this check the loop would pass even if no step had been made.
  EXPECT_GT(steps, 0);
}

TEST(EclipseExposureScheduleTest, TotalLunarEclipseContactsProgressAndPhases) {
  // 2025-03-14, seen from New Orleans with the Moon up throughout.
  LunarScheduleContacts l{utc(2025, 3, 14, 3, 57, 27), utc(2025, 3, 14, 5, 9, 40), utc(2025, 3, 14, 6, 26, 6),
                          utc(2025, 3, 14, 6, 58, 43), utc(2025, 3, 14, 7, 31, 26), utc(2025, 3, 14, 8, 47, 52),
                          utc(2025, 3, 14, 10, 0, 9)};
  const auto s = buildEclipseExposureSchedule(kMessages, l, std::nullopt, 29.95, -90.07, 12.6);
  ASSERT_TRUE(std::is_sorted(s.keyframes.begin(), s.keyframes.end(), keyframeEarlier));
  EXPECT_LT(std::abs(s.declinationDeg), 5);
  const auto* p1 = find(s, lunarEventLabelKey(LunarEclipseExposureEvent::penumbralBegin));
  ASSERT_NE(p1, nullptr);
  EXPECT_LE(p1->ev, 15);
  EXPECT_GT(p1->ev, 14.5);
  const auto* total = find(s, lunarEventLabelKey(LunarEclipseExposureEvent::totalGreatest));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->phaseKey, "lunar_totality");
  EXPECT_LT(total->ev, p1->ev - 8);
  int ingress = 0;
  int egress = 0;
  for (const auto& k : s.keyframes) {
    if (!k.label || k.label->find(" partial") == std::string::npos) continue;
    if (k.phaseKey == "lunar_partial_ingress") {
      ++ingress;
      // The bounds are strict: progress marks lie inside the partial phase and do not coincide
      // with its contacts.
      EXPECT_GT(k.timeMs, *l.umbralBeginMs);
      EXPECT_LT(k.timeMs, *l.totalBeginMs);
    } else if (k.phaseKey == "lunar_partial_egress") {
      ++egress;
      EXPECT_GT(k.timeMs, *l.totalEndMs);
      EXPECT_LT(k.timeMs, *l.umbralEndMs);
    }
  }
  EXPECT_EQ(ingress, 5);
  EXPECT_EQ(egress, 5);
  EXPECT_NE(find(s, "30% partial"), nullptr);
  // The Moon sets over New Orleans only after P4.
  EXPECT_EQ(find(s, "text_moonset"), nullptr);
}

TEST(EclipseExposureScheduleTest, MoonsetDuringTheEclipseEndsItDark) {
  // The same eclipse from Paris, where the Moon sets during totality.
  LunarScheduleContacts l{utc(2025, 3, 14, 3, 57, 27), utc(2025, 3, 14, 5, 9, 40), utc(2025, 3, 14, 6, 26, 6),
                          utc(2025, 3, 14, 6, 58, 43), utc(2025, 3, 14, 7, 31, 26), utc(2025, 3, 14, 8, 47, 52),
                          utc(2025, 3, 14, 10, 0, 9)};
  const auto s = buildEclipseExposureSchedule(kMessages, l, std::nullopt, 48.86, 2.35, 0);
  const auto* set = find(s, "text_moonset");
  ASSERT_NE(set, nullptr);
  EXPECT_GT(set->timeMs, l.penumbralBeginMs);
  EXPECT_LT(set->timeMs, l.penumbralEndMs);
  // rowsFromKeyframes adds no ramp after a keyframe with interpolation off, so no exposure change
  // is drawn out past moonset.
  EXPECT_FALSE(set->interpolate);
}

TEST(EclipseExposureScheduleTest, NeitherEclipseGivesNothing) {
  // With both eclipses absent the builder returns an empty schedule with declination 0 instead of
  // failing, and buildExposureRows in turn gives no rows for an empty schedule.
  const auto s = buildEclipseExposureSchedule(kMessages, std::nullopt, std::nullopt, 10, 10, 12.6);
  EXPECT_TRUE(s.keyframes.empty());
  EXPECT_EQ(s.declinationDeg, 0);
}

}  // namespace
}  // namespace orvane::planning
