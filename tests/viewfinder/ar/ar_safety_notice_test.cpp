/*
 * Tests the AR safety notice, from scheduling it on a page to closing it, and the date header of
 * the AR view. Two separate states decide whether the notice appears: an acknowledgement in
 * OverlayPreferences, and a choice stored in the platform preferences when the box is ticked. Both
 * are shared by the whole process, so SetUp resets them before each test. Tests call
 * scheduleAndWait(), act on the notice with mouse clicks, call settle(), and then look at the
 * window and at both states.
 */
#include "viewfinder/ar/ui/ar_safety_notice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/legal_documents.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/ar/ar_location_source.h"
#include "viewfinder/ar/ui/ar_date_header.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// Looks for a visible notice, since a closed one can remain in the widget tree until its deferred
// delete runs. Null means that none is on screen.
ArSafetyNotice* shownNotice(const QWidget& window) {
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    auto* notice = dynamic_cast<ArSafetyNotice*>(widget);
    if (notice != nullptr && notice->isVisible()) return notice;
  }
  return nullptr;
}

// The AR view's context on the page of a navigator with the legal document
// page registered, in AR mode with the notice not yet seen in this run.
class ArSafetyNoticeTest : public ::testing::Test {
 protected:
  // Builds the window with a navigator and the AR page first, then clears what an earlier test may
  // have left in the shared preferences. The stored key is removed before the suppressed state is
  // reset, so the reset cannot find an old choice.
  void SetUp() override {
    provide("en");
    window_.resize(420, 760);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    // Records the arguments and opens an empty page, so a test can check which document was asked
    // for without loading it. The lambda uses this fixture, which outlives the navigator because
    // TearDown deletes it.
    navigator_->routeRegistry().add(common::kLegalDocumentRoute, [this](const nlohmann::json& arguments) {
      opened_.push_back(arguments);
      return std::make_unique<platform::ui::PageRoute>(new QWidget,
                                                       platform::ui::RouteSettings{.name = common::kLegalDocumentRoute});
    });
    page_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = "ar"}));
    window_.show();
    // Brings the push of the AR page to its end, so that tests start on a page at rest.
    clock_.settle();
    OverlayPreferences& preferences = OverlayPreferences::instance();
    preferences.arMode = true;
    preferences.arSafetyNoticeShowing = false;
    preferences.arSafetyNoticeAcknowledged = false;
    platform::Preferences::instance().remove(kSuppressArSafetyWarningKey);
    resetArSafetyWarningSuppressedForTesting();
  }
  // The navigator and its pages go while the window and the clock still exist, and settle() then
  // runs the deletes they leave behind. AR mode is switched off because the preferences live on
  // after the test.
  void TearDown() override {
    OverlayPreferences::instance().arMode = false;
    delete navigator_;
    settle();
  }
  // Can be called again during a test to switch the language; the page finds the texts through the
  // window above it.
  void provide(const char* locale) {
    common::LocalizationScope::provide(&window_, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }
  // Each round runs microtasks, a frame, deferred deletes, events and animations. Any of these can
  // queue work for another, for example an animation that ends and closes a route, so the round is
  // repeated.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      platform::FrameScheduler::instance().pumpFrame();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
      clock_.settle();
    }
  }
  // The notice does not appear within the scheduling call, so the loop runs until it is visible,
  // for up to five seconds. On a timeout the result is null, which is why callers assert on it
  // before using it.
  ArSafetyNotice* scheduleAndWait() {
    scheduleArSafetyNotice(page_);
    ArSafetyNotice* notice = nullptr;
    orvane::testing::runLoopUntil([&] {
      settle();
      notice = shownNotice(window_);
      return notice != nullptr;
    }, std::chrono::seconds(5));
    return notice;
  }

  // Declared before the window, so the clock is there before the first widget and is destroyed
  // after the last.
  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* page_ = nullptr;
  std::vector<nlohmann::json> opened_;
};

TEST_F(ArSafetyNoticeTest, ClosingWithTheBoxOffAcknowledgesForThisRunOnly) {
  ArSafetyNotice* notice = scheduleAndWait();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(OverlayPreferences::instance().arSafetyNoticeShowing);
  EXPECT_EQ(notice->findChild<QLabel*>("arSafetyTitle")->text(), "AR safety and privacy");
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/ar_safety_notice.png"));
  EXPECT_FALSE(notice->doNotShowAgain());
  QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(shownNotice(window_), nullptr);
  // With the box off nothing is stored, not even a false value. Only the acknowledgement below
  // keeps the notice away, and that lasts no longer than the process.
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kSuppressArSafetyWarningKey));
  EXPECT_FALSE(arSafetyWarningSuppressed());
  EXPECT_FALSE(OverlayPreferences::instance().arSafetyNoticeShowing);
  EXPECT_TRUE(OverlayPreferences::instance().arSafetyNoticeAcknowledged);
  // Acknowledged: not offered again in this run.
  scheduleArSafetyNotice(page_);
  settle();
  EXPECT_EQ(shownNotice(window_), nullptr);
}

