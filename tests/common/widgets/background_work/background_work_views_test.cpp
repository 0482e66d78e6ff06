/*
 * Drives the background work strip, its sheet and the cancel button against a real
 * BackgroundWorkCentre whose time comes from the test's clock. Tests start activities through
 * start(), move time with pass() and then read the widgets. Each strip or sheet is given a set of
 * owners and shows the work belonging to them, so the same centre looks different at home and in
 * the viewfinder. Time matters throughout: work appears after 0.8 s and ended work leaves after 8
 * s, so a test must pass time before it looks.
 */
#include <QLabel>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "common/state/background_activity.h"
#include "common/widgets/background_work/background_work_sheet.h"
#include "common/widgets/background_work/background_work_strip.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::MissingKey;
using testing::TestMessages;

// The first widget of type T below `root` (the views carry no meta-object
// of their own, so findChild cannot tell them apart).
template <typename T>
T* findWidget(const QObject* root) {
  // The search covers all descendants but not root itself, and the first match wins, so two
  // widgets of the same type below one root cannot be told apart.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

const BackgroundWorkOwners kHomeOwners{BackgroundWorkOwner::map, BackgroundWorkOwner::workspace};
const BackgroundWorkOwners kVrOwners{BackgroundWorkOwner::vr};

// The centre on the test's clock, with the views' English texts.
class BackgroundWorkViewTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    // The base must run first because the messages below are attached to the window.
    ViewTest::SetUp();
    LocalizationScope::provide(
        window.get(), std::make_shared<TestMessages>(kCardsNamespace, testing::MessageTable{{"action_cancel", "Cancel"}, {"text_failed", "Failed"}}),
        std::make_shared<TestMessages>(kVivizNamespace, testing::MessageTable{
                                                            {"bgw_empty", "No active background work."},
                                                            {"bgw_more_suffix", "{message} +{count} more"},
                                                            {"bgw_sheet_title", "Background work"},
                                                            {"bgw_state_canceled", "Canceled"},
                                                            {"bgw_state_finished", "Finished"},
                                                        }));
    // The clock's count is added to a fixed origin as microseconds, so ages in the centre change
    // only when the test clock moves.
    centre->now = [this] { return kOrigin.add(base::Duration::microseconds(clock.now().count())); };
  }
  void start(const std::string& id, BackgroundWorkGroup group, BackgroundWorkPriority priority,
             const std::string& message, std::optional<double> progress = std::nullopt,
             std::function<void()> onCancel = {}) {
    startActivity(*centre, group, id, priority, "Title of " + id, message, progress, std::move(onCancel));
  }
  void pass(std::chrono::milliseconds span) {
    clock.advance(span);
    // Advancing the clock alone is not enough; draining lets the queued reactions run before the
    // test looks at the widgets.
    platform::drainMicrotasks();
  }
  BackgroundWorkSheet* openSheet(const QWidget* from, BackgroundWorkOwners owners) {
    // Started detached so that the helper can go on to settle and find the sheet instead of
    // waiting for the task to end.
    platform::runDetached(showBackgroundWorkSheet(from, std::move(owners), *centre));
    settle();
    return findWidget<BackgroundWorkSheet>(window.get());
  }
  // Despite the name this collects the entry ids, not the titles, in the order of the rows.
  static QStringList rowTitles(const BackgroundWorkSheet& sheet) {
    QStringList titles;
    for (BackgroundWorkRow* row : sheet.rows()) titles << QString::fromStdString(row->entry().id);
    return titles;
  }
  void snapshot(QWidget* of, const char* name) {
    // Checks that the picture could be written; it is not compared with an earlier one.
    EXPECT_TRUE(of->grab().save(testing::snapshotDir() + "/" + name + ".png"));
  }

  inline static const base::DateTime kOrigin = base::DateTime::utc(2026, 6, 1, 20);
  std::unique_ptr<BackgroundWorkCentre> centre = createBackgroundWorkCentre();
};

