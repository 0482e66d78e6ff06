/*
 * Covers the numeric ephemeris settings, which are addressed by key and stored as numbers under
 * one prefix. Setters and the load share the same treatment: round whole-number keys, clamp to the
 * range of the key and keep the low and high ends of a pair in order. Only a value that differs
 * after that raises the revision and schedules a notification, which waits for the microtask
 * queue. The last tests follow the settings into their use, for geometric altitudes and for
 * deciding whether the Moon allows a target.
 */
#include "common/settings/ephemeris_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "astronomy/engine/refraction_model.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

using platform::drainMicrotasks;
using platform::Preferences;

class EphemerisSettingsTest : public testing::FreshSettingsTest {
 protected:
  // Writes to Preferences directly and past the setters, so a test can store values that a setter
  // would have clamped or put in order.
  static void store(const std::string& key, double value) {
    Preferences::instance().setDouble("ephemeris_settings." + key, value);
  }
  int notifications = 0;
  platform::ListenerHandle listener =
      EphemerisSettings::instance().addListener([this] { ++notifications; });
};

TEST_F(EphemerisSettingsTest, SanitizeClampsRoundsWholeKeysAndReplacesNonFinite) {
  struct Case {
    const char* key;
    double in;
    double out;
  };
  // Whole-number keys round first, 1.5 to 2 and 2.6 to 3, and other keys keep their fraction, as
  // -7.25 does. NaN and infinity cannot be clamped sensibly and give the default of the key, 0.25
  // and 50 here.
  const Case cases[] = {
      {"angleDigits", 2.6, 3},     {"angleDigits", 7, 3},          {"angleDigits", -1, 0},
      {"angleDigits", 1.5, 2},     {"moonlightPolicy", 2.49, 2},   {"nightSunAltitude", -30, -24},
      {"nightSunAltitude", -7.25, -7.25},
      {"maxMoonIllumination", std::numeric_limits<double>::quiet_NaN(), 0.25},
      {"locationWarningKm", std::numeric_limits<double>::infinity(), 50},
      {"goldenHigh", -4.5, -4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sanitizeEphemerisSetting(c.key, c.in), c.out) << c.key << " " << c.in;
  }
  EXPECT_THROW(sanitizeEphemerisSetting("sunAltitude", 1), std::invalid_argument);
  EXPECT_THROW(ephemerisSetting("sunAltitude"), std::invalid_argument);
  EXPECT_THROW(setEphemerisSetting("sunAltitude", 1), std::invalid_argument);
}

TEST_F(EphemerisSettingsTest, LoadTakesStoredNumbersOfAnyKindAndDefaultsTheRest) {
  store("angleDigits", 2.6);
  // An integer is accepted as well as a double; the text and the boolean below are ignored and
  // leave the defaults.
  Preferences::instance().setInt("ephemeris_settings.minTargetAltitude", 35);
  Preferences::instance().setString("ephemeris_settings.fractionDigits", "2");
  Preferences::instance().setBool("ephemeris_settings.eventSeconds", true);
  store("nightSunAltitude", -40);
  loadEphemerisSettings();
  EXPECT_EQ(angleDigits(), 3);
  EXPECT_EQ(minTargetAltitude(), 35);
  EXPECT_EQ(fractionDigits(), 0) << "a text is not a number";
  EXPECT_FALSE(eventSecondsOn()) << "a boolean is not a number";
  EXPECT_EQ(nightSunAltitude(), -24);
  // Three values changed, but a load counts as one revision.
  EXPECT_EQ(EphemerisSettings::instance().revision(), 1);
  drainMicrotasks();
  EXPECT_EQ(notifications, 1);
}

