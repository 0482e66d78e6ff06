/*
 * Saves the alignment finder's state into a plan or a working session, changes the state, and
 * checks what opening brings back. The finder's values live in state shared by the process, while
 * the tab on show belongs to the ephemeris page's model, so both are checked. Saving depends on
 * the tab: the finder's values go into a plan while its tab is shown. Each test therefore picks a
 * tab by a real click before it saves or opens.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/shell/session_restore.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/alignment/alignment_state.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/working_session.h"

namespace orvane::root {
namespace {

// The alignment finder of the started app saved into a plan by the plan
// writer and brought back by opening the plan, through the hooks start-up fills.
class PlanAlignmentPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // The consent is stored before the app starts, so that it comes up past the privacy gate and
    // builds the home page straight away.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    // The helpers below use the page without a null check, so no test may begin until it exists.
    ASSERT_TRUE(orvane::testing::runLoopUntil([this] {
      settle();
      return dynamic_cast<home::HomeSideSplit*>(currentPage()) != nullptr && page() != nullptr;
    }, std::chrono::seconds(30)));
    // The time slider's state is one object for the whole process; TearDown sets the step to 4
    // again.
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
  }
  void TearDown() override {
    // The finder's values and the stored tab would otherwise carry over into the next test's
    // start.
    planning::resetAlignmentStateForTesting();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }
  planning::EphemerisPage* page() const {
    // Null while there is no view or the page has not been built yet, which SetUp relies on while
    // it polls.
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
  void showTab(int tab) {
    QTest::mouseClick(page()->tabBar()->button(tab), Qt::LeftButton);
    settle();
    // Compares the page's model with the tab clicked. A failure here leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(page()->model().currentTab().value(), tab);
  }
  nlohmann::json savedPlan() {
    // The plan is written out as text and parsed again, so the tests see what a saved file would
    // give back and not the in-memory object.
    return nlohmann::json::parse(user_data::buildPlanJson(user_data::newPlanRecord("Moonset over the ridge"),
                                                          "Moonset over the ridge", std::nullopt)
                                     .dump());
  }
  void open(const nlohmann::json& plan) {
    // Each opening takes a new generation number and is run to its end; the settling afterwards
    // lets the page follow the new state.
    orvane::testing::runTask(
        user_data::applyPlanJson(plan, user_data::nextPlanGeneration(), user_data::usualPlanningTimeSetter()));
    settle();
  }
};

TEST_F(PlanAlignmentPathTest, APlanSavedWithTheFinderShownReopensItsBodyAndMode) {
  constexpr int kAlignmentTab = 2;
  showTab(kAlignmentTab);
  planning::setAlignmentMode(planning::AlignMode::byCamera);
  planning::setAlignmentEvent(planning::AlignEvent::moonset);
  planning::setAlignmentDatesBody(planning::AlignDatesBody::moon);
  planning::setAlignmentAzWindow(2.0);
  const nlohmann::json plan = savedPlan();
  const nlohmann::json& ephemeris = plan.at("ephemeris");
  EXPECT_EQ(ephemeris.value("ephemerisName", ""), "Alignment");
  // The fallback of -1 turns a missing code into a failed check, where at() would throw.
  EXPECT_EQ(ephemeris.value("alignmentTarget", -1), 1) << "the Moon";
  // Fatal, because reading a missing key with [] on a constant JSON object is undefined.
  ASSERT_TRUE(ephemeris.contains("vivizAlignment"));
  EXPECT_EQ(ephemeris["vivizAlignment"].value("mode", ""), "byCamera");
  EXPECT_EQ(ephemeris["vivizAlignment"].value("event", ""), "moonset");

  // Elsewhere in the app the finder changes and another tab is shown.
  planning::setAlignmentMode(planning::AlignMode::byDate);
  planning::setAlignmentEvent(planning::AlignEvent::sunrise);
  planning::setAlignmentAzWindow(0.5);
  showTab(0);
  const nlohmann::json other = savedPlan();
  EXPECT_EQ(other.at("ephemeris").value("ephemerisName", ""), "RiseAndSet")
      << "a plan saved away from the finder carries none of it";
  EXPECT_FALSE(other.at("ephemeris").contains("vivizAlignment"));

  open(plan);
  const planning::AlignmentState& state = planning::alignmentState();
  EXPECT_EQ(state.mode, planning::AlignMode::byCamera);
  EXPECT_EQ(state.event, planning::AlignEvent::moonset);
  EXPECT_EQ(state.datesTarget, planning::AlignDatesBody::moon);
  EXPECT_EQ(state.azWindowDeg, 2.0);
  EXPECT_EQ(page()->model().currentTab().value(), kAlignmentTab) << "the finder is shown again";
  snapshot("plan_alignment_reopened");
}

TEST_F(PlanAlignmentPathTest, OldPlansOpenWithOrWithoutTheFinder) {
  showTab(0);
  // Neither value may be lost by opening the plan. The reset state has the mode byDate, so
  // byCamera would also show up a reset to the defaults.
  planning::setAlignmentMode(planning::AlignMode::byCamera);
  planning::setAlignmentEvent(planning::AlignEvent::skySet);
  // A plan from before the finder: nothing of it changes, no tab is forced.
  open({{"title", "Old"}, {"ephemeris", {{"ephemerisName", "RiseAndSet"}, {"autoUpdateTime", true}}}});
  EXPECT_EQ(planning::alignmentState().mode, planning::AlignMode::byCamera);
  EXPECT_EQ(planning::alignmentState().event, planning::AlignEvent::skySet);
  EXPECT_EQ(page()->model().currentTab().value(), 0);

  // A plan of the old finder names only the body by its code: the Moon, rising
  // with the scene east of the camera and setting with it west.
  struct Case {
    double sceneLongitude;
    planning::AlignEvent event;
  };
  // Both points lie at latitude 46.5 and the camera at longitude 11.0. A scene at 11.1 is to the
  // east and gives moonrise; one at 10.9 is to the west and gives moonset.
  for (const Case& c : {Case{11.1, planning::AlignEvent::moonrise}, Case{10.9, planning::AlignEvent::moonset}}) {
    open({{"title", "Old finder"},
          {"tools", {{"lat1W", 46.5}, {"lng1W", 11.0}, {"lat2W", 46.5}, {"lng2W", c.sceneLongitude}}},
          {"ephemeris", {{"ephemerisMode", 19}, {"alignmentTarget", 1}, {"autoUpdateTime", true}}}});
    const planning::AlignmentState& state = planning::alignmentState();
    EXPECT_EQ(state.event, c.event);
    // The mode was byCamera before the first case, so byDate here shows that an old finder's plan
    // sets the mode, unlike the plan without a finder above.
    EXPECT_EQ(state.mode, planning::AlignMode::byDate);
    EXPECT_EQ(state.datesTarget, planning::AlignDatesBody::moon);
    EXPECT_EQ(state.position, 0);
    EXPECT_EQ(state.maxElevation, 6);
    EXPECT_EQ(state.azWindowDeg, 0.5);
    EXPECT_EQ(state.elWindowDeg, 1);
    EXPECT_EQ(page()->model().currentTab().value(), 2);
    // Leaves the finder's tab, so that the next case has to bring it back by itself.
    showTab(0);
  }
}


// The working session saved as the app goes away, and restored as it starts
// again with the finder at its defaults.
TEST_F(PlanAlignmentPathTest, TheSessionRestoredAtStartKeepsTheFindersBodyAndMode) {
  showTab(2);
  planning::setAlignmentMode(planning::AlignMode::byCamera);
  planning::setAlignmentEvent(planning::AlignEvent::sunset);
  planning::setAlignmentMaxElevation(12);
  // The save is run to its end while the finder is still shown, before the tab and the values
  // change.
  orvane::testing::runTask(user_data::saveWorkingSession());
  showTab(0);
  planning::resetAlignmentStateForTesting();
  // Makes sure the reset took hold; without it the checks below could pass on values that were
  // never restored.
  ASSERT_EQ(planning::alignmentState().mode, planning::AlignMode::byDate);
  EXPECT_TRUE(orvane::testing::runTask(home::applyLastSessionPlan(user_data::usualPlanningTimeSetter(), {})));
  settle();
  const planning::AlignmentState& state = planning::alignmentState();
  EXPECT_EQ(state.mode, planning::AlignMode::byCamera);
  EXPECT_EQ(state.event, planning::AlignEvent::sunset);
  EXPECT_EQ(state.maxElevation, 12);
  EXPECT_EQ(page()->model().currentTab().value(), 2);
}

}  // namespace
}  // namespace orvane::root
