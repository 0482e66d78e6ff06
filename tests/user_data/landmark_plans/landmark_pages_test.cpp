/*
 * Drives the landmark list page, its shots page and the shot preview as real widgets in one
 * window, with fetching, the map, the sheets and the viewfinder replaced by lambdas that record
 * calls or answer on cue. A tapped row leads to the preview or to the shots page, and a time
 * accepted in the preview goes on to the map and the planning clock. Body event, preferences and
 * planning time outlive a single page, so the fixture resets them. Snapshots are saved but not
 * compared; the checks are on widgets and state.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <stdexcept>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/locales/message_classes.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/landmark_plans/ui/landmark_list_controls.h"
#include "user_data/landmark_plans/ui/plan_preview_dialog.h"
#include "common/widgets/lists/chip_strip.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"
#include "user_data/landmark_plans/ui/server_plan_row.h"
#include "user_data/landmark_plans/ui/server_plan_row_elements.h"
#include "user_data/lists/ui/digit_badge.h"
#include "user_data/landmark_plans/ui/server_plan_shot_list_page.h"
#include "user_data/lists/ui/preview_time_control.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// The folder lies beside the test executable and is created when needed, since saving an image
// does not create missing folders. A later run overwrites the image of the same name.
QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/landmark_plan_snapshots";
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// Counted from the real clock, because the list leaves out past shots and a fixed date would one
// day become one. Negative values give such past shots. Fractions of a day are cut to whole
// milliseconds.
base::DateTime inDays(double days) {
  return base::DateTime::fromMillisecondsSinceEpoch(
      base::DateTime::now().millisecondsSinceEpoch() + static_cast<std::int64_t>(days * 86'400'000), true);
}

ServerPlanShot shotAt(base::DateTime time, ServerPlanBody body = ServerPlanBody::sun,
                      ServerPlanDirection direction = ServerPlanDirection::rise, double quality = 0.7) {
  ServerPlanShot shot;
  shot.time = time;
  shot.body = body;
  shot.direction = direction;
  shot.quality = quality;
  shot.bodyElevation = 1.5;
  // A moon shot gets a sun below the horizon; for a sun shot the altitude equals the body's own
  // elevation.
  shot.sunAltitude = body == ServerPlanBody::moon ? -4 : 1.5;
  shot.moonPhaseAngle = 40;
  return shot;
}

// Later checks lean on these fixed values. Height 100 at distance 1000 makes the preview choose
// 200 mm, and the subject lies 0.02 degrees north of the camera, so a camera at 46.58 has its
// subject at 46.6.
ServerPlan planNamed(std::string id, std::string name, double latitude, double longitude,
                     std::vector<ServerPlanShot> shots) {
  ServerPlan plan;
  plan.objectId = std::move(id);
  plan.name = std::move(name);
  plan.cameraLat = latitude;
  plan.cameraLng = longitude;
  plan.subjectLat = latitude + 0.02;
  plan.subjectLng = longitude + 0.01;
  plan.subjectHeight = 100;
  plan.distance = 1000;
  plan.azimuth = 20;
  plan.popularity = 64;
  plan.shots = std::move(shots);
  return plan;
}

// The selection bar of a page's body (the bar has no meta-object of its own
// for findChild).
SelectionSaveBar* saveBarIn(QWidget* body) {
  // Without a bar findChild gives null and the cast passes it on, which is how a test sees that
  // selection mode has ended.
  return dynamic_cast<SelectionSaveBar*>(body->findChild<QWidget*>("selectionSaveBar"));
}

// Owns the window that the pages are shown in and brings shared state to a known start. Pages not
// deleted by a test are children of the window and go with it when the fixture is destroyed.
class LandmarkPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // Has to come before a page is built, since the pages take their texts from the window they
    // sit in. The tests compare English labels.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    // The width matters: at 420 the four filter menus do not fit, which the scrolling checks need.
    window.resize(420, 640);
    landmarkBodyEvent() = PlanBodyEvent::all;
    platform::Preferences::instance().clear();
    common::PlanningContext::instance().applyPlanningTime(std::nullopt);
  }
  void TearDown() override {
    // Reset here as well as in SetUp, so that neither the filter nor a pinned time reaches tests
    // outside this fixture.
    landmarkBodyEvent() = PlanBodyEvent::all;
    common::PlanningContext::instance().applyPlanningTime(std::nullopt);
  }

  // Shows `page` filling the window and lets it settle.
  void show(QWidget* page) {
    // The window becomes the owner. Qt hides a widget when its parent changes, so the page needs
    // its own show call even if the window is already visible.
    page->setParent(&window);
    page->setGeometry(window.rect());
    window.show();
    page->show();
    settle();
  }
  // Handling one event can post others, such as layout and paint requests, so several passes are
  // made. It does not wait for anything: work that depends on a delay needs runLoopUntil.
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QWidget window;
};

// Holds and restores are counted apart, so a test can check that each hiding of the overlays is
// undone. The keys record which viewfinders were asked for, in order.
struct PreviewCounts {
  int viewfinders = 0;
  int holds = 0;
  int restores = 0;
  std::vector<std::string> keys;
};

// The lambdas keep a reference to the counts, so the counts must be declared before the returned
// fill and outlive it, as well as the dialogs built meanwhile.
orvane::testing::ScopedPortFill<PlanPreviewPort> countingPreview(PreviewCounts& counts) {
  return orvane::testing::ScopedPortFill<PlanPreviewPort>(planPreviewPort, [&counts](PlanPreviewPort& port) {
    port.buildViewfinder = [&counts](const PlanPreviewViewfinder& request, QWidget* parent) -> QWidget* {
      ++counts.viewfinders;
      counts.keys.push_back(request.key);
      // A plain label takes the place of the viewfinder. It belongs to the given parent and shows
      // its key, which makes the snapshot readable.
      auto* view = new QLabel(QString::fromStdString(request.key), parent);
      view->setStyleSheet("background: #123; color: white;");
      return view;
    };
    // The caller gets a function to put the overlays back, and calling it is what counts as a
    // restore.
    port.holdPreviewOverlays = [&counts] {
      ++counts.holds;
      return std::function<void()>([&counts] { ++counts.restores; });
    };
  });
}

TEST_F(LandmarkPagesTest, ThePreviewKeepsItsViewfinderByKeyAndMovesThePlanningTime) {
  PreviewCounts counts;
  const auto fill = countingPreview(counts);
  const ServerPlan plan = planNamed("p1", "Eiger north face", 46.58, 8.0, {shotAt(base::DateTime::utc(2030, 1, 5, 7))});
  {
    auto* dialog = new PlanPreviewDialog({plan, plan.shots[0], 0});
    show(dialog);
    EXPECT_EQ(counts.holds, 1);
    EXPECT_EQ(dialog->focalLength(), 200) << "100 m at 1 km fills the frame at 200 mm";
    ASSERT_NE(dialog->focalChip(200), nullptr);
    EXPECT_TRUE(dialog->focalChip(200)->property("selected").toBool());
    EXPECT_FALSE(dialog->focalChip(24)->property("selected").toBool());
    // The key is made of the plan's id, the shot's own time in milliseconds and the focal length.
    // The chosen offset is not part of it, so moving the time keeps the viewfinder while another
    // focal length needs a new one.
    EXPECT_EQ(dialog->viewfinderKey(),
              "plan-preview-p1-" + std::to_string(plan.shots[0].time.millisecondsSinceEpoch()) + "-200");
    EXPECT_TRUE(dialog->chosenTime().isAtSameMomentAs(plan.shots[0].time)) << "no offset: the shot's time";
    EXPECT_TRUE(window.grab().save(snapshotPath("plan_preview")));

    // Opening built the first viewfinder at 200 mm, and the first choice of 24 builds the second.
    // The repeated choice gives the same key and builds none, so the count stays at 2.
    dialog->chooseFocalLength(24);
    settle();
    dialog->chooseFocalLength(24);
    settle();
    EXPECT_EQ(counts.viewfinders, 2) << "the second tap keeps the viewfinder";
    EXPECT_TRUE(dialog->focalChip(24)->property("selected").toBool());

    // The offset is in seconds: -1800 moves the pinned planning time 1,800,000 ms before the shot.
    // The slider, the chosen time and the planning clock must all agree on it.
    dialog->changeOffset(-1800);
    settle();
    const auto pinned = common::PlanningContext::instance().clock().pinnedTime();
    ASSERT_TRUE(pinned);
    EXPECT_EQ(pinned->millisecondsSinceEpoch(), plan.shots[0].time.millisecondsSinceEpoch() - 1'800'000);
    EXPECT_EQ(counts.viewfinders, 2) << "the offset reaches the same viewfinder";
    EXPECT_EQ(dialog->timeControl()->slider()->value(), -1800);
    EXPECT_EQ(dialog->chosenTime().millisecondsSinceEpoch(), pinned->millisecondsSinceEpoch());
    // Deleted inside the test, because the overlays are put back when the dialog goes and the
    // count is checked right after.
    delete dialog;
  }
  EXPECT_EQ(counts.restores, 1) << "closing puts the overlays back";
}

TEST_F(LandmarkPagesTest, ClosingThePreviewPutsThePlanningTimeBack) {
  PreviewCounts counts;
  const auto fill = countingPreview(counts);
  const ServerPlan plan = planNamed("p1", "Eiger", 46.58, 8.0, {shotAt(base::DateTime::utc(2030, 1, 5, 7))});
  const ServerPlanShotItem item{plan, plan.shots[0], 0};
  common::PlanningContext& planning = common::PlanningContext::instance();

  // Closed without a time, from a pinned time and from following now.
  const base::DateTime before = base::DateTime::utc(2029, 6, 1, 12);
  // The two starts differ in what has to come back: a pinned time must return to the same moment,
  // while an empty optional means following now and must leave no pinned time behind.
  for (const std::optional<base::DateTime> start : {std::optional(before), std::optional<base::DateTime>()}) {
    planning.applyPlanningTime(start);
    const std::optional<base::DateTime> chosen = runTask(showServerPlanPreview(
        &window, item, [&](QWidget*, common::PageBuilder builder) -> QCoro::Task<nlohmann::json> {
          // The presenter stands in for showing the dialog. It owns the widget that the builder
          // makes and destroys it when the coroutine ends, so the planning time is looked at while
          // the preview still exists.
          std::unique_ptr<QWidget> dialog(builder());
          EXPECT_TRUE(planning.clock().pinnedTime()->isAtSameMomentAs(item.shot.time)) << "the shot's time meanwhile";
          // Moves the planning time away from the shot's, so that putting it back has something to
          // undo.
          static_cast<PlanPreviewDialog*>(dialog.get())->changeOffset(600);
          // A null answer means closed without a choice, and showServerPlanPreview turns it into
          // an empty optional. A number is read as the chosen time in milliseconds, as the last
          // part of this test shows.
          co_return nlohmann::json();
        }));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(planning.clock().pinnedTime().has_value(), start.has_value());
    if (start) EXPECT_TRUE(planning.clock().pinnedTime()->isAtSameMomentAs(before));
  }
  EXPECT_EQ(counts.restores, counts.holds);

  // A failing preview puts it back too, and passes the failure on.
  planning.applyPlanningTime(before);
  EXPECT_THROW(runTask(showServerPlanPreview(&window, item,
                                             [](QWidget*, common::PageBuilder) -> QCoro::Task<nlohmann::json> {
                                               throw std::runtime_error("no window");
                                               // Not reached, but its presence makes the lambda a
                                               // coroutine. The exception is then kept in the task
                                               // and comes out when the task is awaited, the way a
                                               // failing window would report it.
                                               co_return nlohmann::json();
                                             })),
               std::runtime_error);
  EXPECT_TRUE(planning.clock().pinnedTime()->isAtSameMomentAs(before));

  // "Open" at -1800 s answers that time and leaves the planning time there.
  const std::optional<base::DateTime> opened = runTask(showServerPlanPreview(
      &window, item, [](QWidget*, common::PageBuilder builder) -> QCoro::Task<nlohmann::json> {
        std::unique_ptr<QWidget> dialog(builder());
        auto* preview = static_cast<PlanPreviewDialog*>(dialog.get());
        preview->changeOffset(-1800);
        co_return preview->chosenTime().millisecondsSinceEpoch();
      }));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->millisecondsSinceEpoch(), item.shot.time.millisecondsSinceEpoch() - 1'800'000);
  // Unlike after a plain close, the planning time is not put back, even though the dialog is
  // already gone.
  EXPECT_TRUE(planning.clock().pinnedTime()->isAtSameMomentAs(*opened));
}

// A pin call is kept as scene, label and camera, so get<0> is the subject's position and get<2>
// the camera's. A move keeps its target and zoom.
struct MapCalls {
  std::vector<std::tuple<common::GeoPoint, std::optional<std::string>, common::GeoPoint>> pins;
  std::vector<std::pair<common::GeoPoint, double>> moves;
};

TEST_F(LandmarkPagesTest, TheListShowsLandmarksAndOpensASingleShotOnTheMap) {
  PreviewCounts counts;
  const auto preview = countingPreview(counts);
  MapCalls map;
  const orvane::testing::ScopedPortFill mapFill(landmarkMapPort, [&map](LandmarkMapPort& port) {
    port.placePins = [&map](common::GeoPoint scene, std::optional<std::string> label, common::GeoPoint camera) {
      map.pins.emplace_back(scene, label, camera);
    };
    port.moveMap = [&map](common::GeoPoint target, double zoom) { map.moves.emplace_back(target, zoom); };
  });
  std::vector<ServerPlan> plans = {
      planNamed("a", "Matterhorn from Riffelsee", 45.99, 7.75,
                {shotAt(inDays(1), ServerPlanBody::sun, ServerPlanDirection::rise),
                 shotAt(inDays(3), ServerPlanBody::moon, ServerPlanDirection::set)}),
      planNamed("b", "Eiger at sunset", 46.58, 8.0, {shotAt(inDays(2), ServerPlanBody::sun, ServerPlanDirection::set)}),
      planNamed("c", "Old plan", 46.0, 7.8, {shotAt(inDays(-2))})};
  plans[1].popularity = 12;
  int fetches = 0;
  bool answer = false;
  LandmarkPageServices services;
  // Holds the reply back until answer is set, so the page can be examined while it is loading. The
  // delay between looks lets the event loop run.
  services.list.fetch = [&](base::DateTime, PlanSearchBox) -> QCoro::Task<std::vector<ServerPlan>> {
    ++fetches;
    while (!answer) co_await platform::delay(std::chrono::milliseconds(5));
    co_return plans;
  };
  base::DateTime chosen = inDays(2);
  // Accepts the preview at once with the chosen time. The dialog is still built and destroyed, so
  // its effect on the planning time is part of the run.
  services.preview = [&chosen](QWidget*, common::PageBuilder builder) -> QCoro::Task<nlohmann::json> {
    std::unique_ptr<QWidget> dialog(builder());
    co_return chosen.millisecondsSinceEpoch();
  };
  auto* page = new ServerPlanListPage(46.3, 7.8, services);
  show(page);
  EXPECT_EQ(page->title()->text(), "Landmark Plans") << "while loading";
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_list_loading")));
  answer = true;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().loading(); }));
  settle();
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(page->title()->text(), "Landmark Plans (3)");
  // Rows come by their earliest shot: the first plan's is one day ahead, the second's two.
  const std::vector<ServerPlanRow*> rows = page->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->shotCount(), 2);
  EXPECT_EQ(rows[1]->shotCount(), 1);
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_list")));

  // The four menus scroll sideways in one strip, which keeps its offset when
  // the page redraws them.
  common::ChipStrip* menus = page->menuRow();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->items().size(), 4u);
  ASSERT_GT(menus->controller()->maximum(), 0) << "four menus are wider than 420";
  EXPECT_TRUE(menus->canScrollForward());
  menus->controller()->setValue(menus->controller()->maximum());
  // A render could rebuild the strip and lose its offset. The checks that follow ask for the same
  // widget, still at its far end.
  page->render();
  settle();
  EXPECT_EQ(page->menuRow(), menus);
  EXPECT_EQ(menus->controller()->value(), menus->controller()->maximum());
  EXPECT_TRUE(menus->canScrollBack());
  EXPECT_FALSE(menus->canScrollForward());
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_list_menus_scrolled")));

  // This row has a single shot, so the tap skips the shots page and goes through the preview to
  // the map. The move is waited for because those steps run as coroutines.
  QTest::mouseClick(rows[1], Qt::LeftButton);
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !map.moves.empty(); }));
  ASSERT_EQ(map.pins.size(), 1u);
  EXPECT_EQ(std::get<1>(map.pins[0]), "Eiger at sunset");
  // The pins keep subject and camera apart: 46.58 + 0.02 = 46.6 is the subject, 46.58 the camera.
  EXPECT_DOUBLE_EQ(std::get<0>(map.pins[0]).latitude, 46.6);
  EXPECT_DOUBLE_EQ(std::get<2>(map.pins[0]).latitude, 46.58);
  EXPECT_EQ(map.moves[0].second, 14);
  EXPECT_TRUE(common::PlanningContext::instance().clock().pinnedTime()->isAtSameMomentAs(chosen));

  // Selecting: a long press takes a row's shots; select all takes them all.
  page->toggleGroup(0);
  settle();
  EXPECT_TRUE(page->state().selection().selecting());
  EXPECT_EQ(page->state().selection().size(), 2u);
  auto* bar = saveBarIn(page->body());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->saveButton()->text(), "Save 2 Plans");
  EXPECT_EQ(bar->toggleAllButton()->text(), "Select All");
  bar->toggleAllButton()->click();
  settle();
  // Looked up again after the click, so the test does not rely on the old bar surviving a redraw.
  // Two shots of the first row and one of the second make the 3 selected.
  bar = saveBarIn(page->body());
  EXPECT_EQ(bar->toggleAllButton()->text(), "Clear Selection");
  EXPECT_EQ(page->state().selection().size(), 3u);
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_list_selecting")));
  bar->cancelButton()->click();
  settle();
  EXPECT_FALSE(page->state().selection().selecting());
  EXPECT_EQ(saveBarIn(page->body()), nullptr);

  // A filter that hides every row offers to clear the filters.
  page->state().chooseBodyEvent(PlanBodyEvent::moonrise);
  settle();
  EXPECT_TRUE(page->rows().empty());
  auto* clear = page->body()->findChild<QPushButton*>("landmarkClearFilters");
  ASSERT_NE(clear, nullptr);
  EXPECT_NE(page->body()->findChild<QPushButton*>("landmarkResultCount"), nullptr)
      << "2 landmarks are nearby, none shown";
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_list_empty")));
  clear->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->rows().size() == 2; }));
  // Clearing the filters works on the plans already fetched. Another fetch would be due only for
  // an area beyond the one asked for before.
  EXPECT_EQ(fetches, 1) << "the box did not grow";
}

TEST_F(LandmarkPagesTest, ALandmarkOfSeveralShotsOpensItsShotsPage) {
  // Quality and event are mixed on purpose: sunrise 0.9, moonset 0.4 and sunset 0.6, so each
  // filter chosen below takes away a different shot.
  std::vector<ServerPlan> plans = {planNamed("a", "Matterhorn from Riffelsee", 45.99, 7.75,
                                             {shotAt(inDays(1), ServerPlanBody::sun, ServerPlanDirection::rise, 0.9),
                                              shotAt(inDays(3), ServerPlanBody::moon, ServerPlanDirection::set, 0.4),
                                              shotAt(inDays(4), ServerPlanBody::sun, ServerPlanDirection::set, 0.6)})};
  plans[0].cameraName = "Riffelsee north shore";
  LandmarkPageServices services;
  services.list.fetch = [&](base::DateTime, PlanSearchBox) -> QCoro::Task<std::vector<ServerPlan>> { co_return plans; };
  ServerPlanShotListPage* shots = nullptr;
  bool shotsClosed = false;
  // Acts as the navigator: it puts the shots page over the list and stays suspended until
  // shotsClosed is set, as a real page would until the user goes back. The list continues only
  // then.
  services.openShotsPage = [&](QWidget*, common::PageBuilder builder) -> QCoro::Task<> {
    shots = static_cast<ServerPlanShotListPage*>(builder());
    show(shots);
    while (!shotsClosed) co_await platform::delay(std::chrono::milliseconds(5));
  };
  auto* page = new ServerPlanListPage(46.0, 7.7, services);
  show(page);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->rows().size() == 1; }));
  // With three shots in the group the tap opens the shots page and not the preview.
  page->tapGroup(0);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shots != nullptr; }));
  settle();
  EXPECT_EQ(shots->title()->text(), "Matterhorn from Riffelsee");
  ASSERT_EQ(shots->rows().size(), 3u);
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_shots")));

  // Good asks for at least 0.5 and drops the moonset at 0.4. Sunset then leaves only the shot at
  // 0.6, and best, from 0.8, removes that one too.
  shots->state().chooseQuality(PlanQuality::good);
  settle();
  EXPECT_EQ(shots->rows().size(), 2u);
  EXPECT_NE(shots->body()->findChild<QPushButton*>("landmarkResultCount"), nullptr);
  shots->state().chooseBodyEvent(PlanBodyEvent::sunset);
  settle();
  EXPECT_EQ(shots->rows().size(), 1u);
  shots->toggleItem(0);
  settle();
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_shots_selecting")));
  EXPECT_EQ(saveBarIn(shots->body())->saveButton()->text(), "Save 1 Plan");
  shots->state().chooseQuality(PlanQuality::best);
  settle();
  EXPECT_TRUE(shots->rows().empty());
  EXPECT_NE(shots->body()->findChild<QPushButton*>("landmarkClearFilters"), nullptr);
  EXPECT_TRUE(window.grab().save(snapshotPath("landmark_shots_empty")));
  EXPECT_EQ(shots->state().selection().size(), 1u) << "a hidden shot stays selected";

  // The waiting coroutine sees the flag at its next look, so the page can be deleted first. The
  // list then redraws with the body event chosen on the shots page and counts one sunset shot out
  // of three.
  shotsClosed = true;
  delete shots;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return page->rows().size() == 1 && page->rows()[0]->shotCount() == 1;
  })) << "back on the list, the sunset filter chosen there applies";
}

TEST_F(LandmarkPagesTest, ALandmarkRowShowsNextForSeveralShotsAndTheBadgeFromFifty) {
  struct Case {
    std::int64_t popularity;
    int shots;
    bool badge;
    bool next;
  };
  // 49 and 50 stand on both sides of the badge's limit, 1 and 2 shots on both sides of the word
  // Next. The shot count is handed to the row separately, so the plan itself needs only one shot.
  const Case cases[] = {{49, 1, false, false}, {50, 2, true, true}};
  for (const Case& c : cases) {
    ServerPlan plan = planNamed("p", "Eiger", 46.58, 8.0, {shotAt(inDays(1))});
    plan.popularity = c.popularity;
    int taps = 0;
    auto* row = new ServerPlanRow({plan, plan.shots[0], 0}, c.shots, [&taps] { ++taps; }, {}, nullptr, false, &window);
    show(row);
    bool badge = false;
    bool next = false;
    // Looks through all descendants by C++ type, so it does not depend on object names or on how
    // the row nests its parts.
    for (QWidget* child : row->findChildren<QWidget*>()) {
      badge = badge || dynamic_cast<PopularBadge*>(child) != nullptr;
      if (auto* line = dynamic_cast<ShotTimeLine*>(child)) next = line->text().startsWith("Next ");
    }
    EXPECT_EQ(badge, c.badge) << c.popularity;
    EXPECT_EQ(next, c.next) << c.shots;
    // The chip lies inside the row, so one click must count once: not swallowed by the chip, and
    // not reported by both.
    QTest::mouseClick(row->countChip(), Qt::LeftButton);
    settle();
    EXPECT_EQ(taps, 1) << "the count taps like the row";
    // The row's callback refers to taps, which ends with this round, so the row has to go first.
    delete row;
  }
}

TEST_F(LandmarkPagesTest, TheSearchReportsAfterAPauseAndKeepsTwelveSearches) {
  // Time moves only when the test advances it, so the typed text cannot be reported early on a
  // slow machine. Advancing by 300 ms is what lets the search report.
  platform::ui::ManualAnimationClock clock;
  std::vector<std::string> stored;
  for (int i = 0; i < 12; ++i) stored.push_back("search " + std::to_string(i));
  // Stored before the page is built, so that the search field finds the history when it starts.
  platform::Preferences::instance().setStringList(kServerPlanListSearchHistoryKey, stored);
  LandmarkPageServices services;
  services.list.fetch = [](base::DateTime, PlanSearchBox) -> QCoro::Task<std::vector<ServerPlan>> { co_return {}; };
  auto* page = new ServerPlanListPage(46.3, 7.8, services);
  show(page);
  common::SearchFieldWithHistory* field = page->searchField();
  EXPECT_EQ(field->history().size(), 12u) << "the list's own history";
  QTest::keyClicks(field->field(), "Eig");
  EXPECT_EQ(page->state().searchText(), "") << "nothing before the pause";
  clock.advance(std::chrono::milliseconds(300));
  EXPECT_EQ(page->state().searchText(), "Eig");
  // Trimmed, the text matches the stored search 3 except for case. The old entry goes and the new
  // one leads, so the length stays at 12 and search 0 moves to second place.
  field->setText("  SEARCH 3 ");
  QTest::keyClick(field->field(), Qt::Key_Return);
  EXPECT_EQ(field->history().size(), 12u);
  EXPECT_EQ(field->history().front(), "SEARCH 3") << "trimmed, first, replacing its other-case twin";
  EXPECT_EQ(field->history()[1], "search 0");
  EXPECT_EQ(platform::Preferences::instance().getStringList(kServerPlanListSearchHistoryKey)->front(), "SEARCH 3");
}

// The light and moon-phase pickers of the shots page over a sheet that
// closes with `answer` once `close` is set (null: dismissed).
struct PickerSheet {
  nlohmann::json answer;
  bool close = false;
  std::vector<QString> titles;
  std::vector<std::vector<QString>> options;
  // The returned lambda refers to this object, so the sheet must outlive the page services that
  // hold the presenter.
  MultiSelectPresenter presenter() {
    return [this](const QWidget*, std::function<QWidget*()> builder) -> QCoro::Task<nlohmann::json> {
      std::unique_ptr<QWidget> sheet(builder());
      // The title is the first label found in the sheet. The options are named option0, option1
      // and so on, and the loop ends at the first number without a checkbox.
      titles.push_back(sheet->findChild<QLabel*>()->text());
      std::vector<QString> labels;
      for (int i = 0; QCheckBox* box = sheet->findChild<QCheckBox*>("option" + QString::number(i)); ++i) {
        labels.push_back(box->text());
      }
      options.push_back(labels);
      while (!close) co_await platform::delay(std::chrono::milliseconds(5));
      // Setting it back makes each closing count for one sheet only. It also tells a waiting test
      // that the coroutine has moved on.
      close = false;
      co_return answer;
    };
  }
};

TEST_F(LandmarkPagesTest, ThePhaseAndLightPickersStoreOnlyAReturnedSelection) {
  auto& prefs = platform::Preferences::instance();
  ServerPlanGroup group;
  group.title = "Riffelsee";
  // The plan has no shots of its own; the page works from the group's allShots, where the shot is
  // given directly.
  group.allShots = {ServerPlanShotItem{planNamed("a", "Riffelsee", 45.99, 7.75, {}), shotAt(inDays(1))}};
  PickerSheet sheet;
  LandmarkPageServices services;
  services.filterSheet = sheet.presenter();
  auto* page = new ServerPlanShotListPage(group, {}, services);
  show(page);

  // Phases 2 and 4 ticked: the set and the stored names in the set's order.
  sheet.answer = nlohmann::json::array({4, 2});
  sheet.close = true;
  runTask(page->pickServerPlanShotsPhases());
  EXPECT_EQ(sheet.titles.back(), "Moon phase");
  ASSERT_EQ(sheet.options.back().size(), 8u) << "no supermoon";
  EXPECT_EQ(sheet.options.back().front(), "New Moon");
  EXPECT_EQ(sheet.options.back().back(), "Waning Crescent");
  EXPECT_EQ(page->state().phases(),
            (std::set{common::SkyMoonPhaseFilter::firstQuarter, common::SkyMoonPhaseFilter::full}));
  EXPECT_EQ(prefs.getStringList("SERVER_PLAN_SHOTS_phase"), (std::vector<std::string>{"firstQuarter", "full"}));

  // Dismissed: nothing changes.
  sheet.answer = nullptr;
  sheet.close = true;
  runTask(page->pickServerPlanShotsPhases());
  EXPECT_EQ(page->state().phases().size(), 2u);
  EXPECT_EQ(prefs.getStringList("SERVER_PLAN_SHOTS_phase"), (std::vector<std::string>{"firstQuarter", "full"}));

  // An empty selection empties the set and stores an empty list.
  sheet.answer = nlohmann::json::array();
  sheet.close = true;
  runTask(page->pickServerPlanShotsPhases());
  EXPECT_TRUE(page->state().phases().empty());
  // The stored value is an optional, and an empty list is not equal to an absent one. The check
  // therefore also shows that the key was written.
  EXPECT_EQ(prefs.getStringList("SERVER_PLAN_SHOTS_phase"), std::vector<std::string>{});

  // Positions 1 and 8 of the nine light options are stored by name, so the preferences do not hold
  // positions.
  sheet.answer = nlohmann::json::array({1, 8});
  sheet.close = true;
  runTask(page->pickServerPlanShotsLight());
  EXPECT_EQ(sheet.titles.back(), "Light");
  ASSERT_EQ(sheet.options.back().size(), 9u);
  EXPECT_EQ(prefs.getStringList("SERVER_PLAN_SHOTS_light"), (std::vector<std::string>{"golden", "afterMidnight"}));

  // The page closes while the sheet is open: nothing is stored.
  sheet.answer = nlohmann::json::array({0});
  // Started without waiting, because the page has to be deleted while the picker is still
  // suspended in the open sheet.
  platform::runDetached(page->pickServerPlanShotsLight());
  settle();
  delete page;
  sheet.close = true;
  // The flag returns to false when the sheet's coroutine resumes. The settle after it lets the
  // picker finish, and only then does the unchanged preference prove that nothing was stored.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !sheet.close; }));
  settle();
  EXPECT_EQ(prefs.getStringList("SERVER_PLAN_SHOTS_light"), (std::vector<std::string>{"golden", "afterMidnight"}));

  // The name is appended to the prefix shared by the shots page's preferences, and this choice is
  // stored as a whole number, not as a list of names.
  saveServerPlanShotsChoice("sort", 2);
  EXPECT_EQ(prefs.getInt("SERVER_PLAN_SHOTS_sort"), 2);
}

}  // namespace
}  // namespace orvane::user_data
