// The launch countdown row and the launch texts of the launch views.
#include "aerospace/rockets/ui/launch_countdown_row.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include "aerospace/rockets/ui/launch_labels.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

class LaunchCountdownRowTest : public ::testing::Test {
 protected:
  void SetUp() override { useLocale("en"); }
  void TearDown() override { common::PlanningContext::instance().clearPlanningTime(); }
  void useLocale(const char* locale) {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages(locale),
                                       orvane::l10n::viviz::makeLocaleMessages(locale));
  }
  RocketLaunch launchIn(base::Duration remaining, std::optional<std::string> precision = "Second") {
    RocketLaunch launch;
    launch.id = "l1";
    launch.net = base::DateTime::now().toUtc().add(remaining);
    launch.netPrecision = std::move(precision);
    return launch;
  }
  QWidget host;
};

TEST_F(LaunchCountdownRowTest, CountdownMessages) {
  const auto en = orvane::l10n::cards::makeLocaleMessages("en");
  const base::DateTime now = base::DateTime::utc(2026, 1, 1, 12);
  EXPECT_EQ(formatLaunchCountdown(*en, std::nullopt, true, now), "TBD");
  EXPECT_EQ(formatLaunchCountdown(*en, now.subtract(base::Duration::minutes(89)), true, now), "In flight");
  EXPECT_EQ(formatLaunchCountdown(*en, now.subtract(base::Duration::minutes(90)), true, now), "Launched");
  EXPECT_EQ(formatLaunchCountdown(*en, now.add(base::Duration::minutes(75)), false, now), "T- 01:15");
  const auto zh = orvane::l10n::cards::makeLocaleMessages("zh");
  EXPECT_EQ(formatLaunchCountdown(*zh, std::nullopt, false, now), "待定");
}

TEST_F(LaunchCountdownRowTest, WithoutNetOnlyThePillSaysTbd) {
  RocketLaunch launch;
  int taps = 0;
  LaunchCountdownRow row(launch, [&] { ++taps; }, false, false, &host);
  EXPECT_EQ(row.timeLine(), nullptr);
  EXPECT_EQ(row.countdownText(), "TBD");
  row.pill()->click();
  EXPECT_EQ(taps, 1);
}

TEST_F(LaunchCountdownRowTest, TickerFollowsShowSeconds) {
  LaunchCountdownRow row(launchIn(base::Duration::hours(2)), {}, false, false, &host);
  EXPECT_FALSE(row.hasTicker());
  EXPECT_TRUE(row.countdownText().startsWith("T- 01:59") || row.countdownText().startsWith("T- 02:00"));
  EXPECT_EQ(row.countdownText().size(), QString("T- 01:59").size());
  row.setShowSeconds(true);
  EXPECT_TRUE(row.hasTicker());
  EXPECT_EQ(row.countdownText().size(), QString("T- 01:59:59").size());
  row.setShowSeconds(false);
  EXPECT_FALSE(row.hasTicker());
  LaunchCountdownRow ticking(launchIn(base::Duration::hours(2)), {}, true, true, &host);
  EXPECT_TRUE(ticking.hasTicker());
}

TEST_F(LaunchCountdownRowTest, ImpreciseTimeShowsAWarningAndATapSetsThePlanningTime) {
  LaunchCountdownRow precise(launchIn(base::Duration::days(2), "Minute"), {}, false, false, &host);
  ASSERT_NE(precise.timeLine(), nullptr);
  EXPECT_EQ(precise.imprecisionIcon(), nullptr);
  LaunchCountdownRow vague(launchIn(base::Duration::days(2), "Month"), {}, false, false, &host);
  EXPECT_NE(vague.imprecisionIcon(), nullptr);
  LaunchCountdownRow unknown(launchIn(base::Duration::days(2), std::nullopt), {}, false, false, &host);
  EXPECT_EQ(unknown.imprecisionIcon(), nullptr);

  const RocketLaunch launch = launchIn(base::Duration::days(3));
  LaunchCountdownRow row(launch, {}, false, false, &host);
  row.timeLine()->click();
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().microsecondsSinceEpoch(),
            launch.net->microsecondsSinceEpoch());
}

TEST_F(LaunchCountdownRowTest, LabelsTestTheSiteThenTheLocale) {
  const char* chinese = "Jiuquan Satellite Launch Center, People's Republic of China";
  const char* florida = "Cape Canaveral SFS, FL, USA";
  useLocale("zh");
  EXPECT_EQ(launchPadLabel(&host, "Launch Area 94", chinese), "发射区94");
  EXPECT_EQ(launchOrbitLabel(&host, "Low Zuzur Orbit", chinese), "近地轨道");
  EXPECT_EQ(launchOrbitLabel(&host, "Low Zuzur Orbit", florida), "Low Zuzur Orbit");
  EXPECT_EQ(launchProviderLabel(&host, "LandSpace", chinese), "蓝箭航天");
  EXPECT_EQ(launchVehicleLabel(&host, "Long March 7A", chinese), "长征七号甲");
  EXPECT_EQ(launchStatusLabel(&host, "Go for Launch", chinese), "准许发射");
  EXPECT_EQ(launchStatusLabel(&host, "Go for Launch", ""), "Go for Launch");
  EXPECT_EQ(localizeLaunchTitle(&host, "Long March 5 | Test Flight", chinese), "长征五号 | 试飞");
  // The location line needs no site test.
  EXPECT_EQ(launchLocationLabel(&host, chinese), "酒泉卫星发射中心，中国");
  useLocale("zh_Hant");
  EXPECT_EQ(launchPadLabel(&host, "Space Launch Complex 43", chinese), "43號發射區");
  useLocale("fr");
  EXPECT_EQ(launchPadLabel(&host, "Launch Area 94", chinese), "Launch Area 94");
  EXPECT_EQ(localizeLaunchTitle(&host, "Long March 5 | Test Flight", chinese), "Long March 5 | Test Flight");
  EXPECT_EQ(launchLocationLabel(&host, chinese), chinese);
}

}  // namespace
}  // namespace orvane::aerospace