TEST_F(EphemerisSettingsTest, LoadResetsCrossedPairsToTheirDefaults) {
  // Both numbers lie within the range of their keys, so clamping alone would let the crossed pair
  // through. The load then resets both ends, not just one.
  store("blueLow", -3);
  store("blueHigh", -5);
  store("goldenLow", 0);
  store("goldenHigh", 2);
  store("galaxyEyeMinApex", 70);
  store("galaxyEyeMaxApex", 30);
  loadEphemerisSettings();
  EXPECT_EQ(ephemerisSetting("blueLow"), -8);
  EXPECT_EQ(ephemerisSetting("blueHigh"), -4);
  EXPECT_EQ(ephemerisSetting("goldenLow"), 0) << "an ordered pair is kept";
  EXPECT_EQ(ephemerisSetting("goldenHigh"), 2);
  const GalaxyEyeLimits limits = galaxyEyeLimits();
  EXPECT_EQ(limits.minApex, 20);
  EXPECT_EQ(limits.maxApex, 60);
  EXPECT_EQ(limits.nightSunAltitude, -18);
}

TEST_F(EphemerisSettingsTest, LoadOfUnchangedValuesNeitherCountsNorNotifies) {
  // A key is present, but the load compares values, so nothing has changed.
  store("angleDigits", 1);  // the default
  loadEphemerisSettings();
  drainMicrotasks();
  EXPECT_EQ(EphemerisSettings::instance().revision(), 0);
  EXPECT_EQ(notifications, 0);
}

TEST_F(EphemerisSettingsTest, SetKeepsPairsOrderedStoresAndNotifiesOnce) {
  // 10 is clamped to 6, the end of the range, which is also where the upper partner stands.
  setEphemerisSetting("goldenLow", 10);
  EXPECT_EQ(ephemerisSetting("goldenLow"), 6) << "clamped to the range, then to the partner";
  EXPECT_EQ(Preferences::instance().getDouble("ephemeris_settings.goldenLow"), 6);
  setEphemerisSetting("goldenLow", -4);
  // The partner is the limit: the upper end stops at -4, where the lower end was just put. Equal
  // ends are allowed.
  setEphemerisSetting("goldenHigh", -10);
  EXPECT_EQ(ephemerisSetting("goldenHigh"), -4);
  // -9 lies within the range of the key, so only the lower partner at -8 holds it back.
  setEphemerisSetting("blueHigh", -9);
  EXPECT_EQ(ephemerisSetting("blueHigh"), -8);
  EXPECT_EQ(EphemerisSettings::instance().revision(), 4);
  EXPECT_EQ(notifications, 0) << "delivery waits for the microtask";
  drainMicrotasks();
  EXPECT_EQ(notifications, 1) << "a burst of changes is one delivery";
}

TEST_F(EphemerisSettingsTest, SettingTheCurrentValueWritesNothing) {
  setEphemerisSetting("minTargetAltitude", 20);
  // The comparison uses the rounded value; comparing the raw 0.6 would store a key and raise the
  // revision for no change.
  setEphemerisSetting("angleDigits", 0.6);  // rounds to the current 1
  drainMicrotasks();
  EXPECT_FALSE(Preferences::instance().containsKey("ephemeris_settings.minTargetAltitude"));
  EXPECT_FALSE(Preferences::instance().containsKey("ephemeris_settings.angleDigits"));
  EXPECT_EQ(EphemerisSettings::instance().revision(), 0);
  EXPECT_EQ(notifications, 0);
}

TEST_F(EphemerisSettingsTest, SetRangeStoresBothEndsInOneStep) {
  // Two single calls could not always do this. To move a pair from 0..1 to 3..5, setting the low
  // end first would stop it at 1, the old upper end.
  setEphemerisAltitudeRange("goldenLow", "goldenHigh", -2.5, 4);
  EXPECT_EQ(ephemerisSetting("goldenLow"), -2.5);
  EXPECT_EQ(ephemerisSetting("goldenHigh"), 4);
  EXPECT_EQ(Preferences::instance().getDouble("ephemeris_settings.goldenLow"), -2.5);
  EXPECT_EQ(Preferences::instance().getDouble("ephemeris_settings.goldenHigh"), 4);
  // Both ends together are one change, so a listener never sees a half-moved range.
  EXPECT_EQ(EphemerisSettings::instance().revision(), 1);
  drainMicrotasks();
  EXPECT_EQ(notifications, 1);

  // Values outside the range are clamped before the order is checked.
  setEphemerisAltitudeRange("galaxyEyeMinApex", "galaxyEyeMaxApex", -5, 120);
  EXPECT_EQ(ephemerisSetting("galaxyEyeMinApex"), 0);
  EXPECT_EQ(ephemerisSetting("galaxyEyeMaxApex"), 90);
  EXPECT_EQ(EphemerisSettings::instance().revision(), 2);

  // The held values again: nothing happens.
  setEphemerisAltitudeRange("galaxyEyeMinApex", "galaxyEyeMaxApex", 0, 90);
  EXPECT_EQ(EphemerisSettings::instance().revision(), 2);
}