TEST_F(ArSafetyNoticeTest, ATapAnywhereOnTheRowFlipsTheBoxAndClosingKeepsTheChoice) {
  ArSafetyNotice* notice = scheduleAndWait();
  ASSERT_NE(notice, nullptr);
  QWidget* row = notice->doNotShowAgainRow();
  // Hits the row 4 pixels from its right edge, away from the box, to show that the whole row
  // reacts.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 4, row->height() / 2));
  EXPECT_TRUE(notice->doNotShowAgain());
  EXPECT_TRUE(notice->doNotShowAgainBox()->isChecked());
  // The click goes to the row at the centre of the box. It must count as one flip; if both row and
  // box reacted, the state would end up unchanged.
  QTest::mouseClick(row, Qt::LeftButton, {}, notice->doNotShowAgainBox()->geometry().center());
  EXPECT_FALSE(notice->doNotShowAgain()) << "the box itself flips it back";
  // A third click, near the left edge, turns the choice on again, so that closing has something to
  // store.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, row->height() / 2));
  ASSERT_TRUE(notice->doNotShowAgain());
  QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(shownNotice(window_), nullptr);
  EXPECT_TRUE(arSafetyWarningSuppressed());
  EXPECT_EQ(platform::Preferences::instance().getBool(kSuppressArSafetyWarningKey), true);
}

TEST_F(ArSafetyNoticeTest, TheStoredChoiceOrOtherModesKeepTheNoticeAway) {
  // Written directly to the preferences, as if an earlier run had stored it, so scheduling has to
  // find the choice by itself.
  platform::Preferences::instance().setBool(kSuppressArSafetyWarningKey, true);
  scheduleArSafetyNotice(page_);
  settle();
  EXPECT_EQ(shownNotice(window_), nullptr);
  EXPECT_FALSE(OverlayPreferences::instance().arSafetyNoticeShowing);
  platform::Preferences::instance().remove(kSuppressArSafetyWarningKey);
  // The notice belongs to AR mode only, so scheduling it on the same page must now do nothing.
  OverlayPreferences::instance().arMode = false;
  scheduleArSafetyNotice(page_);
  settle();
  EXPECT_EQ(shownNotice(window_), nullptr);
}

TEST_F(ArSafetyNoticeTest, AWriteThatDoesNotTakeIsLoggedAndTheNoticeStillCloses) {
  // The preference file's folder refuses writes.
  const std::filesystem::path folder = platform::Preferences::instance().filePath().parent_path();
  ArSafetyNotice* notice = scheduleAndWait();
  ASSERT_NE(notice, nullptr);
  // The box must be on, because closing with it off writes nothing and the refused write would
  // never be tried.
  notice->setDoNotShowAgain(true);
  // Done after the notice is up, so that only the write on closing meets the locked folder.
  // Without the owner's write permission no file can be created or replaced in it.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  orvane::testing::LogCapture log;
  QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
  settle();
  // Restored before any check, so the folder is writable again for later tests whatever the
  // results are.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(shownNotice(window_), nullptr);
  EXPECT_TRUE(OverlayPreferences::instance().arSafetyNoticeAcknowledged);
  if (::geteuid() != 0) {  // root writes whatever the permissions say
    EXPECT_TRUE(log.contains("AR safety warning preference could not be persisted")) << "the write was refused";
  }
}

TEST_F(ArSafetyNoticeTest, ThePrivacyButtonOpensTheLanguagesPolicyOverTheNotice) {
  struct Case {
    const char* locale;
    const char* document;
  };
  // Both Chinese locales share one document, while Hebrew has none of its own and falls back to
  // the default one.
  for (const Case& c : {Case{"en", "privacy/privacy_viviz.html"}, Case{"zh", "privacy/privacy_viviz_zh.html"},
                        Case{"zh_Hant", "privacy/privacy_viviz_zh.html"}, Case{"he", "privacy/privacy_viviz.html"}}) {
    provide(c.locale);
    EXPECT_EQ(common::privacyPolicyAssetPath(page_), c.document) << c.locale;
  }
  // Back to English, since the document expected from the button below depends on the language in
  // force when it is pressed.
  provide("en");
  ArSafetyNotice* notice = scheduleAndWait();
  ASSERT_NE(notice, nullptr);
  QTest::mouseClick(notice->privacyButton(), Qt::LeftButton);
  settle();
  // Stops the test here when no page or more than one was opened, as the next line reads the first
  // entry.
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], (nlohmann::json{{"document", "privacy/privacy_viviz.html"}}));
  EXPECT_EQ(navigator_->currentRoute()->name(), common::kLegalDocumentRoute);
  // Takes away the document page only; the notice has to be visible again without being scheduled
  // a second time.
  navigator_->pop();
  settle();
  EXPECT_NE(shownNotice(window_), nullptr) << "the notice stays open beneath the page";
}

TEST_F(ArSafetyNoticeTest, TheLocationLineFollowsTheSourceWithoutRebuildingTheDate) {
  auto* header = new ArDateHeader(base::DateTime::utc(2026, 12, 30, 12), page_);
  header->resize(300, 60);
  header->show();
  settle();
  const QString date = header->dateLabel()->text();
  EXPECT_EQ(date, "December 30, 2026");
  // The source is a value shared across the process, and the header must follow it at once: there
  // is no settle() before the checks. It is set back to false below, so the next test does not
  // inherit it.
  arUsesCurrentLocation().setValue(true);
  EXPECT_TRUE(header->locationNotice()->isVisible());
  EXPECT_EQ(header->locationNotice()->textLabel()->text(), "AR uses current location");
  arUsesCurrentLocation().setValue(false);
  EXPECT_FALSE(header->locationNotice()->isVisible());
  EXPECT_EQ(header->dateLabel()->text(), date);
  // Deleted by hand although the page is its parent, so it stops following the shared value before
  // the test ends.
  delete header;
}

}  // namespace
}  // namespace orvane::viewfinder
