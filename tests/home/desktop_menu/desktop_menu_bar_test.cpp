/*
 * Checks the desktop menu bar from both sides of its host channel: the titles and edit commands it
 * sends out, and the search it answers. The fixture puts a real bar and navigator in a window,
 * with a plain widget as the home page and a handler that records each call on the desktop menu
 * channel. Edit commands are followed from the host to the focused text field and on to the home
 * map, whose actions are replaced through ports. Update checks run against a fake channel or a
 * local HTTP server. Channel handlers, ports, preferences and the current home page are
 * process-wide, so what a test sets has to be undone before the next one.
 */
#include "home/desktop_menu/desktop_menu_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QDir>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "home/desktop_menu/ports.h"
#include "home/menu/home_menu_actions.h"
#include "home/shell/home_page_slot.h"
#include "home/update_check/published_update_check.h"
#include "home/update_check/software_update_check.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/home_map/ports.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The menu bar around a navigator whose first page stands for the home page,
// with a host that records the calls and answers "nativeEdit" as told.
class DesktopMenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the bar is built, because the bar sends its titles as soon as it is up and
    // the tests count that first call.
    platform::ChannelRegistry::instance().setMethodHandler(
        platform::kDesktopMenuChannel, [this](const std::string& method, const json& arguments) -> QCoro::Task<json> {
          // Recorded before answering, so a call shows up in the list whatever the answer is.
          calls.push_back({method, arguments});
          co_return method == "nativeEdit" ? json(nativeAnswer) : json();
        });
    window = std::make_unique<QWidget>();
    window->resize(900, 700);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    auto* layout = new QVBoxLayout(window.get());
    navigator = new platform::ui::Navigator;
    bar = new DesktopMenuBar(navigator);
    layout->addWidget(bar);
    home = new QWidget;
    field = new QLineEdit(home);
    // The push is detached because its task need not finish while the page stays open; awaiting it
    // here could block the setup.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
    window->show();
    settle();
    // The home page, paste mode and map controller outlive a single test, so each test starts them
    // from a known state.
    setCurrentHomePage(home);
    pasteModeNotifier().setValue(false);
    map::HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    // Cleared before the window goes, so the global never points at a deleted widget.
    setCurrentHomePage(nullptr);
    window.reset();
    // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
    // It stays until the window is gone, so calls made while the bar is torn down still find it.
    platform::ChannelRegistry::instance().setMethodHandler(platform::kDesktopMenuChannel, {});
    platform::drainMicrotasks();
    // Plain event processing may leave deleteLater() objects waiting; sending the DeferredDelete
    // events deletes them now, not during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    map::HomeMapController::instance().resetForTesting();
  }
  // Finished animations, frames, microtasks and Qt events can each queue work for one another, so
  // a single pass may leave some behind. Three rounds is a fixed bound, not a loop until idle.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::FrameScheduler::instance().pumpFrame();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  // Keeps the order of the calls, so the size tells how often a method was called and the last
  // element is the latest call.
  std::vector<json> argumentsOf(const std::string& method) const {
    std::vector<json> found;
    for (const auto& [name, arguments] : calls) {
      if (name == method) found.push_back(arguments);
    }
    return found;
  }
  // Runs the command to its end, so a test can check the result on the next line.
  void edit(const char* command) { runTask(bar->performEditCommand(command)); }

  platform::ui::ManualAnimationClock clock;
  std::vector<std::pair<std::string, json>> calls;
  // What the host replies to "nativeEdit": true means it performed the command itself, false
  // leaves it to the application.
  bool nativeAnswer = false;
  // Holds the widgets that the raw pointers below refer to; they dangle once this is reset.
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  DesktopMenuBar* bar = nullptr;
  QWidget* home = nullptr;
  QLineEdit* field = nullptr;
};

