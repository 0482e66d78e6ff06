/*
 * Checks which text the Sun image error panel shows for an error, when it asks whether the device
 * is offline, and that its text follows the locale. The fixture replaces the connectivity test,
 * which lives outside the panel, with one that counts its calls and returns a flag. A test sets
 * the flag, opens a panel in a fresh window and then runs the event loop. The order matters: the
 * connectivity check happens only once events run, so the text before settle() comes from the
 * error alone.
 */
#include "weather/sun_imagery/ui/sun_image_error_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/net/connectivity.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/http_error.h"

namespace orvane::weather {
namespace {

using platform::HttpError;
using platform::HttpErrorKind;

std::exception_ptr fetchError(HttpErrorKind kind) {
  return std::make_exception_ptr(HttpError(kind, "https://gong.example/HA/hav/latest.jpg", std::nullopt, "test"));
}

class SunImageErrorPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this fixture, so it must not stay installed past the test. The former
    // test is kept for TearDown to put back.
    previous_ = common::setDeviceOfflineTest([this] {
      ++checks;
      return offline;
    });
  }
  void TearDown() override {
    // The window goes first and takes its panel along, so no panel is left when the former
    // connectivity test returns.
    window.reset();
    common::setDeviceOfflineTest(previous_);
  }
  SunImageErrorPanel* open(std::exception_ptr error, const char* locale = "en") {
    // Replacing the window destroys the former one with its panel, so a pointer from an earlier
    // open() is dead after this.
    window = std::make_unique<QWidget>();
    window->resize(320, 200);
    // The messages are attached before the panel exists, since the panel's text is already read
    // before events have run.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new SunImageErrorPanel(std::move(error), window.get());
    layout->addWidget(panel);
    window->show();
    return panel;
  }
  static void settle() { QCoreApplication::processEvents(); }

  bool offline = false;
  int checks = 0;
  std::unique_ptr<QWidget> window;

 private:
  std::function<bool()> previous_;
};

TEST_F(SunImageErrorPanelTest, TextsOfTheErrorsAndTheConnectivityCheck) {
  // Rows that expect no check have the flag set against them: a timeout with the device offline
  // still reads "Request timed out", and the offline kind says "No internet connection" although
  // the flag is false.
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool offline;
    QString shown;
    int checks;
  } cases[] = {
      {"unreachable without network", fetchError(HttpErrorKind::unreachable), true, "No internet connection", 1},
      {"unreachable with network", fetchError(HttpErrorKind::unreachable), false,
       "Can't reach server — try another network", 1},
      {"timeout", fetchError(HttpErrorKind::timeout), true, "Request timed out", 0},
      {"not found", fetchError(HttpErrorKind::notFound), true, "Data not found on server", 0},
      {"server", fetchError(HttpErrorKind::server), true, "Server error, try again later", 0},
      {"bad data", fetchError(HttpErrorKind::badData), true, "Unexpected data format", 0},
      {"unknown", fetchError(HttpErrorKind::unknown), true, "Couldn't load data", 0},
      {"offline", fetchError(HttpErrorKind::offline), false, "No internet connection", 0},
      {"not a fetch error", std::make_exception_ptr(std::runtime_error("decoder")), true,
       "Sun image unavailable. Pull down to refresh.", 0},
      {"no error at all", std::exception_ptr(), true, "Sun image unavailable. Pull down to refresh.", 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    offline = c.offline;
    checks = 0;
    SunImageErrorPanel* panel = open(c.error);
    settle();
    EXPECT_EQ(panel->text(), c.shown);
    EXPECT_EQ(checks, c.checks);
    // An override needs both a check and a positive answer: the second row also checks once, but
    // finds a network and keeps its text.
    EXPECT_EQ(panel->kindOverride().has_value(), c.checks == 1 && c.offline);
  }
}

TEST_F(SunImageErrorPanelTest, AnUnreachableErrorShowsAtOnceAndTheCheckRunsOnceAfterStart) {
  offline = true;
  SunImageErrorPanel* panel = open(fetchError(HttpErrorKind::unreachable));
  // No events have run since open(), so this snapshot has to be taken before settle() swaps the
  // text.
  EXPECT_EQ(panel->text(), "Can't reach server — try another network");
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/sun_image_error_panel_unreachable.png"));
  settle();
  EXPECT_EQ(panel->text(), "No internet connection");
  EXPECT_EQ(panel->kindOverride(), common::FetchOutcome::offline);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/sun_image_error_panel_offline.png"));
  // Connectivity coming back leaves the panel as it is.
  offline = false;
  settle();
  EXPECT_EQ(panel->text(), "No internet connection");
  EXPECT_EQ(checks, 1);
}

TEST_F(SunImageErrorPanelTest, APanelGoneBeforeTheCheckAsksNothing) {
  offline = true;
  open(fetchError(HttpErrorKind::unreachable));
  // The check is still pending here. It has to die with the panel, or it would run in settle() and
  // raise the count.
  window.reset();
  settle();
  EXPECT_EQ(checks, 0);
}

TEST_F(SunImageErrorPanelTest, TheTextFollowsTheLocale) {
  SunImageErrorPanel* panel = open(std::make_exception_ptr(std::runtime_error("decoder")), "de");
  settle();
  EXPECT_EQ(panel->text(), "Sonnenbild nicht verfügbar. Zum Aktualisieren nach unten ziehen.");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/sun_image_error_panel_unavailable_de.png"));
  panel = open(fetchError(HttpErrorKind::timeout), "ja");
  settle();
  EXPECT_EQ(panel->text(), "リクエストがタイムアウトしました");
}

}  // namespace
}  // namespace orvane::weather
