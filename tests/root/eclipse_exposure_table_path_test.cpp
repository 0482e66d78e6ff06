// The eclipse exposure table page as the catalogue's expanded row opens it:
// for the 2024-04-08 total solar eclipse from Dallas, the 2025-03-14 total
// lunar eclipse from New Orleans and from Delhi (the Moon down throughout),
// and with the Auto Shoot panel open where no camera can run the shots and
// the bursts outlast the totality interval, and its "Send camera log" button.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/zoned_date_time.h"
#include "camera/report/send_log_button.h"
#include "camera/report/ports.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/exposure_settings.h"
#include "community/feedback/feedback_composer_state.h"
#include "community/feedback/ui/feedback_page.h"
#include "planning/eclipse_planner/ui/auto_shoot_run_panel.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"
#include "planning/eclipse_planner/ui/notice_banners.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "home/shell/ui/home_side_split.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// Opens the exposure table from an eclipse entry built by hand and checks its rows, horizon
// banner, settings, Auto Shoot panel and camera log button. Peak times are given in UTC and turned
// into epoch milliseconds. SetUp starts the application and accepts the terms; openFor then sets
// the planning place, computes the circumstances for it, pushes the page and waits until it has
// loaded, and close() pops it. Exposure settings are shared by the process, so tests that need
// special ones set them before openFor, and TearDown resets them.
std::int64_t utc(int y, int mo, int d, int h, int mi, int s) {
  return base::ZonedDateTime::utc(y, mo, d, h, mi, s).millisecondsSinceEpoch();
}

class EclipseExposureTablePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1000}; }
  void SetUp() override {
    // The application has to be running first, because the terms are accepted by a click on its
    // consent screen.
    orvane::testing::AppStartTest::SetUp();
    common::exposureSettings().resetForTesting();
    acceptPrivacyTerms();
  }
  void TearDown() override {
    common::exposureSettings().resetForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  // The home screen (and with it the planning place) starts behind the terms.
  void acceptPrivacyTerms() {
    settle();
    // The gate is reached through the home page: the current page is the split, its map side is
    // the gate, and the gate holds the consent screen.
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // There is no consent screen when the terms are already accepted, and then nothing needs to be
    // clicked.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    // Start-up moves the planning place to the start centre of an empty
    // store (39.9042 N) once it has located; ours comes after that.
    ASSERT_TRUE(orvane::testing::runLoopUntil([] { return std::abs(common::currentLatitude() - 39.9042) < 1e-6; }));
  }

  // Opens the page the way the expanded catalogue row does and waits for its table.
  planning::EclipseExposureTablePage* openFor(astro::EclipseFamily family, std::int64_t peakMs, double latitude,
                                              double longitude) {
    // Set before the page is pushed, because the open page follows the planning place. The
    // circumstances below are computed for the same coordinates.
    common::setPlanningLocation({latitude, longitude});
    // The kind is total in each test; only the family and the peak differ.
    planning::EclipseEntry entry{family, astro::EclipseKind::Total, 1.0, peakMs};
    const auto circumstances =
        planning::computeSelectedCircumstances(entry, planning::eclipseObserverAt(latitude, longitude));
    planning::openEclipseExposureTablePage(currentPage(), entry, circumstances);
    // The page is fetched anew on each poll: until the push has gone through, the current page is
    // still the one before it and the cast gives null.
    const bool shown = orvane::testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      auto* page = dynamic_cast<planning::EclipseExposureTablePage*>(currentPage());
      return page != nullptr && !page->state().loading();
    });
    settle();
    // Null reports a page that did not open or did not finish loading within the wait, so callers
    // assert on it before they use it.
    return shown ? dynamic_cast<planning::EclipseExposureTablePage*>(currentPage()) : nullptr;
  }
  void close() {
    // Pops the route on top, so the table must be the current page when close() is called.
    root->navigator().pop();
    settle();
  }
};