TEST_F(DesktopMenuBarTest, EveryBuildSendsTheTwelveHostTitlesInTheCurrentLanguage) {
  // The single call comes from the build during setup.
  std::vector<json> sent = argumentsOf("configureHelp");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 12u);
  EXPECT_EQ(sent[0]["hide:"], "Hide Orvane Zuzur");
  EXPECT_EQ(sent[0]["terminate:"], "Quit Orvane Zuzur");
  EXPECT_EQ(sent[0]["exitFullScreen"], "Exit Full Screen");

  // Providing new messages on the same window makes the bar rebuild, which sends the titles a
  // second time.
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("fr"),
                                     l10n::viviz::makeLocaleMessages("fr"));
  settle();
  sent = argumentsOf("configureHelp");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["terminate:"], "Quitter Orvane Zuzur");
  EXPECT_EQ(bar->declaredMenus().at(1).title, "Édition");
}

TEST_F(DesktopMenuBarTest, AnEditCommandGoesToTheHostThenTheTextFieldThenTheHomeMap) {
  field->setText(QStringLiteral("46.5, 7.25"));
  // Qt reports a focus widget only for the active window, so the window is activated first.
  // Without focus the later steps would not reach the field, hence the assertion.
  QApplication::setActiveWindow(window.get());
  field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), field);

  nativeAnswer = true;
  edit("selectAll");
  EXPECT_FALSE(field->hasSelectedText()) << "the host performed it";
  EXPECT_EQ(argumentsOf("nativeEdit"), (std::vector<json>{"selectAll"}));

  nativeAnswer = false;
  edit("selectAll");
  EXPECT_EQ(field->selectedText(), "46.5, 7.25");
  // Emptied first, so the text found afterwards can only come from this copy.
  QGuiApplication::clipboard()->clear();
  edit("copy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "46.5, 7.25") << "the field's selection, never the map";

  // Without the host's answer the command goes nowhere.
  platform::ChannelRegistry::instance().setMethodHandler(platform::kDesktopMenuChannel, {});
  // The selection from the earlier step is dropped, so one found afterwards would have to come
  // from this command. A missing handler is unlike an answer of false: there the field would have
  // selected its text.
  field->deselect();
  edit("selectAll");
  EXPECT_FALSE(field->hasSelectedText());
}

TEST_F(DesktopMenuBarTest, CopyOnTheHomeMapCopiesTheSelectedPinsPoint) {
  // Declared before the port fill whose lambda refers to it, so it is destroyed after it.
  std::vector<bool> undone;
  orvane::testing::ScopedPortFill<DesktopMenuEditPort> editing(desktopMenuEditPort, [&](auto& port) {
    port.selectedPinPoint = [] { return std::optional(common::GeoPoint{46.5, 7.25}); };
    port.applyUndoRedo = [&](QWidget*, bool redo) { undone.push_back(redo); };
  });
  // Focus goes to the page itself, not to its text field, so that the commands pass on to the map.
  home->setFocus();
  QGuiApplication::clipboard()->clear();
  edit("copy");
  // Coordinates are written with six decimals, so 46.5 becomes 46.500000.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "46.500000, 7.250000");
  edit("undo");
  edit("redo");
  // Both commands share one port function, and the flag tells them apart: false for undo, true for
  // redo.
  EXPECT_EQ(undone, (std::vector<bool>{false, true}));

  // Nothing acts on a home page that is not in front.
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();
  EXPECT_FALSE(DesktopMenuBar::homeScreenInFront());
  edit("undo");
  // Still the two entries from before, so the third command never reached the port.
  EXPECT_EQ(undone.size(), 2u);
}

