/*
 * Runs the privacy gate inside a real window and navigator, with a manual clock and a counter for
 * how often the content is built. A test opens the gate, answers or signals, and calls settle so
 * that animations, microtasks and events have run before it looks. The answer is kept in the
 * shared preferences, which is how a second open within one test stands for the next start. The
 * consent screen is also tried alone, with counting actions in place of the gate.
 */
#include "root/privacy/ui/privacy_gate.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "root/home_rebuild_signal.h"
#include "root/locales/root_localization.h"
#include "root/privacy/privacy_consent.h"
#include "common/widgets/dialogs/legal_documents.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/log_capture.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

// A window with the root's messages whose navigator's first page is a gate
// around a plain content view.
class PrivacyGateTest : public ::testing::Test {
 protected:
  // The window goes first, while the clock and the preferences it may use still exist. Work and
  // deferred deletions left by its views are then finished here and do not run into the next test.
  void TearDown() override {
    window.reset();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Each call replaces the window, so a gate or navigator pointer from an earlier call must not be
  // used again. The preferences and contentsBuilt carry over.
  PrivacyGate* open() {
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    // The messages are attached before the gate is made, so that views built under the window can
    // find their texts.
    provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(420, 760);
    window->show();
    auto* gate = new PrivacyGate([this] {
      ++contentsBuilt;
      auto* content = new QWidget;
      content->setObjectName(QStringLiteral("content"));
      return content;
    });
    // The push is not waited for; settle brings the page in.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(gate)));
    settle();
    return gate;
  }

  // Three rounds, because a microtask or an event may start an animation, and a finished animation
  // may queue more work. Deferred deletions are sent by name, since processEvents does not
  // reliably deliver them here.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  // Belongs to the window and goes with it; open sets it anew.
  platform::ui::Navigator* navigator = nullptr;
  int contentsBuilt = 0;
};

TEST_F(PrivacyGateTest, AFreshInstallationAsksOnceAndTheNextStartOpensTheContent) {
  PrivacyGate* gate = open();
  EXPECT_EQ(gate->accepted(), false);
  ASSERT_NE(gate->consentScreen(), nullptr);
  EXPECT_EQ(contentsBuilt, 0) << "nothing of the application is built before acceptance";
  ASSERT_NE(gate->splashHost()->overlay(), nullptr) << "the splash lies over the consent until it has played";
  // Time moves only by hand, and settle alone does not play the splash out. The step adds its
  // duration and both finish delays, plus 10 ms to be past the last one.
  clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay + 10ms);
  settle();
  EXPECT_EQ(gate->splashHost()->overlay(), nullptr);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/privacy_consent.png"));
  // The application's icon image, 72 x 72.
  const auto* icon = gate->consentScreen()->findChild<QLabel*>("privacyAppIcon");
  ASSERT_NE(icon, nullptr);
  ASSERT_FALSE(icon->pixmap().isNull());
  // The size is measured without the screen's pixel ratio: an image of 144 pixels at ratio 2
  // counts as 72.
  EXPECT_EQ(icon->pixmap().deviceIndependentSize().toSize(), QSize(72, 72));

  QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(gate->accepted(), true);
  EXPECT_EQ(gate->consentScreen(), nullptr);
  ASSERT_NE(gate->content(), nullptr);
  EXPECT_TRUE(gate->content()->isVisible());
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrivacyAcceptedKey), true);

  // The old gate is destroyed with its window, so the pointer is taken again. This gate reads the
  // stored answer and must go straight to the content.
  gate = open();
  EXPECT_EQ(gate->accepted(), true);
  EXPECT_EQ(gate->consentScreen(), nullptr);
  EXPECT_NE(gate->content(), nullptr);
}

