/*
 * Runs the home prompt actions against a real root view, so that preferences, navigation and
 * dialog answers take part together. Most tests show a bare widget as a dialog through
 * showPrompt(), run one action on it as a task, then let settle() work off frames, animations and
 * queued events. The outcome is read from the stored flag, the route stack, the captured log and
 * the shared answer slot, which stays empty while the dialog is open.
 */
#include "home/prompts/home_prompt_actions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/dialogs/app_dialogs.h"
#include "home/prompts/ports.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// A prompt shown as a dialog over a plain first page of the root view.
class HomePromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences are one shared instance, so a flag left behind elsewhere would make
    // storedShown() report a value this test never stored.
    platform::Preferences::instance().remove(kImportPromptShownKey);
    root::installL10nPorts();
    root = std::make_unique<root::AppRoot>();
    root->resize(480, 720);
    provideRootLocalization(root.get());
    root::registerRoutes(root->navigator().routeRegistry());
    root->show();
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
  }
  void TearDown() override {
    root.reset();
    settle();
    platform::Preferences::instance().remove(kImportPromptShownKey);
  }
  void settle() {
    // One stage can queue work for another: a finished animation may resume a coroutine, which may
    // then post a deletion. Hence several rounds. Deferred deletions are sent explicitly because
    // processEvents() alone does not deliver them here.
    for (int i = 0; i < 4; ++i) {
      platform::FrameScheduler::instance().pumpFrame();
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  QPointer<QWidget> showPrompt() {
    auto* page = new QWidget;
    answer = std::make_shared<std::optional<nlohmann::json>>();
    auto task = common::showAdaptiveDialog([page] { return page; }, &root->navigator());
    // Task and slot go in as parameters, which the coroutine frame keeps. Captures would live in
    // the temporary closure, gone once this statement ends while the coroutine still waits.
    platform::runDetached([](QCoro::Task<nlohmann::json> shown,
                             std::shared_ptr<std::optional<nlohmann::json>> out) -> QCoro::Task<> {
      *out = co_await shown;
    }(std::move(task), answer));
    settle();
    return page;
  }
  // Needs a showPrompt() call first, as the slot pointer is null until then. A dialog closed with
  // a JSON null still counts as closed.
  bool promptShown() const { return !answer->has_value(); }
  std::optional<bool> storedShown() const {
    return platform::Preferences::instance().getBool(kImportPromptShownKey);
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<root::AppRoot> root;
  std::shared_ptr<std::optional<nlohmann::json>> answer;
};

TEST_F(HomePromptsTest, TheGuideIsRememberedAndOpensEvenWithoutTheCheckBox) {
  std::vector<std::string> closed;
  ScopedPortFill<HomePromptsPort> home(homePromptsPort, [&](HomePromptsPort& port) {
    port.closeHomeMenuFlyout = [&] { closed.push_back("flyout"); };
    port.requestCloseHomePanels = [&] { closed.push_back("panels"); };
  });
  QPointer<QWidget> prompt = showPrompt();
  orvane::testing::LogCapture log;
  runTask(openImportGuide(prompt));
  EXPECT_EQ(storedShown(), true);
  EXPECT_EQ(closed, (std::vector<std::string>{"flyout", "panels"}));
  EXPECT_FALSE(log.contains("[navigator] no page named 'ProMigrationPage'"));
  settle();
  EXPECT_EQ(root->navigator().currentRoute()->name(), "ProMigrationPage");
  // The guide opens on top of the prompt and leaves it unanswered.
  EXPECT_TRUE(promptShown());
}

TEST_F(HomePromptsTest, LaterKeepsWhatTheCheckBoxStored) {
  for (const bool ticked : {false, true}) {
    platform::Preferences::instance().remove(kImportPromptShownKey);
    QPointer<QWidget> prompt = showPrompt();
    if (ticked) setImportPromptDontShowAgain(true);
    runTask(dismissImportPrompt(prompt));
    settle();
    EXPECT_EQ(storedShown(), ticked ? std::optional<bool>(true) : std::nullopt);
    // Guards the double dereference below: reading an empty optional would be undefined.
    ASSERT_FALSE(promptShown());
    EXPECT_EQ(**answer, false) << "the prompt closes with the answer false";
  }
}

TEST_F(HomePromptsTest, RatingClosesThePromptAndUsesTheReviewHookOrTheStore) {
  int hooked = 0;
  QPointer<QWidget> prompt = showPrompt();
  runTask(rateAppNow(prompt, [&]() -> QCoro::Task<> {
    // The co_return makes this lambda a coroutine; without it the body would return no task.
    ++hooked;
    co_return;
  }));
  settle();
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(hooked, 1);

  // Without a review hook and without a store, the failure is only logged.
  ScopedPortFill<HomePromptsPort> none(homePromptsPort, [](HomePromptsPort& port) { port = {}; });
  prompt = showPrompt();
  orvane::testing::LogCapture log;
  runTask(rateAppNow(prompt));
  EXPECT_TRUE(log.contains("openStoreListing failed: no in-app review service"));
}

TEST_F(HomePromptsTest, AnUnknownPageNameClosesItselfWithoutFailing) {
  auto opened = root->navigator().pushNamed("no.such.page");
  settle();
  // The one remaining route is the plain page pushed in SetUp().
  EXPECT_EQ(root->navigator().routes().size(), 1u) << "the empty page popped itself after its first frame";
  EXPECT_TRUE(runTask(std::move(opened)).is_null());
}

}  // namespace
}  // namespace orvane::home
