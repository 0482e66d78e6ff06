// The eclipse schedule page in the started application, opened by its route
// with a shooting window as the calculators hand it over, with the Auto
// Exposure card for staff users, the exposure chart and the export action.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "common/settings/exposure_settings.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class EclipseScheduleRoutePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 900}; }
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    if (swapped) planning::eclipsePlannerHooksPort.exchange(previous);
    orvane::testing::AppStartTest::TearDown();
    common::exposureSettings().resetForTesting();
  }
  bool swapped = false;
  std::optional<planning::EclipsePlannerHooks> previous;
};

TEST_F(EclipseScheduleRoutePathTest, TheRouteOpensTheWindowsScheduleWithTheAutoExposureCard) {
  // A staff user: the start-up's hooks with staff rights.
  planning::EclipsePlannerHooks staff =
      planning::eclipsePlannerHooksPort.filled() ? planning::eclipsePlannerHooksPort.get() : planning::EclipsePlannerHooks{};
  staff.staffToolsEnabled = [] { return true; };
  previous = planning::eclipsePlannerHooksPort.exchange(staff);
  swapped = true;

  nlohmann::json times = nlohmann::json::array();
  const std::int64_t start = 1'817'280'000'000;  // 2027-08-02 06:40 UTC
  for (int i = 0; i < 20; ++i) times.push_back(start + i * 60'000);
  auto opened = root->navigator().pushNamed(planning::kEclipseScheduleRoute,
                                            {{"title", "Partial phase"}, {"times", times}, {"intervalMs", 60'000}});
  for (int i = 0; i < 10; ++i) settle();
  auto* page = dynamic_cast<planning::EclipseSchedulePage*>(currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rowWidgets().size(), 20u);
  ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("autoExposureCard")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("intervalPill")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("bracketPill")), nullptr);
  // The exposure chart of the rows heads the settings; the app bar exports the guide.
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("exposureGuidePlot")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("exportGuide")), nullptr);
  snapshot("app_eclipse_schedule_route");
  const QString dir = ::orvane::common::testing::snapshotDir();
  QDir().mkpath(dir);
  EXPECT_TRUE(view->grab().save(dir + "/app_schedule_page_by_route.png"));
  // The chart below the Auto Shoot panel: the panel hidden by its app-bar toggle.
  auto* toggle = page->findChild<QWidget*>(QStringLiteral("autoShootToggle"));
  ASSERT_NE(toggle, nullptr);
  QTest::mouseClick(toggle, Qt::LeftButton);
  for (int i = 0; i < 5; ++i) settle();
  ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("exposureGuidePlot")), nullptr);
  const QString wire = ::orvane::common::testing::snapshotDir();
  QDir().mkpath(wire);
  EXPECT_TRUE(view->grab().save(wire + "/app_schedule_chart_by_route.png"));
  root->navigator().pop();
  settle();
}

}  // namespace
}  // namespace orvane::root