TEST_F(DesktopMenuBarTest, PastingTheOwnCopiedMarkerOpensThePasteSelectionAndCoordinatesMoveTheMap) {
  std::vector<std::string> parsed;
  std::vector<common::GeoPoint> selected;
  orvane::testing::ScopedPortFill<DesktopMenuEditPort> editing(desktopMenuEditPort, [&](auto& port) {
    // Stands for a successful marker copy: it fills the clipboard and returns true, which lets the
    // bar recognise that text when it is pasted.
    port.copySelectedMarker = [](QWidget*) -> QCoro::Task<bool> {
      QGuiApplication::clipboard()->setText(QStringLiteral("Marker text"));
      co_return true;
    };
    port.parseCoordinateText = [&](const std::string& text, std::optional<common::GeoPoint>) {
      parsed.push_back(text);
      // Only this exact text counts as a place; any other gives nullopt and so takes the path to
      // the paste selection.
      return text == "47, 8" ? std::optional(common::GeoPoint{47, 8}) : std::nullopt;
    };
  });
  orvane::testing::ScopedPortFill<user_data::HomeMapSelectionPort> selection(
      user_data::homeMapSelectionPort, [&](auto& port) {
        port.selectMapLocation = [&](const common::GeoPoint& point, const std::optional<std::string>&, bool, bool) {
          selected.push_back(point);
        };
      });
  home->setFocus();
  edit("copy");
  edit("paste");
  EXPECT_TRUE(pasteModeNotifier().value()) << "the marker's own copy";
  // The parser was not asked at all, so the bar compares the clipboard with its own copy before it
  // tries to read coordinates.
  EXPECT_TRUE(parsed.empty());

  // Another application changed the clipboard: its text is read as a place.
  pasteModeNotifier().setValue(false);
  QGuiApplication::clipboard()->setText(QStringLiteral("47, 8"));
  edit("paste");
  EXPECT_FALSE(pasteModeNotifier().value());
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].latitude, 47);
  // Asserted, since the next line dereferences the pending move. Latitude is checked on the
  // selection and longitude on the camera, so both have to receive the point.
  ASSERT_TRUE(map::homeMapCamera().pendingCameraMove());
  EXPECT_EQ(map::homeMapCamera().pendingCameraMove()->target->longitude, 8);

  QGuiApplication::clipboard()->setText(QStringLiteral("no place"));
  edit("paste");
  EXPECT_TRUE(pasteModeNotifier().value()) << "a text that names no place opens the paste selection";
}

TEST_F(DesktopMenuBarTest, TwoQuickUpdateChecksRunOneAndTheOutcomeIsSaid) {
  std::vector<std::string> asked;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kSoftwareUpdateChannel, [&](const std::string& method, const json&) -> QCoro::Task<json> {
        asked.push_back(method);
        co_return true;
      });
  // Forgets an availability found earlier, so that "isAvailable" is asked again and appears in the
  // list.
  resetSoftwareUpdateAvailabilityForTesting();
  // A QCoro task starts running when it is called, so the first check is already under way, before
  // anything awaits it, when the second begins.
  auto first = bar->runMenuUpdateCheck();
  EXPECT_TRUE(bar->updateCheckRunning());
  auto second = bar->runMenuUpdateCheck();
  runTask(std::move(first));
  runTask(std::move(second));
  EXPECT_FALSE(bar->updateCheckRunning());
  // One pair of calls for two checks: the second returned without asking the host.
  EXPECT_EQ(asked, (std::vector<std::string>{"isAvailable", "checkForUpdates"}));
  // The handler refers to a local vector, so it is removed before the test returns. The reset then
  // drops the availability learned from it.
  platform::ChannelRegistry::instance().setMethodHandler(platform::kSoftwareUpdateChannel, {});
  resetSoftwareUpdateAvailabilityForTesting();
}

// Whether a label showing exactly `text` is on screen.
bool labelShown(const QString& text) {
  const QList<QWidget*> widgets = QApplication::allWidgets();
  return std::any_of(widgets.begin(), widgets.end(), [&](QWidget* widget) {
    const auto* label = qobject_cast<QLabel*>(widget);
    return label != nullptr && label->isVisible() && label->text() == text;
  });
}

