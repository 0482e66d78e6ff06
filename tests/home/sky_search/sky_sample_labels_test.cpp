#include "home/sky_search/sky_sample_labels.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::home {
namespace {

TEST(SkySampleLabels, NamesTheBodiesInTheContextsLanguage) {
  struct Case {
    const char* locale;
    const char* sun;
    const char* moon;
    const char* core;
    const char* jupiter;
  };
  const Case cases[] = {
      {"de_DE", "Sonne", "Mond", "MZ", "Jupiter"},
      {"zh_TW", "太陽", "月亮", "銀心", "木星"},
      {"he_IL", "שמש", "ירח", "MWC", "צדק"},
      {"id_ID", "Matahari", "Bulan", "PBS", "Jupiter"},
      {"it_IT", "Sole", "Luna", "CVL", "Giove"},
      {"xx_YY", "Sun", "Moon", "MWC", "Jupiter"},
  };
  for (const Case& c : cases) {
    const SkySampleLabels labels = skySampleLabels({c.locale});
    EXPECT_EQ(labels.sun, c.sun) << c.locale;
    EXPECT_EQ(labels.moon, c.moon) << c.locale;
    EXPECT_EQ(labels.milkyWayCore, c.core) << c.locale;
    ASSERT_TRUE(labels.planet) << c.locale;
    EXPECT_EQ(labels.planet("Jupiter"), c.jupiter) << c.locale;
    EXPECT_EQ(labels.planet("Ceres"), "Ceres") << "a body missing from every table is unchanged";
    EXPECT_FALSE(labels.skyName) << "no sky-name table given";
  }
}

TEST(SkySampleLabels, StarsTakeTheirNamesFromTheGivenTable) {
  const SkySampler sampler(skySampleLabels({"fr_FR"},
                                           [](std::string_view key) -> std::optional<std::string> {
                                             if (key == "star_sirius") return "Sirius (fr)";
                                             return std::nullopt;
                                           }),
                           {{101.287, -16.716, "Sirius"}});
  const auto sky = sampler.sampleSearchTarget(SkySearchTarget::sky, base::ZonedDateTime::utc(2025, 1, 10, 22), 48.85,
                                              2.35);
  EXPECT_EQ(sky.front().label, "CVL");
  EXPECT_EQ(sky.back().label, "Sirius (fr)");
}

}  // namespace
}  // namespace orvane::home