TEST_F(EclipseExposureTablePathTest, SolarEclipseFromDallasShowsSettingsAndTheExposureReference) {
  auto* page = openFor(astro::EclipseFamily::solar, utc(2024, 4, 8, 18, 17, 16), 32.78, -96.80);
  ASSERT_NE(page, nullptr) << "the page opens for the eclipse";
  // The Sun is up in Dallas at the maximum, so there is no horizon warning and no message in place
  // of the rows.
  EXPECT_EQ(page->horizonBanner(), nullptr);
  ASSERT_FALSE(page->rowViews().empty());
  EXPECT_EQ(page->tableMessage(), QString());
  // The reminders and the exports are installed: with rows the bell and the export are on.
  EXPECT_TRUE(page->bellButton()->isEnabled());
  EXPECT_TRUE(page->exportButton()->isEnabled());
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("skyConditionPicker")), nullptr);
  // The list reads at 1.18 times the page's text size; the app bar does not.
  const double pageText = platform::ui::Theme::of(page).baseFontSize();
  // The larger text comes from a theme set for the list, so a row's theme is compared with the
  // page's own.
  EXPECT_DOUBLE_EQ(platform::ui::Theme::of(page->rowViews()[0]).baseFontSize(), pageText * 1.18);
  const auto labels = page->rowViews()[0]->findChildren<QLabel*>();
  // The title label is found by its text, since the row gives the text but not the label.
  const auto phase = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) {
    return l->text() == static_cast<planning::EclipseExposureRowView*>(page->rowViews()[0])->titleText();
  });
  ASSERT_NE(phase, labels.end());
  // Font sizes are whole pixels, hence the rounding. With a page text of 14 the product is 16.52
  // and the label gets 17.
  EXPECT_EQ((*phase)->font().pixelSize(), qRound(pageText * 1.18));
  EXPECT_EQ(platform::ui::Theme::of(page->bellButton()).baseFontSize(), pageText);
  snapshot("eclipse_exposure_table_solar");

  // Folding the settings keeps the table and the notes.
  common::setConfigCollapsed(true);
  settle();
  // findChild also returns hidden widgets, so null means that folding takes the picker out of the
  // page instead of hiding it.
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("skyConditionPicker")), nullptr);
  EXPECT_FALSE(page->rowViews().empty());
  common::setConfigCollapsed(false);
  settle();
  close();
}

TEST_F(EclipseExposureTablePathTest, LunarEclipseFromNewOrleansAndFromDelhi) {
  auto* page = openFor(astro::EclipseFamily::lunar, utc(2025, 3, 14, 6, 58, 43), 29.95, -90.07);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->rowViews().empty());
  snapshot("eclipse_exposure_table_lunar");
  // The open page follows the planning place: from Delhi the Moon is down.
  common::setPlanningLocation({28.61, 77.21});
  settle();
  // The place changed under an open page. The rows must go and the banner must appear without the
  // page being opened again.
  EXPECT_TRUE(page->rowViews().empty());
  EXPECT_NE(page->horizonBanner(), nullptr);
  common::setPlanningLocation({29.95, -90.07});
  settle();
  // Back at the first place there is again one row view for each visible row of the state; the
  // second check rules out that both are empty.
  EXPECT_EQ(page->rowViews().size(), page->state().visibleRows().size());
  EXPECT_FALSE(page->rowViews().empty());
  close();

  // Not visible here: the warning and no rows.
  page = openFor(astro::EclipseFamily::lunar, utc(2025, 3, 14, 6, 58, 43), 28.61, 77.21);
  ASSERT_NE(page, nullptr);
  // An ASSERT, because the next line reads the banner's text.
  ASSERT_NE(page->horizonBanner(), nullptr);
  EXPECT_EQ(page->horizonBanner()->text().toStdString(),
            "Moon is below the horizon at maximum — the eclipse is not visible from here.");
  EXPECT_TRUE(page->rowViews().empty());
  snapshot("eclipse_exposure_table_not_visible");
  close();
}