TEST_F(EphemerisSettingsTest, SetRangeClampsEachEndToItsBandAndAcceptsEqualEnds) {
  struct Case {
    std::string_view low, high;
    double lowValue, highValue;
    double storedLow, storedHigh;
  };
  // The rows run on the same instance, one after the other. The first leaves blueLow at -10, so
  // the last shows that NaN falls back to the default -8 and not to the value held.
  const Case cases[] = {
      {"blueLow", "blueHigh", -12, -1, -10, -2},
      {"goldenLow", "goldenHigh", 3, 3, 3, 3},
      {"goldenLow", "goldenHigh", -9, 40, -4, 6},
      {"galaxyEyeMinApex", "galaxyEyeMaxApex", 45.5, 45.5, 45.5, 45.5},
      {"blueLow", "blueHigh", std::nan(""), -3, -8, -3},
  };
  for (const Case& c : cases) {
    setEphemerisAltitudeRange(c.low, c.high, c.lowValue, c.highValue);
    EXPECT_EQ(ephemerisSetting(c.low), c.storedLow) << c.low;
    EXPECT_EQ(ephemerisSetting(c.high), c.storedHigh) << c.high;
    EXPECT_EQ(Preferences::instance().getDouble("ephemeris_settings." + std::string(c.low)), c.storedLow) << c.low;
    EXPECT_EQ(Preferences::instance().getDouble("ephemeris_settings." + std::string(c.high)), c.storedHigh) << c.high;
  }
}

TEST_F(EphemerisSettingsTest, SetRangeRefusesUnknownAndReversedPairsChangingNothing) {
  struct Case {
    std::string_view low, high;
    double lowValue, highValue;
    EphemerisRangeErrorKind kind;
    std::string_view message;
  };
  // A pair must be a known one with its low key first; swapped, mixed or unrelated keys are
  // unknown even if their values are in order.
  const Case cases[] = {
      {"blueHigh", "blueLow", -8, -4, EphemerisRangeErrorKind::unknownRange, "Unknown altitude range"},
      {"blueLow", "goldenHigh", -8, 4, EphemerisRangeErrorKind::unknownRange, "Unknown altitude range"},
      {"angleDigits", "fractionDigits", 0, 1, EphemerisRangeErrorKind::unknownRange, "Unknown altitude range"},
      {"blueLow", "blueHigh", -3, -9, EphemerisRangeErrorKind::reversedRange, "Reversed altitude range"},
      // 0 and -20 clamp to -2 and -10: still reversed.
      {"blueLow", "blueHigh", 0, -20, EphemerisRangeErrorKind::reversedRange, "Reversed altitude range"},
  };
  for (const Case& c : cases) {
    // A try block instead of EXPECT_THROW, because the kind and the message are both checked. An
    // exception of another type leaves the loop and fails the test.
    try {
      setEphemerisAltitudeRange(c.low, c.high, c.lowValue, c.highValue);
      ADD_FAILURE() << c.low << "/" << c.high << " was accepted";
    } catch (const EphemerisRangeError& error) {
      EXPECT_EQ(error.kind(), c.kind);
      EXPECT_EQ(std::string_view(error.what()), c.message);
    }
  }
  // The refusal comes before the first write, so neither end, the store nor the revision has
  // moved.
  EXPECT_EQ(ephemerisSetting("blueLow"), -8);
  EXPECT_EQ(ephemerisSetting("blueHigh"), -4);
  EXPECT_FALSE(Preferences::instance().containsKey("ephemeris_settings.blueLow"));
  EXPECT_EQ(EphemerisSettings::instance().revision(), 0);
  drainMicrotasks();
  EXPECT_EQ(notifications, 0);
}

