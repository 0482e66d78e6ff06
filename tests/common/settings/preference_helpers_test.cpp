#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/settings/preference_readers.h"
#include "common/settings/prefixed_prefs.h"
#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

using nlohmann::json;
using platform::Preferences;

TEST(PreferenceReaders, IntegersFromAnyNumber) {
  auto& prefs = Preferences::instance();
  prefs.setInt("whole", 7);
  prefs.setDouble("half", 2.5);
  prefs.setDouble("negative_half", -2.5);
  prefs.setDouble("huge", 1e300);
  prefs.setDouble("infinite", std::numeric_limits<double>::infinity());
  prefs.setString("text", "3");
  prefs.setBool("flag", true);
  EXPECT_EQ(readPrefInt(prefs, "whole"), 7);
  EXPECT_EQ(readPrefInt(prefs, "half"), 3);
  EXPECT_EQ(readPrefInt(prefs, "negative_half"), -3);
  EXPECT_EQ(readPrefInt(prefs, "huge"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(readPrefInt(prefs, "infinite"), std::nullopt);
  EXPECT_EQ(readPrefInt(prefs, "text"), std::nullopt);
  EXPECT_EQ(readPrefInt(prefs, "flag"), std::nullopt);
  EXPECT_EQ(readPrefInt(prefs, "absent"), std::nullopt);
  EXPECT_EQ(readPreferenceDouble(prefs, "whole"), 7.0);
  EXPECT_EQ(readPreferenceDouble(prefs, "half"), 2.5);
  EXPECT_EQ(readPreferenceDouble(prefs, "text"), std::nullopt);
}

TEST(PreferenceReaders, JsonListIsStoredAsText) {
  auto& prefs = Preferences::instance();
  saveJsonListPreference(prefs, "reminders", {json("T:{}"), json(3), json::object({{"a", 1}})});
  EXPECT_EQ(prefs.getString("reminders"), R"(["T:{}",3,{"a":1}])");
}

TEST(PrefixedPrefs, ReadsNothingAndWritesNothingBeforeLoad) {
  Preferences::instance().setInt("exp.iso", 400);
  PrefixedPrefs prefs("exp.");
  EXPECT_EQ(prefs.getInt("iso"), std::nullopt);
  EXPECT_FALSE(prefs.setInt("iso", 800));
  EXPECT_FALSE(prefs.remove("iso"));
  EXPECT_EQ(Preferences::instance().getInt("exp.iso"), 400);

  prefs.load();
  prefs.load();
  EXPECT_EQ(prefs.getInt("iso"), 400);
  EXPECT_TRUE(prefs.setDouble("shutter", 0.5));
  EXPECT_EQ(Preferences::instance().getDouble("exp.shutter"), 0.5);
  EXPECT_EQ(prefs.getInt("shutter"), 1) << "a double reads as the rounded integer";
  EXPECT_EQ(prefs.getDouble("iso"), 400.0);
  Preferences::instance().setString("exp.mode", "manual");
  EXPECT_EQ(prefs.getString("mode"), "manual");
  EXPECT_EQ(prefs.getString("iso"), std::nullopt);
  EXPECT_TRUE(prefs.remove("iso"));
  EXPECT_FALSE(Preferences::instance().containsKey("exp.iso"));
}

}  // namespace
}  // namespace orvane::common