TEST_F(DesktopMenuBarTest, CheckForUpdatesWithoutTheHostSaysWhetherTheServerWasReached) {
  const QString latest = QStringLiteral("You’re using the latest version.");
  const QString failed = QStringLiteral("Couldn’t check for updates: the server could not be reached.");
  // Inside orvane, testing:: names the project's own helpers; GoogleTest needs the leading :: as
  // in ::testing::Test.
  testing::LocalHttpServer server;
  // An empty result list is a valid reply with no published build, so the check ends as up to date
  // and not as a failure.
  server.route("GET", "/classes/Update",
               {.headers = {{"Content-Type", "application/json"}}, .body = R"({"results": []})"});
  const struct {
    const char* what;
    std::string endpoint;
    QString said;
    QString notSaid;
  } cases[] = {
      {"offline", "http://127.0.0.1:" + std::to_string(testing::LocalHttpServer::unusedPort()), failed, latest},
      {"no newer build", server.url(""), latest, failed},
  };
  // Plugs the real published version check into the port, so the request does go to the endpoint
  // set for each case.
  orvane::testing::ScopedPortFill<AppUpdateVersionPort> published(
      appUpdateVersionPort, [](auto& port) { port.checkPublishedVersion = checkPublishedVersion; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Preferences::instance().setString(common::kBackendEndpointKey, c.endpoint);
    resetSoftwareUpdateAvailabilityForTesting();
    runTask(bar->runMenuUpdateCheck());
    settle();
    EXPECT_TRUE(labelShown(c.said));
    EXPECT_FALSE(labelShown(c.notSaid));
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (!label || label->text() != c.said) continue;
      // A picture of what the user sees, for a look.
      const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/home_snapshots");
      QDir().mkpath(dir);
      label->window()->grab().save(dir + QStringLiteral("/update_check_") + QString::fromUtf8(c.what).replace(' ', '_') +
                                   QStringLiteral(".png"));
      // Hidden so that it cannot count in the next case, where the failure text of the first is
      // the one that must not be shown.
      label->hide();
    }
  }
  platform::Preferences::instance().remove(common::kBackendEndpointKey);
  resetSoftwareUpdateAvailabilityForTesting();
}

TEST_F(DesktopMenuBarTest, TheUpdateOutcomeTexts) {
  EXPECT_EQ(describeUpdateOutcome(home, UpdateCheckOutcome::upToDate), "You’re using the latest version.");
  // An offered update yields no text at all, so callers must handle nullopt.
  EXPECT_EQ(describeUpdateOutcome(home, UpdateCheckOutcome::offered), std::nullopt);
  EXPECT_EQ(describeUpdateOutcome(home, UpdateCheckOutcome::downloading), "Downloading the update…");
  EXPECT_EQ(describeUpdateOutcome(home, UpdateCheckOutcome::readyToInstall),
            "The update is ready and will be installed when you restart the app.");
  EXPECT_EQ(describeUpdateOutcome(home, UpdateCheckOutcome::unreachable),
            "Couldn’t check for updates: the server could not be reached.");
}

TEST_F(DesktopMenuBarTest, OpenAsksTheHostForItsOpenPanelInTheCurrentLanguage) {
  std::vector<json> asked;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kFileOpenChannel, [&](const std::string& method, const json& arguments) -> QCoro::Task<json> {
        if (method == "openPanel") asked.push_back(arguments);
        co_return json();
      });
  const std::vector<platform::ui::PlatformMenu>& menus = bar->declaredMenus();
  ASSERT_FALSE(menus.empty());
  const platform::ui::PlatformMenuItem* open = nullptr;
  for (const auto& item : menus.front().items) {
    // Found by its id, since the label changes with the language.
    if (item.id == "app.open") open = &item;
  }
  ASSERT_NE(open, nullptr) << "the application menu has an Open entry";
  EXPECT_EQ(open->label, "Open\u2026");
  EXPECT_EQ(open->shortcut, QKeySequence(Qt::CTRL | Qt::Key_O));
  open->onSelected();
  // onSelected() returns before the request has reached the host, so the event loop runs until it
  // arrives.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !asked.empty(); }));
  // The panel title is the plain word, without the ellipsis of the menu label.
  EXPECT_EQ(asked[0], (json{{"title", "Open"}}));
  platform::ChannelRegistry::instance().setMethodHandler(platform::kFileOpenChannel, {});
}

TEST_F(DesktopMenuBarTest, ItsChannelHandlerGoesWithIt) {
  // The application answers the host while the menu bar stands.
  EXPECT_TRUE(runTask(platform::ChannelRegistry::instance().invokeOnApp(platform::kDesktopMenuChannel, "search",
                                                                        {{"query", "moon"}, {"limit", 1}}))
                  .is_array());
  // Deletes the bar together with its window; the reset in TearDown then finds nothing left to
  // delete.
  window.reset();
  EXPECT_THROW(runTask(platform::ChannelRegistry::instance().invokeOnApp(platform::kDesktopMenuChannel, "search",
                                                                         {{"query", "moon"}, {"limit", 1}})),
               platform::MissingPluginError);
  EXPECT_TRUE(platform::ui::PlatformMenuBar::instance().menus().empty());
}

}  // namespace
}  // namespace orvane::home