TEST_F(BackgroundWorkViewTest, TheViewfinderStripNamesTheFirstAndCountsTheOthers) {
  auto* host = new BackgroundWorkStripHost(kVrOwners, *centre, home);
  host->move(20, 20);
  host->show();
  // The one activity here with a callback, which is why the strip offers a cancel button while it
  // leads.
  start("scene", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::user, "Sharpening", 0.4, [] {});
  start("clouds", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::foreground, "Loading cloud data…");
  start("sun", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::background, "Sun image");
  start("markers", BackgroundWorkGroup::map, BackgroundWorkPriority::user, "Parsing markers");
  pass(500ms);
  EXPECT_EQ(host->strip(), nullptr) << "work younger than 0.8 s shows nowhere";
  EXPECT_EQ(host->size(), QSize(0, 0));
  // 500 + 400 = 900 ms, just past the 0.8 s limit.
  pass(400ms);
  ASSERT_NE(host->strip(), nullptr);
  // Three viewfinder activities run, so the first by priority is named and the other 3 - 1 = 2 are
  // counted.
  EXPECT_EQ(host->strip()->textLabel()->text(), QStringLiteral("Sharpening +2 more")) << "the map's work is not counted";
  EXPECT_EQ(host->strip()->progressLine()->progress(), 0.4);
  ASSERT_NE(host->strip()->cancelButton(), nullptr);
  EXPECT_EQ(host->strip()->cancelButton()->toolTip(), QStringLiteral("Cancel"));
  host->adjustSize();
  snapshot(host, "background_work_strip");

  markActivityComplete(*centre, "scene");
  markActivityComplete(*centre, "clouds");
  // The strip has to be fetched again after each change, because the host has none once nothing is
  // running.
  pass(1ms);
  ASSERT_NE(host->strip(), nullptr);
  // With a single activity left the suffix goes, and since "sun" has neither progress nor
  // callback, the line has no value and the button is missing.
  EXPECT_EQ(host->strip()->textLabel()->text(), QStringLiteral("Sun image")) << "the strip shows running work only";
  EXPECT_FALSE(host->strip()->progressLine()->progress().has_value());
  EXPECT_EQ(host->strip()->cancelButton(), nullptr);
  cancelActivity(*centre, "sun");
  pass(1ms);
  EXPECT_EQ(host->strip(), nullptr);
}

TEST_F(BackgroundWorkViewTest, TappingTheStripOpensTheSheetOfItsOwnersOnly) {
  auto* host = new BackgroundWorkStripHost(kHomeOwners, *centre, home);
  host->show();
  start("user-data-sync", BackgroundWorkGroup::account, BackgroundWorkPriority::user, "Syncing plans", 0.5);
  start("home-map-parse-markers", BackgroundWorkGroup::map, BackgroundWorkPriority::background, "Reading markers");
  start("vr-scene", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::user, "Preparing VR");
  pass(1s);
  ASSERT_NE(host->strip(), nullptr);
  click(host->strip(), QPoint(20, 10));
  settle();
  BackgroundWorkSheet* sheet = findWidget<BackgroundWorkSheet>(window.get());
  ASSERT_NE(sheet, nullptr) << "a tap on the strip opens the sheet";
  // The account activity belongs to the home owners as well. The rows run from user to background
  // priority, which is also the order in which they were started.
  EXPECT_EQ(rowTitles(*sheet), (QStringList{"user-data-sync", "home-map-parse-markers"})) << "no vr work at home";
  EXPECT_EQ(sheet->emptyNote(), nullptr);
  snapshot(window.get(), "background_work_sheet");

  // The first sheet must be closed before the second opens, or findWidget could return the old
  // one.
  navigator->pop();
  settle();
  BackgroundWorkSheet* vrSheet = openSheet(home, kVrOwners);
  ASSERT_NE(vrSheet, nullptr);
  EXPECT_EQ(rowTitles(*vrSheet), QStringList{"vr-scene"}) << "no map or workspace work in the viewfinder";
}

