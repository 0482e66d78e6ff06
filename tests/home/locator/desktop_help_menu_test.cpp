/*
 * Checks the handler behind the desktop Help menu, which searches the features and opens them. The
 * tests call it as the host would, through ChannelRegistry with a method name and JSON arguments,
 * and read the JSON answer or the PlatformError. The handler depends on a current home page, which
 * the fixture sets up with English messages for the titles.
 */
#include "home/locator/desktop_help_menu.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "home/locator/ports.h"
#include "home/shell/home_page_slot.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/channel_registry.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/platform_error.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The host's Help menu calling the application's handler over the channel.
class DesktopHelpMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installDesktopHelpMenu();
    home = std::make_unique<QWidget>();
    common::LocalizationScope::provide(home.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    setCurrentHomePage(home.get());
  }
  void TearDown() override {
    // Cleared before the page is destroyed, so the handler cannot reach a deleted widget.
    setCurrentHomePage(nullptr);
    home.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static json call(std::string method, json arguments) {
    // Waits for the answer; a failed call comes out of here as an exception.
    return runTask(platform::ChannelRegistry::instance().invokeOnApp(kDesktopMenuChannel, std::move(method),
                                                                     std::move(arguments)));
  }

  std::unique_ptr<QWidget> home;
};

TEST_F(DesktopHelpMenuTest, SearchAnswersTheRankedFeaturesWithTheirTitles) {
  const json answer = call("search", {{"query", "  METEOR "}, {"limit", 2}});
  ASSERT_TRUE(answer.is_array());
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0], (json{{"id", "planning.astro.meteors"}, {"title", "Meteor"}}));
  // A blank query and a negative limit, clamped to 0, both answer an empty array, which differs
  // from the null given when there is no home page.
  EXPECT_EQ(call("search", {{"query", "   "}, {"limit", 20}}), json::array());
  EXPECT_EQ(call("search", {{"query", "meteor"}, {"limit", -1}}), json::array());
}

TEST_F(DesktopHelpMenuTest, WithoutAHomePageNothingIsAnswered) {
  setCurrentHomePage(nullptr);
  EXPECT_TRUE(call("search", {{"query", "meteor"}, {"limit", 5}}).is_null());
  EXPECT_TRUE(call("openFeature", "settings.units").is_null());
}

TEST_F(DesktopHelpMenuTest, UnreadableArgumentsFailNamingTheMethod) {
  try {
    call("search", {{"query", "moon"}, {"limit", "ten"}});
    ADD_FAILURE() << "answered";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.code(), "bad_arguments");
    // The reader's own message comes after the channel and method names, so the host can tell
    // which call failed.
    EXPECT_EQ(error.message(),
              "orvane/desktop_menu search: help search \"limit\": an integer was expected, got string");
  }
  EXPECT_THROW(call("openFeature", json{{"id", "x"}}), platform::PlatformError);
  EXPECT_TRUE(call("print", nullptr).is_null()) << "another method answers nothing";
}

TEST_F(DesktopHelpMenuTest, OpenFeatureOpensAFoundFeature) {
  std::vector<std::string> opened;
  orvane::testing::ScopedPortFill<HomeFeatureOpenerPort> opener(homeFeatureOpenerPort, [&](auto& port) {
    // Records the ids that get through instead of opening anything.
    port.openFeature = [&](QWidget*, const std::string& id) {
      opened.push_back(id);
      return true;
    };
  });
  call("openFeature", "planning.astro.meteors");
  call("openFeature", "no.such.feature");
  // An opening may still wait in the microtask queue. Draining it first makes the missing second
  // id a real result and not a matter of timing.
  platform::drainMicrotasks();
  EXPECT_EQ(opened, (std::vector<std::string>{"planning.astro.meteors"}));
}

}  // namespace
}  // namespace orvane::home
