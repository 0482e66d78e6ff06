/*
 * Tests the plan strip on the home page, from plain functions up to the running application. The
 * first tests need no page: the counter's motion, the strip's content, the swipe rule and the JSON
 * form of the name sheet's answer. The PlanPillTest cases push a page with the strip, send it
 * clicks, swipes or port events, and let the animations settle before they look at the result.
 * Plan records and background work come from ports filled with doubles, whose lambdas refer to
 * locals of the test. Whatever reads them, above all the strip, has to go before those locals do.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/banners/home_banner_center.h"
#include "home/plans/plan_pill_actions.h"
#include "home/plans/ports.h"
#include "home/plans/ui/home_plan_strip.h"
#include "home/plans/ui/plan_folder_row.h"
#include "home/plans/ui/plan_name_sheet.h"
#include "home/plans/ui/plan_pill.h"
#include "home/plans/ui/routes.h"
#include "home/plans/ui/shot_counter.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"
#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/ports.h"

namespace orvane::home {
namespace {

using orvane::testing::ScopedPortFill;

// The scale rises to 1.25 at 0.125 and is back at 1 by 0.25, staying there to the end. The plus
// one moves from -4 to -14 and fades from 1 to 0 over the whole run, with easeOut for the offset
// and easeIn for the opacity.
TEST(ShotCounterMotion, PulsesInTheFirstQuarterAndFloatsThePlusOne) {
  const struct {
    double v, scale, offset, opacity;
  } cases[] = {
      {0.0, 1.0, -4.0, 1.0},
      {0.125, 1.25, -4 - 10 * platform::ui::curves::easeOut(0.125), 1 - platform::ui::curves::easeIn(0.125)},
      {0.25, 1.0, -4 - 10 * platform::ui::curves::easeOut(0.25), 1 - platform::ui::curves::easeIn(0.25)},
      {1.0, 1.0, -14.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ShotCounter::countScale(c.v), c.scale, 1e-9) << c.v;
    EXPECT_NEAR(ShotCounter::plusOneOffset(c.v), c.offset, 1e-9) << c.v;
    EXPECT_NEAR(ShotCounter::plusOneOpacity(c.v), c.opacity, 1e-9) << c.v;
  }
  // The table holds just the peak and the ends, so this point checks that the scale is already
  // growing on the way up.
  EXPECT_GT(ShotCounter::countScale(0.05), 1.0);
}

TEST(ShotCounterMotion, OnlyOneMoreShotAnimates) {
  // Stands in for real time, so that the test decides how far an animation has got.
  platform::ui::ManualAnimationClock clock;
  ShotCounter counter(2, {});
  // The steps go 2 to 4, 4 to 3, then 3 to 4. The last one alone is a rise by exactly one,
  // measured from the previous count and not from the first.
  counter.setCount(4);
  EXPECT_FALSE(counter.isAnimating()) << "two at once";
  counter.setCount(3);
  EXPECT_FALSE(counter.isAnimating()) << "one fewer";
  counter.setCount(4);
  EXPECT_TRUE(counter.isAnimating());
  clock.advance(std::chrono::milliseconds(425));
  // 425 ms is half of 850 ms.
  EXPECT_NEAR(counter.progress(), 0.5, 0.01) << "linear over 850 ms";
  clock.settle();
  EXPECT_FALSE(counter.isAnimating());
  EXPECT_EQ(counter.count(), 4);
}

TEST(HomePlanStripContent, TitleCountAndTheActivitiesOfTheOwners) {
  const QString draft = QStringLiteral("Draft plan");
  // The first text is the activity's id and the second its owner, which is what the filter
  // compares.
  const std::vector<BackgroundActivityRef> running{{"a", "sync"}, {"b", "download"}, {"c", "sync"}};
  // No set and an empty set mean different things: without a set the three activities remain,
  // while an empty set lets none through.
  const struct {
    std::optional<user_data::ActivePlan> plan;
    std::optional<std::set<std::string>> owners;
    QString title;
    std::int64_t count;
    std::vector<std::string> activityIds;
  } cases[] = {
      {std::nullopt, std::nullopt, draft, 0, {"a", "b", "c"}},
      {user_data::ActivePlan{"p1", "  Milky Way trip \n", 7}, std::set<std::string>{"download"}, "Milky Way trip", 7, {"b"}},
      {user_data::ActivePlan{"p1", "   ", 3}, std::set<std::string>{}, draft, 3, {}},
      {user_data::ActivePlan{"p1", "", 0}, std::set<std::string>{"other"}, draft, 0, {}},
  };
  // A title is trimmed at both ends, and one that is blank after that gives way to the draft
  // title. The count still comes from the plan, as the row with three spaces and 3 shots shows.
  for (const auto& c : cases) {
    const HomePlanStripContent content = buildHomePlanStripContent(c.plan, draft, running, c.owners);
    EXPECT_EQ(content.title, c.title);
    EXPECT_EQ(content.shotCount, c.count);
    std::vector<std::string> ids;
    for (const auto& activity : content.activities) ids.push_back(activity.id);
    EXPECT_EQ(ids, c.activityIds) << c.title.toStdString();
  }
}

// The limit is strict: 120 px/s does nothing and 121 acts. The sign picks the action, positive for
// raising attention and negative for dismissing the top banner.
TEST(HomePlanStripSwipe, OnlyAFastSwipeWithABannerActs) {
  const struct {
    double velocity;
    bool banner;
    BannerSwipe swipe;
  } cases[] = {
      {121, true, BannerSwipe::raiseAttention}, {120, true, BannerSwipe::none},
      {-120, true, BannerSwipe::none},          {-121, true, BannerSwipe::dismissTop},
      {900, false, BannerSwipe::none},          {-900, false, BannerSwipe::none},
  };
  for (const auto& c : cases) EXPECT_EQ(bannerSwipeFor(c.velocity, c.banner), c.swipe) << c.velocity << c.banner;
}

TEST(PlanNameResultJson, RoundTripsAndRejectsOtherValues) {
  // The name keeps its outer spaces through the round trip, because trimming is left to the code
  // that uses the answer.
  for (const PlanNameResult& result : {PlanNameResult{PlanNameAction::rename, " Trip "},
                                       PlanNameResult{PlanNameAction::newDraft, ""}}) {
    EXPECT_EQ(planNameResultFromJson(planNameResultToJson(result)), result);
  }
  // A null, a value that is no object, an unknown action and an object without an action are the
  // four ways to get no answer instead of an exception.
  for (const nlohmann::json& other : {nlohmann::json(nullptr), nlohmann::json(true), nlohmann::json{{"action", "x"}},
                                      nlohmann::json{{"name", "x"}}}) {
    EXPECT_EQ(planNameResultFromJson(other), std::nullopt) << other.dump();
  }
}

// The plan records as a test double: an active plan and a log of the calls.
struct PlanRecordsDouble {
  // Read anew on each port call, so a test can change it midway. The change reaches the strip once
  // something makes it read again.
  std::optional<user_data::ActivePlan> plan;
  std::vector<std::string> calls;

  // The lambdas keep `this`, so the double must be declared before the fill that uses it and must
  // not move. Port members not named here are left as they were.
  void fill(user_data::PlanRecordsPort& port) {
    port.activePlan = [this] { return plan; };
    port.readActivePlan = [this]() -> QCoro::Task<std::optional<user_data::ActivePlan>> { co_return plan; };
    // The double's coroutines do not suspend, so a call is in the log by the time it returns, and
    // the log keeps the order of the calls.
    port.saveCurrentViewToPlan = [this]() -> QCoro::Task<> {
      calls.push_back("save view");
      co_return;
    };
    port.clearActivePlan = [this]() -> QCoro::Task<> {
      calls.push_back("clear");
      co_return;
    };
    port.createActivePlan = [this](std::string title) -> QCoro::Task<> {
      calls.push_back("create " + title);
      co_return;
    };
    port.renameStoredPlan = [this](std::string sid, std::string title) -> QCoro::Task<> {
      calls.push_back("rename " + sid + " " + title);
      co_return;
    };
    port.refreshActivePlanTitle = [this] { calls.push_back("refresh"); };
  }
};

// The navigator root, the view and the clock come from AppStartTest, as do settle() and
// snapshot().
class PlanPillTest : public orvane::testing::AppStartTest {
 protected:
  // Gives null when the page or the strip is missing, so callers assert on the result before using
  // it.
  HomePlanStrip* openStrip() {
    opened = root->navigator().pushNamed(kHomePlanStripRoute);
    settle();
    return currentPage() ? currentPage()->findChild<HomePlanStrip*>() : nullptr;
  }
  // Null while no name sheet is open, which lets the tests use it to ask whether one is showing.
  PlanNameSheet* sheet() const { return view->findChild<PlanNameSheet*>(); }
  void click(QWidget* target) {
    // In a helper this assertion leaves just the helper. A missing target marks the test as
    // failed, but the caller carries on with its next line.
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
  }
  // The text of the snack bar or toast showing now.
  QString snackText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      // The search runs over plain widgets, so the cast picks out the cards. A card that is still
      // present but hidden is skipped, and with none visible the text is empty.
      auto* card = dynamic_cast<common::ToastCard*>(child);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }

  // Holds the pending answer of the pushed route for as long as the test runs. No test here waits
  // for it.
  QCoro::Task<nlohmann::json> opened;
};

TEST_F(PlanPillTest, WithoutPlanRecordsThePillIsADraftAndItsActionsSaySo) {
  HomePlanStrip* strip = openStrip();
  ASSERT_NE(strip, nullptr);
  PlanPill* pill = strip->pill();
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->objectName(), QStringLiteral("plan-pill"));
  EXPECT_EQ(pill->titleLabel()->text(), QStringLiteral("Draft plan"));
  EXPECT_EQ(pill->counter()->count(), 0);
  EXPECT_EQ(pill->titleButton()->toolTip(), QStringLiteral("Rename folder"));
  EXPECT_EQ(pill->saveButton()->toolTip(), QStringLiteral("Save Plan"));
  EXPECT_EQ(pill->counter()->toolTip(), QStringLiteral("Plans"));
  snapshot("home_plan_strip");

  {
    // Without the home shell's save flow the save button says so.
    ScopedPortFill<user_data::HomePlanShellPort> noSaveFlow{user_data::homePlanShellPort, [](user_data::HomePlanShellPort& p) { p.saveShotFlow = {}; }};
    // The save flow is empty just inside this block. When the block ends the port gets its earlier
    // content back, and the same click further down opens the dialog.
    click(pill->saveButton());
    EXPECT_TRUE(snackText().contains(QStringLiteral("Saving shots is not available"))) << snackText().toStdString();
    snapshot("home_plan_strip_save_unavailable");
  }
  // The application's own flow asks where to save the shot.
  click(pill->saveButton());
  ASSERT_NE(root->navigator().currentRoute(), nullptr);
  EXPECT_EQ(root->navigator().currentRoute()->name(), "SaveShotDialog");
  // The save dialog is taken off again, so that the next click reaches the pill beneath it.
  root->navigator().pop();
  settle();

  // The title opens the name sheet for a draft.
  click(pill->titleButton());
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->heading()->text(), QStringLiteral("Name folder"));
  // The hint exists because there is no active plan; when a plan is being renamed the sheet has
  // none.
  ASSERT_NE(sheet()->unsavedHint(), nullptr);
  EXPECT_EQ(sheet()->unsavedHint()->text(), QStringLiteral("Current map and time are not saved as a named plan yet"));
  snapshot("plan_name_sheet_draft");
}

TEST_F(PlanPillTest, TheDraftTitleAndTooltipsFollowTheInterfaceLanguage) {
  HomePlanStrip* strip = openStrip();
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->pill(), nullptr);
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("de"));
  settle();
  // Asked for again after the change of language, since the strip may have replaced the pill it
  // had before.
  PlanPill* pill = strip->pill();
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->titleLabel()->text(), common::viewMessage(pill, "plan_draft_title"));
  // The comparison above would also hold if the language had not changed at all, because both of
  // its sides would then be English. This one rules that out.
  EXPECT_NE(pill->titleLabel()->text(), QStringLiteral("Draft plan"));
  EXPECT_EQ(pill->saveButton()->toolTip(), common::viewMessage(pill, "pe_save_plan"));
  EXPECT_NE(pill->saveButton()->toolTip(), QStringLiteral("Save Plan"));
}

TEST_F(PlanPillTest, TheNameSheetFollowsItsFieldAndClosesWithItsAction) {
  HomePlanStrip* strip = openStrip();
  ASSERT_NE(strip, nullptr);
  // The flag tells the sheet that no plan is active. The call returns a task that finishes when
  // the sheet is answered, so a test can work with the open sheet in between.
  const auto showSheet = [&](std::string title, bool noPlan) {
    return showPlanNameSheet(strip, std::move(title), noPlan);
  };

  // With an active plan: the rename heading, no hint, the title in the field.
  auto renamed = showSheet("Lofoten", false);
  settle();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->heading()->text(), QStringLiteral("Rename folder"));
  EXPECT_EQ(sheet()->submitButton()->text(), QStringLiteral("Rename folder"));
  EXPECT_EQ(sheet()->unsavedHint(), nullptr);
  EXPECT_EQ(sheet()->nameField()->text(), QStringLiteral("Lofoten"));
  EXPECT_TRUE(sheet()->submitButton()->isEnabled());
  snapshot("plan_name_sheet_rename");
  sheet()->nameField()->setText(QStringLiteral("   "));
  EXPECT_FALSE(sheet()->submitButton()->isEnabled()) << "only spaces";
  // The clear button follows the raw text and the submit button the trimmed one, so a field of
  // spaces shows the first and disables the second.
  EXPECT_TRUE(sheet()->clearButton()->isVisibleTo(sheet()));
  QTest::keyClick(sheet()->nameField(), Qt::Key_Return);
  settle();
  EXPECT_EQ(orvane::testing::runTask(std::move(renamed)), (PlanNameResult{PlanNameAction::rename, "   "}))
      << "the keyboard still submits; the caller trims";

  // The new-folder row answers newDraft whatever the field holds.
  auto fresh = showSheet("", true);
  settle();
  // The typed text must not come back: a new draft is answered with an empty name.
  sheet()->nameField()->setText(QStringLiteral("Typed"));
  click(sheet()->newFolderRow());
  EXPECT_EQ(orvane::testing::runTask(std::move(fresh)), (PlanNameResult{PlanNameAction::newDraft, ""}));

  // The close button answers nothing; the clear button empties the field.
  auto closed = showSheet("Kept", true);
  settle();
  click(sheet()->clearButton());
  EXPECT_TRUE(sheet()->nameField()->text().isEmpty());
  EXPECT_FALSE(sheet()->clearButton()->isVisibleTo(sheet()));
  EXPECT_FALSE(sheet()->submitButton()->isEnabled());
  click(sheet()->closeButton());
  // Closing gives no value at all, which callers can tell apart from an answer with an empty name.
  EXPECT_EQ(orvane::testing::runTask(std::move(closed)), std::nullopt);
}

TEST_F(PlanPillTest, RenamingAppliesTheSheetsAnswerToThePlanRecords) {
  PlanRecordsDouble records;
  // Filled before the strip opens, so that the strip reads this double from the start.
  ScopedPortFill<user_data::PlanRecordsPort> fill(user_data::planRecordsPort, [&](user_data::PlanRecordsPort& port) { records.fill(port); });
  HomePlanStrip* strip = openStrip();
  ASSERT_NE(strip, nullptr);
  // Opening the strip has already logged a refresh of the title.
  records.calls.clear();

  // Plays one full rename: set the plan, start the action, wait for the sheet, let `act` answer
  // it, then run the task to its end. The result is the log of the calls made on the plan records
  // by that round alone.
  const auto answer = [&](std::optional<user_data::ActivePlan> plan, const std::function<void()>& act) {
    records.plan = std::move(plan);
    records.calls.clear();
    auto task = renamePlanFromPill(strip);
    settle();
    // An ASSERT cannot be used in a lambda that returns a value, hence the EXPECT followed by a
    // check for null.
    EXPECT_NE(sheet(), nullptr);
    if (sheet() != nullptr) act();
    orvane::testing::runTask(std::move(task));
    return records.calls;
  };
  const user_data::ActivePlan active{"plan-1", "Old", 2};
  // With an active plan the answer renames it by its id, and "  New name " is trimmed on the way.
  EXPECT_EQ(answer(active,
                   [&] {
                     sheet()->nameField()->setText(QStringLiteral("  New name "));
                     sheet()->submitRename();
                   }),
            std::vector<std::string>{"rename plan-1 New name"});
  // Without an active plan the same answer creates one instead.
  EXPECT_EQ(answer(std::nullopt,
                   [&] {
                     sheet()->nameField()->setText(QStringLiteral("Dawn"));
                     sheet()->submitRename();
                   }),
            std::vector<std::string>{"create Dawn"});
  EXPECT_EQ(answer(active,
                   [&] {
                     sheet()->nameField()->setText(QStringLiteral("  "));
                     sheet()->submitRename();
                   }),
            std::vector<std::string>{})
      << "a blank name changes nothing";
  // The order counts: the view is saved to the plan while that plan is still the active one, and
  // only then is it cleared.
  EXPECT_EQ(answer(active, [&] { click(sheet()->newFolderRow()); }), (std::vector<std::string>{"save view", "clear"}));
  EXPECT_EQ(answer(active, [&] { click(sheet()->closeButton()); }), std::vector<std::string>{});
  delete strip;  // it reads this test's plan records
}

TEST_F(PlanPillTest, ThePillMirrorsTheActivePlanAndGivesWayToItsOwnersWork) {
  PlanRecordsDouble records;
  records.plan = user_data::ActivePlan{"plan-1", "Sunrise at the lake", 3};
  // These hold the strip's own listeners, caught by the port lambdas below. Calling one plays the
  // part of a change in the plans or in the background work.
  std::function<void()> planChanged;
  std::function<void()> workChanged;
  std::vector<BackgroundActivityRef> running;
  ScopedPortFill<user_data::PlanRecordsPort> fillRecords(user_data::planRecordsPort, [&](user_data::PlanRecordsPort& port) {
    records.fill(port);
    port.listenActivePlan = [&](std::function<void()> listener) {
      planChanged = std::move(listener);
      // When the strip lets go of its handle, the caught listener is emptied, so the test holds no
      // callback into a strip that is gone.
      return platform::ListenerHandle([&] { planChanged = nullptr; });
    };
  });
  ScopedPortFill<BackgroundWorkPort> fillWork(backgroundWorkPort, [&](BackgroundWorkPort& port) {
    port.visibleBackgroundActivities = [&] { return running; };
    port.listenBackgroundWork = [&](std::function<void()> listener) {
      workChanged = std::move(listener);
      return platform::ListenerHandle([&] { workChanged = nullptr; });
    };
    port.buildBackgroundWorkStrip = [](const BackgroundActivityRef& first, int others,
                                       const std::optional<std::set<std::string>>&) -> QWidget* {
      // The label spells out the arguments it was given, so the test can read which activity came
      // first and how many others were counted.
      return new QLabel(QString::fromStdString(first.id) + QStringLiteral(" +%1").arg(others));
    };
  });

  auto* page = new QWidget;
  // The strip is built by hand and not through its named route, because this test needs to pass
  // the set of owners.
  auto* strip = new HomePlanStrip(std::set<std::string>{"sync"}, page);
  opened = root->navigator().push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  EXPECT_EQ(records.calls, std::vector<std::string>{"refresh"}) << "the title is refreshed when the strip starts";
  ASSERT_NE(strip->pill(), nullptr);
  EXPECT_EQ(strip->pill()->titleLabel()->text(), QStringLiteral("Sunrise at the lake"));
  EXPECT_EQ(strip->pill()->counter()->count(), 3);

  // The change is silent until planChanged() tells the strip about it.
  records.plan->shotCount = 4;
  planChanged();
  EXPECT_EQ(strip->pill()->counter()->count(), 4);
  EXPECT_TRUE(strip->pill()->counter()->isAnimating());
  // 120 of 850 ms is 0.14 of the run, just past the peak of the pulse at 0.125, so the picture
  // shows an enlarged count.
  clock.advance(std::chrono::milliseconds(120));
  snapshot("home_plan_strip_one_more_shot");

  // This owner is not in the strip's set of owners.
  running = {{"d1", "download"}};
  workChanged();
  EXPECT_NE(strip->pill(), nullptr) << "another owner's work leaves the pill";

  running = {{"s1", "sync"}, {"d1", "download"}, {"s2", "sync"}};
  workChanged();
  ASSERT_NE(strip->workStrip(), nullptr);
  // Two of the three activities belong to "sync": s1 is shown, s2 is the one other, and d1 is not
  // counted. The cast holds because the builder above makes a QLabel.
  EXPECT_EQ(static_cast<QLabel*>(strip->workStrip())->text(), QStringLiteral("s1 +1"));
  EXPECT_TRUE(strip->isFading());
  // Half of the cross-fade has passed.
  clock.advance(std::chrono::milliseconds(110));
  EXPECT_TRUE(strip->isFading());
  settle();
  EXPECT_FALSE(strip->isFading()) << "a 220 ms cross-fade";

  running.clear();
  workChanged();
  ASSERT_NE(strip->pill(), nullptr);
  // Once the work is over the pill returns with the plan's present count, not the one the strip
  // started with.
  EXPECT_EQ(strip->pill()->counter()->count(), 4);
  delete strip;  // its listeners refer to this test's state
}

TEST_F(PlanPillTest, TheStripRefreshesTheTitleWhenPlansChange) {
  PlanRecordsDouble records;
  std::function<void(const std::set<user_data::OrvaneUserDataKind>&)> dataChanged;
  ScopedPortFill<user_data::PlanRecordsPort> fill(user_data::planRecordsPort, [&](user_data::PlanRecordsPort& port) {
    records.fill(port);
    port.listenUserDataChanges = [&](std::function<void(const std::set<user_data::OrvaneUserDataKind>&)> listener) {
      dataChanged = std::move(listener);
      return platform::ListenerHandle([&] { dataChanged = nullptr; });
    };
  });
  {
    // Kept in a block of its own, so that the strip is gone before the last check and before the
    // port and the log it uses.
    HomePlanStrip strip;
    ASSERT_TRUE(dataChanged);
    // Drops the refresh that the strip makes when it starts.
    records.calls.clear();
    dataChanged({user_data::OrvaneUserDataKind::marker});
    EXPECT_TRUE(records.calls.empty());
    dataChanged({user_data::OrvaneUserDataKind::marker, user_data::OrvaneUserDataKind::plan});
    // A set of kinds that includes plans causes one refresh, not one for each kind in it.
    EXPECT_EQ(records.calls, std::vector<std::string>{"refresh"});
  }
  EXPECT_FALSE(dataChanged) << "the listener goes with the strip";
}

TEST_F(PlanPillTest, ASwipeOverTheStripActsOnTheHomeBannersOnlyWhenFastEnough) {
  // Online, so that the status banners leave the centre to this test.
  const auto previousOffline = common::setDeviceOfflineTest([] { return false; });
  // The flag is refreshed after the test function is swapped, here and again at the end when the
  // former one is put back.
  common::refreshOnlineFlag();
  home::HomeBannerCenter& centre = home::HomeBannerCenter::instance();
  // The centre is shared by the whole process. A banner left over from elsewhere could be on top
  // and take the swipes meant for the two posted here.
  ASSERT_EQ(centre.top(), nullptr);
  HomePlanStrip* strip = openStrip();
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->pill(), nullptr);
  EXPECT_FALSE(strip->pill()->params().banner);

  const auto banner = [](std::string id, int priority) {
    home::HomeBanner posted;
    posted.id = std::move(id);
    posted.icon = "info";
    posted.title = [](const QWidget*) { return QStringLiteral("Banner"); };
    posted.message = [](const QWidget*) { return QStringLiteral("Text"); };
    posted.priority = priority;
    // Dismissible, so that a dismissal takes it away.
    posted.rememberDismissal = true;
    return posted;
  };
  // The higher priority is posted second, so it is the priority and not the order of posting that
  // puts it on top.
  home::postHomeBanner(banner("swipe_low", 0));
  home::postHomeBanner(banner("swipe_high", 1));
  settle();
  EXPECT_TRUE(strip->pill()->params().banner) << "a waiting banner outlines the pill";
  snapshot("home_plan_strip_banner");

  // Four samples 20 ms apart, `step` pixels each, starting on the pill's title.
  QWidget* target = strip->pill()->titleButton();
  // A press, two moves and a release make three steps in 60 ms. A step of 8 gives 24 px, or 400
  // px/s, which is above the limit of 120; a step of 1 gives 3 px, or 50 px/s.
  const auto swipe = [&](int step) {
    QPoint at = target->rect().center();
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    for (int i = 0; i < 2; ++i) {
      clock.advance(std::chrono::milliseconds(20));
      at.rx() += step;
      // The event is built by hand to say that no button changed while the left one is still held,
      // which is how a drag looks to a widget.
      QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &move);
    }
    clock.advance(std::chrono::milliseconds(20));
    at.rx() += step;
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    settle();
  };
  swipe(-8);  // 400 px/s to the left
  EXPECT_FALSE(centre.has("swipe_high")) << "the top banner goes";
  ASSERT_NE(centre.top(), nullptr);
  EXPECT_EQ(centre.top()->id, "swipe_low");
  // Swiping left dismisses; raising attention belongs to the other direction.
  EXPECT_FALSE(centre.isBannerAttentionShown());
  EXPECT_TRUE(strip->pill()->params().banner) << "another banner still waits";
  swipe(8);  // to the right
  EXPECT_TRUE(centre.isBannerAttentionShown());
  EXPECT_EQ(sheet(), nullptr) << "a swipe is no tap on the title";
  swipe(-1);  // 50 px/s, and too short for a swipe: a tap
  EXPECT_TRUE(centre.has("swipe_low"));
  // The short movement counts as a tap on the title and opens the name sheet, which has to be
  // closed before the next swipe.
  ASSERT_NE(sheet(), nullptr);
  click(sheet()->closeButton());

  home::removeHomeBanner("swipe_low");
  settle();
  EXPECT_FALSE(strip->pill()->params().banner) << "the strip follows the centre";
  // These are fast enough in either direction, so just the lack of a banner keeps them from
  // acting.
  swipe(8);
  swipe(-8);
  EXPECT_EQ(centre.top(), nullptr);
  EXPECT_FALSE(centre.isBannerAttentionShown()) << "without a banner no swipe acts";
  common::setDeviceOfflineTest(previousOffline);
  common::refreshOnlineFlag();
}

TEST_F(PlanPillTest, AFolderRowShowsItsSelectionAndRunsItsTap) {
  int taps = 0;
  auto* page = new QWidget;
  page->resize(360, 200);
  auto* row = new PlanFolderRow({"folder", QStringLiteral("A long folder name that wraps onto a second line and more"),
                                 false, 14, [&] { ++taps; }, QStringLiteral("12 plans")},
                                page);
  // The name wraps, so the height has to be worked out for the same 360 px that the row is given.
  row->setGeometry(0, 0, 360, row->heightForWidth(360));
  opened = root->navigator().push(std::make_unique<platform::ui::PageRoute>(page));
  settle();
  EXPECT_EQ(row->selectedShade(), 0.0);
  row->setSelected(true);
  clock.advance(std::chrono::milliseconds(100));
  // 100 ms after the change the shade is still on its way, which shows that a selection fades in
  // instead of jumping.
  EXPECT_GT(row->selectedShade(), 0.0);
  EXPECT_LT(row->selectedShade(), 1.0);
  settle();
  EXPECT_EQ(row->selectedShade(), 1.0);
  click(row);
  EXPECT_EQ(taps, 1);
  snapshot("plan_folder_row_selected");
}

}  // namespace
}  // namespace orvane::home