TEST_F(EclipseExposureTablePathTest, ARowExpandsToItsBracketFramesAndATapMovesThePlanningTime) {
  // The bracket settings are in place before the page opens, so the first table already has
  // five-frame rows.
  common::setBracketsOn(true);
  common::setBracketMode(1);
  common::setBracketShots(5);
  auto* page = openFor(astro::EclipseFamily::solar, utc(2024, 4, 8, 18, 17, 16), 32.78, -96.80);
  ASSERT_NE(page, nullptr);
  // rowViews() gives a more general widget type. Fetching by index each time also avoids holding a
  // row across a rebuild.
  const auto rowView = [&](std::size_t i) { return static_cast<planning::EclipseExposureRowView*>(page->rowViews()[i]); };
  // The row count stands for "none found". With 30 rows index starts at 30, and a toggle first met
  // on row 3 sets it to 3 and ends the loop. Rows without a toggle have no frames to show.
  std::size_t index = page->rowViews().size();
  for (std::size_t i = 0; i < page->rowViews().size() && index == page->rowViews().size(); ++i) {
    if (rowView(i)->bracketToggle() != nullptr) index = i;
  }
  ASSERT_LT(index, page->rowViews().size()) << "a 5-frame bracket gives rows with frames to show";
  EXPECT_FALSE(rowView(index)->expanded());
  EXPECT_TRUE(rowView(index)->summaryText().contains("EV apart")) << rowView(index)->summaryText().toStdString();
  // Measured before the click, to be compared with the expanded height.
  const int collapsedHeight = rowView(index)->height();
  QTest::mouseClick(rowView(index)->bracketToggle(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(rowView(index)->expanded());
  const QStringList lines = rowView(index)->ladderLines();
  // Only the lines that start with "EV " stand for frames; other lines of the ladder are not
  // counted.
  const auto frames = std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("EV "); });
  EXPECT_GT(frames, 1) << lines.join('\n').toStdString();
  // The row must leave room for its frames: 82 pixels and 22 more for each one, so five frames
  // need at least 82 + 110 = 192.
  EXPECT_GE(rowView(index)->height(), 82 + 22 * frames);
  EXPECT_GT(rowView(index)->height(), collapsedHeight);
  // Only that row opens; the others keep their one line.
  for (std::size_t i = 0; i < page->rowViews().size(); ++i) {
    if (i != index) EXPECT_FALSE(rowView(i)->expanded()) << i;
  }
  snapshot("eclipse_exposure_table_row_expanded");
  QTest::mouseClick(rowView(index)->bracketToggle(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(rowView(index)->expanded());

  // A tap on the row elsewhere moves the planning time to the row's time.
  auto* row = rowView(index);
  // Taken before the tap. The index fits both lists because row views and visible rows are in the
  // same order.
  const auto rowTime = page->state().visibleRows()[index].time;
  // The middle of the row is clicked with the ladder folded again, so the tap falls on the row and
  // not on a frame line.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
  settle();
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            rowTime.millisecondsSinceEpoch());
  close();
}

TEST_F(EclipseExposureTablePathTest, AutoShootPanelSaysNoCameraCanRunAndWarnsOfLongBursts) {
  // Seven frames a burst with one second between bursts in totality cannot be kept up, which is
  // what brings out the warning.
  common::setBracketsOn(true);
  common::setBracketShots(7);
  common::setTotalityInterval(1);
  auto* page = openFor(astro::EclipseFamily::solar, utc(2024, 4, 8, 18, 17, 16), 32.78, -96.80);
  ASSERT_NE(page, nullptr);
  auto* chip = page->findChild<QToolButton*>(QStringLiteral("autoShootChip"));
  ASSERT_NE(chip, nullptr);
  // The panel is opened by its chip; until then the test cannot rely on its text or its buttons
  // being shown.
  QTest::mouseClick(chip, Qt::LeftButton);
  settle();
  ASSERT_TRUE(page->runPanel()->isVisible());
  EXPECT_EQ(page->runPanel()->statusText().toStdString(),
            "Camera control is not available — no camera can run Auto Shoot here.");
  QTest::mouseClick(page->runPanel()->startStopButton(), Qt::LeftButton);
  settle();
  // Pressing start arms the controller even though no camera can run the shots. The missing runner
  // shows that nothing is being executed.
  EXPECT_TRUE(page->state().runController()->armed);
  EXPECT_EQ(page->state().runController()->runner(), nullptr);
  EXPECT_FALSE(page->runPanel()->warningText().isEmpty()) << "a 7-frame bracket does not fit 1 s";
  snapshot("eclipse_exposure_table_run_unavailable");
  close();
}

TEST_F(EclipseExposureTablePathTest, TheAutoShootPanelSendsACameraLogAndSaysHowItWent) {
  auto* page = openFor(astro::EclipseFamily::solar, utc(2024, 4, 8, 18, 17, 16), 32.78, -96.80);
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("autoShootChip")), Qt::LeftButton);
  settle();
  auto* note = page->runPanel()->findChild<QLabel*>(QStringLiteral("autoShootBetaNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text().toStdString(),
            "Camera control is in testing. Cameras differ, and a log is what makes a problem findable.");
  // Null when no report sender is installed, so this also checks what application start-up has set
  // up.
  camera::SendLogButton* button = page->runPanel()->reportButton();
  ASSERT_NE(button, nullptr) << "the started app has a report sender";
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(button->label().toStdString(), "Send camera log");
  snapshot("eclipse_exposure_table_camera_log_idle");

  // A feedback flow that breaks: the button says so.
  int failedSends = 0;
  // exchange() installs the failing sender and hands back the application's own, which is kept to
  // be put back below. The checks in between are EXPECTs, so a failing one does not end the test
  // with the wrong sender still installed.
  std::optional<camera::CameraReportPort> installed = camera::cameraReportPort.exchange(camera::CameraReportPort{
      .cameraReportSender = [&failedSends](QWidget*, std::string, std::string, std::string,
                                           std::string) -> QCoro::Task<> {
        // Counted through a reference to the local variable, to show that one click makes one
        // attempt and that the failure is not followed by another try.
        ++failedSends;
        throw std::runtime_error("the feedback flow broke");
        // This line is not reached, but it makes the lambda a coroutine. The exception is
        // therefore kept in the task and comes out when the task is awaited, not at the call.
        co_return;
      }});
  // Like the loop in openFor, each poll moves the clock by 16 ms and runs the microtasks, so the
  // button's task can go on while the test waits.
  const auto waitFor = [&](const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      return done();
    });
  };
  QTest::mouseClick(button, Qt::LeftButton);
  // The button leaves its sending state through the exception, and its label must tell the user
  // so.
  EXPECT_TRUE(waitFor([&] { return button->sendState() == camera::SendLogState::failed; }));
  settle();
  EXPECT_EQ(failedSends, 1);
  EXPECT_EQ(button->label().toStdString(), "Could not send the log");
  snapshot("eclipse_exposure_table_camera_log_failed");

  // The app's own sender: the feedback page opens with the report attached,
  // and once it is closed the button says the log went.
  camera::cameraReportPort.exchange(std::move(installed));
  // The same button is used again, so a failed attempt must not block the next one.
  QTest::mouseClick(button, Qt::LeftButton);
  // The sender opens the feedback page as a route of its own, on top of the table; the cast
  // succeeds once that route is current.
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<community::FeedbackPage*>(currentPage()) != nullptr; }));
  settle();
  // A reference into the state of the feedback page, so it may be read only until that page is
  // popped below.
  const community::FeedbackFormPage& feedback =
      dynamic_cast<community::FeedbackPage*>(currentPage())->state().page();
  EXPECT_EQ(feedback.kind, community::FeedbackType::cameraReport);
  EXPECT_EQ(feedback.source, "camera_report");
  ASSERT_EQ(feedback.attachments.size(), 1u);
  EXPECT_TRUE(feedback.attachments[0].name.starts_with("camera-report-"));
  // A colon, as a time of day would bring in, is not allowed in file names on Windows.
  EXPECT_EQ(feedback.attachments[0].name.find(':'), std::string::npos);
  // The content is held through a pointer or optional and is checked before it is read.
  ASSERT_TRUE(feedback.attachments[0].bytes);
  EXPECT_TRUE(feedback.attachments[0].bytes->starts_with("Orvane camera report\n"));
  EXPECT_EQ(feedback.attachments[0].mediaType, "text/plain");
  // The send is not finished while the user still has the feedback page open.
  EXPECT_EQ(button->sendState(), camera::SendLogState::sending);
  snapshot("eclipse_exposure_table_camera_log_feedback");
  // Closing the page lets the sender's task end, and the button moves from sending to sent.
  root->navigator().pop();
  EXPECT_TRUE(waitFor([&] { return button->sendState() == camera::SendLogState::sent; }));
  settle();
  EXPECT_EQ(button->label().toStdString(), "Sent");
  snapshot("eclipse_exposure_table_camera_log_sent");
  close();
}

}  // namespace
}  // namespace orvane::root