TEST_F(BackgroundWorkViewTest, RowsTellTheEndStateAndTheSheetEmptiesEightSecondsLater) {
  // Has both progress and a callback, so the missing line and button checked below result from its
  // end and not from how it was started.
  start("failed", BackgroundWorkGroup::map, BackgroundWorkPriority::user, "Reading markers", 0.3, [] {});
  start("done", BackgroundWorkGroup::map, BackgroundWorkPriority::foreground, "Reading");
  start("stopped", BackgroundWorkGroup::map, BackgroundWorkPriority::background, "Reading");
  pass(1s);
  markActivityFailed(*centre, "failed", "bad file");
  markActivityComplete(*centre, "done");
  cancelActivity(*centre, "stopped");
  pass(1ms);
  BackgroundWorkSheet* sheet = openSheet(home, kHomeOwners);
  ASSERT_NE(sheet, nullptr);
  const std::vector<BackgroundWorkRow*> rows = sheet->rows();
  ASSERT_EQ(rows.size(), 3u);
  const QStringList expected{"Failed", "Finished", "Canceled"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The row shows the state's text: "Failed" appears here rather than the error "bad file".
    EXPECT_EQ(rows[i]->secondLine()->text(), expected[static_cast<int>(i)]);
    EXPECT_EQ(findWidget<BackgroundWorkProgressLine>(rows[i]), nullptr) << "no progress line once ended";
    EXPECT_EQ(findWidget<ActivityCancelButton>(rows[i]), nullptr) << "no cancel button once ended";
  }
  snapshot(window.get(), "background_work_sheet_ended");

  // 1 + 7000 = 7001 ms since the end, plus what settling took, is still under 8 s; another 1000 ms
  // brings it to at least 8001 ms.
  pass(7000ms);
  ASSERT_EQ(sheet->rows().size(), 3u) << "ended work stays for its last seconds";
  pass(1000ms);
  EXPECT_TRUE(sheet->rows().empty());
  ASSERT_NE(sheet->emptyNote(), nullptr);
  EXPECT_EQ(sheet->emptyNote()->text(), QStringLiteral("No active background work."));
  snapshot(window.get(), "background_work_sheet_empty");
}

TEST_F(BackgroundWorkViewTest, TheCancelButtonRunsTheCallbackBeforeMarkingCanceled) {
  int stops = 0;
  start("ok", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::user, "Rendering scene 2/5", 0.6,
        [&] { ++stops; });
  start("throws", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::user, "Sharpening", 0.1,
        [] { throw std::runtime_error("busy"); });
  start("bare", BackgroundWorkGroup::viewfinder, BackgroundWorkPriority::user, "Preparing VR");
  // The last argument makes the activity cancellable although it has no callback, a combination
  // that start() is not used for elsewhere.
  updateActivity(*centre, "bare", false, "Preparing VR", std::nullopt, {}, true);
  pass(1s);

  ActivityCancelButton ok("ok", *centre, home);
  ok.click();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(centre->entryOf("ok")->state, BackgroundWorkState::canceled);
  EXPECT_EQ(centre->entryOf("ok")->message, "Rendering scene 2/5") << "the last message stays";

  ActivityCancelButton throws("throws", *centre, home);
  throws.click();
  // Still running after the exception shows the order: the callback comes first, and the state
  // changes only if it returns normally.
  EXPECT_TRUE(isActivityRunning(*centre, "throws")) << "a failing callback aborts the cancel";

  ActivityCancelButton bare("bare", *centre, home);
  bare.click();
  EXPECT_TRUE(isActivityRunning(*centre, "bare")) << "cancellable without a callback: nothing happens";
}

TEST(BackgroundWorkIcons, EveryStateIconIsInTheFont) {
  // An icon name without a glyph gives an empty optional, so a misspelt name is reported by the
  // message.
  for (const char* name : {"sync", "check_circle_outline", "error_outline", "highlight_off", "close"}) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace orvane::common