TEST_F(PrivacyGateTest, AStoreThatCannotKeepTheAnswerStillOpensTheContentForThisRun) {
  const std::filesystem::path file = platform::Preferences::instance().filePath();
  // Pending values are written out before the file is removed, and the store is reopened only once
  // the folder stands in its place.
  platform::Preferences::instance().flush();
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);  // a folder where the file belongs cannot be written
  platform::Preferences::reopenForTesting();
  {
    orvane::testing::LogCapture log;
    PrivacyGate* gate = open();
    gate->acceptPrivacy();
    settle();
    EXPECT_TRUE(log.contains("Privacy accepted preference was not persisted."));
    EXPECT_NE(gate->content(), nullptr);
  }
  // The gate is gone before the store under it is reopened.
  window.reset();
  // The store is closed while the folder still blocks the file.
  platform::Preferences::reopenForTesting();
  // The path is now a folder, hence remove_all. The second reopening starts from a path that can
  // be written again and holds no answer.
  std::filesystem::remove_all(file);
  platform::Preferences::reopenForTesting();
  EXPECT_FALSE(readPrivacyAccepted()) << "the consent screen returns at the next start";
}

TEST_F(PrivacyGateTest, CancelQuitsAndThePolicyLinkOpensTheLegalDocumentWhenThereIsOne) {
  int quits = 0;
  int accepts = 0;
  int policies = 0;
  // The actions only count and refer to the locals above. Those are declared first and so outlive
  // the screen.
  auto screen = std::make_unique<PrivacyConsentScreen>(PrivacyConsentScreen::Actions{
      .accept = [&] { ++accepts; }, .openPolicy = [&] { ++policies; }, .quit = [&] { ++quits; }});
  provideRootLocalization(screen.get());
  screen->resize(400, 300);  // short: the content scrolls
  screen->show();
  QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
  QTest::mouseClick(screen->policyButton(), Qt::LeftButton);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(policies, 1);
  EXPECT_EQ(accepts, 0);
  EXPECT_FALSE(readPrivacyAccepted()) << "cancel stores nothing";
  EXPECT_EQ(screen->cancelButton()->text(), QStringLiteral("Cancel"));

  PrivacyGate* gate = open();
  {
    // No route for legal documents is registered yet, so the request ends in a log line and the
    // consent page stays.
    orvane::testing::LogCapture log;
    platform::runDetached(common::openPrivacyPolicy(gate));
    EXPECT_TRUE(log.contains("no legal document page"));
  }
  nlohmann::json opened;
  // From here on the link finds a route. The builder records its arguments, which shows which
  // document was asked for.
  navigator->routeRegistry().add(common::kLegalDocumentRoute, [&](const nlohmann::json& arguments) {
    opened = arguments;
    return std::make_unique<platform::ui::PageRoute>(new QWidget,
                                                     platform::ui::RouteSettings{.name = common::kLegalDocumentRoute});
  });
  QTest::mouseClick(gate->consentScreen()->policyButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(opened, (nlohmann::json{{"document", "privacy/privacy_viviz.html"}}));
  EXPECT_EQ(navigator->currentRoute()->name(), common::kLegalDocumentRoute);
  navigator->pop();
  settle();
}

TEST_F(PrivacyGateTest, TheHomeRebuildSignalBuildsTheContentAnewButNeverTheConsent) {
  PrivacyGate* gate = open();
  ASSERT_NE(gate->consentScreen(), nullptr);
  homeRebuildSignal().notifyChanged();
  settle();
  EXPECT_EQ(contentsBuilt, 0) << "nothing to rebuild before the terms are accepted";
  EXPECT_NE(gate->consentScreen(), nullptr);

  gate->acceptPrivacy();
  settle();
  // A QPointer turns null when its widget is destroyed, so the later check proves that the old
  // content was deleted and not merely hidden. settle delivers the deferred deletion that this may
  // need.
  const QPointer<QWidget> first = gate->content();
  ASSERT_NE(first, nullptr);
  homeRebuildSignal().notifyChanged();
  settle();
  // One build came from the acceptance and one from the signal; the signal sent before acceptance
  // added none.
  EXPECT_EQ(contentsBuilt, 2);
  EXPECT_TRUE(first.isNull()) << "the old content is gone";
  ASSERT_NE(gate->content(), nullptr);
  EXPECT_TRUE(gate->content()->isVisible());
  EXPECT_EQ(gate->consentScreen(), nullptr);
}

}  // namespace
}  // namespace orvane::root