TEST_F(EphemerisSettingsTest, ValuesSurviveARestart) {
  setEphemerisSetting("moonlightPolicy", 3);
  setEphemerisSetting("maxMoonIllumination", 0.4);
  setEphemerisSetting("minMoonSeparation", 45);
  setEphemerisSetting("geometricAltitude", 1);
  // Brings pending writes to the file before the store is reopened.
  Preferences::instance().flush();
  Preferences::reopenForTesting();
  EphemerisSettings::instance().resetForTesting();
  loadEphemerisSettings();
  // Collects three settings in one value, with the stored number 3 turned into the policy
  // lowMoonlight.
  const MoonlightFilter filter = moonlightFilter();
  EXPECT_EQ(filter.policy, MoonlightPolicy::lowMoonlight);
  EXPECT_EQ(filter.maxIllumination, 0.4);
  EXPECT_EQ(filter.minSeparation, 45);
  EXPECT_TRUE(geometricAltitudesOn());
}

TEST_F(EphemerisSettingsTest, GeometricAltitudesTakeTheRefractionOutOnlyWhenAsked) {
  EXPECT_EQ(geometricAltitudeIfEnabled(0.5), 0.5);
  EXPECT_EQ(geometricAltitudeIfSet(EphemerisSettings::instance(), 0.5), 0.5);
  setEphemerisSetting("geometricAltitude", 1);
  // The offset is negative at this altitude: refraction lifts a body, so its geometric altitude is
  // below the apparent one.
  const double geometric = 0.5 + astro::inverseRefractionOffset(0.5);
  EXPECT_LT(geometric, 0.5);
  EXPECT_EQ(geometricAltitudeIfEnabled(0.5), geometric);
  EXPECT_EQ(geometricAltitudeIfSet(EphemerisSettings::instance(), 0.5), geometric);
  setEphemerisSetting("geometricAltitude", 0);
  EXPECT_EQ(geometricAltitudeIfEnabled(0.5), 0.5);
}

TEST_F(EphemerisSettingsTest, MoonAllowsTargetByPolicy) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Full illumination and zero separation are the worst case, yet no policy refuses while the Moon
  // is not above the horizon. Altitude 0 counts as not above.
  for (double policy : {0, 1, 2, 3}) {
    setEphemerisSetting("moonlightPolicy", policy);
    EXPECT_TRUE(moonAllowsTarget(false, -1, 1, 0)) << "a Moon below the horizon allows, policy " << policy;
    EXPECT_TRUE(moonAllowsTarget(false, 0, 1, 0)) << "on the horizon too, policy " << policy;
  }
  struct Case {
    double policy;
    bool modelled;
    double illumination;
    double separation;
    bool allowed;
  };
  // With the Moon up, policy 0 returns the modelled answer, 1 allows and 2 refuses. Policy 3
  // ignores the model and wants illumination up to 0.25 and separation from 30, both limits
  // included. A NaN in either value refuses.
  const Case cases[] = {
      {0, true, 1, 0, true},     {0, false, 0, 180, false},  {1, false, 1, 0, true},
      {2, true, 0, 180, false},  {3, false, 0.25, 30, true}, {3, true, 0.26, 90, false},
      {3, true, 0.1, 29.9, false}, {3, true, nan, 90, false}, {3, true, 0.1, nan, false},
  };
  for (const auto& c : cases) {
    setEphemerisSetting("moonlightPolicy", c.policy);
    EXPECT_EQ(moonAllowsTarget(c.modelled, 10, c.illumination, c.separation), c.allowed)
        << "policy " << c.policy << " illumination " << c.illumination << " separation " << c.separation;
  }
}

}  // namespace
}  // namespace orvane::common
