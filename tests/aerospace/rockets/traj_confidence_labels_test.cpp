#include <gtest/gtest.h>

#include <string>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::aerospace {
namespace {

// The confidence labels, member by member, with their English texts.
TEST(TrajConfidenceLabels, EveryMemberHasItsMessage) {
  const struct {
    TrajConfidence confidence;
    const char* key;
    const char* english;
  } table[] = {
      {TrajConfidence::imported, "rocket_traj_conf_imported", "imported — precise"},
      {TrajConfidence::mission, "rocket_traj_conf_mission", "estimated from mission type"},
      {TrajConfidence::manual, "rocket_traj_conf_manual", "heading set by hand"},
      {TrajConfidence::server, "rocket_traj_conf_server", "trajectory set by Orvane"},
      {TrajConfidence::provisional, "rocket_traj_conf_provisional", "Provisional Estimate"},
      {TrajConfidence::numerical, "rocket_traj_conf_numerical", "Numerical Estimate"},
      {TrajConfidence::category, "rocket_traj_conf_category", "rough — orbit type only"},
  };
  const auto english = l10n::viviz::makeLocaleMessages("en");
  const auto german = l10n::viviz::makeLocaleMessages("de");
  for (const auto& row : table) {
    EXPECT_STREQ(trajConfidenceMessageKey(row.confidence), row.key);
    EXPECT_EQ(english->message(row.key), row.english) << row.key;
    EXPECT_NE(german->message(row.key), row.english) << row.key;
  }
}

}  // namespace
}  // namespace orvane::aerospace
