#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/space_weather/space_weather_test_server.h"

namespace orvane::weather::testing {

// One row of NOAA's planetary K-index forecast list.
struct KpRow {
  base::DateTime time;  // UTC
  double kp;
  const char* observed;  // "observed", "estimated" or "predicted"
};

// The list as NOAA publishes it: objects with "time_tag" (a blank between
// date and time, no zone), "kp", "observed" and "noaa_scale".
inline std::string kpListJson(const std::vector<KpRow>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const KpRow& row : rows) {
    std::string tag = row.time.toIso8601String().substr(0, 19);
    tag[10] = ' ';
    list.push_back({{"time_tag", tag}, {"kp", row.kp}, {"observed", row.observed}, {"noaa_scale", nullptr}});
  }
  return list.dump();
}

// Three-hourly rows from `first` on: `observed` observed ones, one estimated,
// then predicted ones up to `count` rows; the Kp values run through 0 to 8.
inline std::vector<KpRow> kpRows(const base::DateTime& first, int count, int observed) {
  std::vector<KpRow> rows;
  for (int i = 0; i < count; ++i) {
    const char* kind = i < observed ? "observed" : i == observed ? "estimated" : "predicted";
    rows.push_back({first.add(base::Duration::hours(3 * i)), (i * 7 % 27) / 3.0, kind});
  }
  return rows;
}

// A 3-day geomagnetic forecast text in NOAA's layout: the issue line (none:
// left out), the three day labels of the Kp table header and the four
// probability rows.
inline std::string threeDayForecastText(const std::optional<std::string>& issued, const std::string& dayLabels,
                                        const std::string& active, const std::string& minor,
                                        const std::string& moderate, const std::string& strong) {
  std::string text = ":Product: 3-Day Geomagnetic Forecast\n";
  if (issued) text += ":Issued: " + *issued + "\n";
  text +=
      "# Prepared by the U.S. Dept. of Commerce, NOAA, Space Weather Prediction Center\n"
      "#\n"
      "NOAA Ap Index Forecast\n"
      "Observed Ap 14 Jan 008\n"
      "\n"
      "NOAA Geomagnetic Activity Probabilities 16 Jan-18 Jan\n"
      "Active                " + active + "\n"
      "Minor storm           " + minor + "\n"
      "Moderate storm        " + moderate + "\n"
      "Strong-Extreme storm  " + strong + "\n"
      "\n"
      "NOAA Kp index forecast 16 Jan - 18 Jan\n"
      "             " + dayLabels + "\n"
      "00-03UT        3.67      2.67      2.00\n";
  return text;
}

// A window with a navigator whose home page holds the card under test, the
// English messages, and a local SWPC stand-in; the card's clock is `now`.
class KpCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::markHomeScreenStateCreated();
    common::PlanningContext::instance().place().setValue(common::GeoPoint{64.14, -21.94});
    window = std::make_unique<QWidget>();
    window->resize(460, 900);
    const common::LocaleParts locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    homeLayout = new QVBoxLayout(home);
    homeLayout->setContentsMargins(10, 10, 10, 10);
    QPalette palette = home->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(home).colors().background);
    home->setPalette(palette);
    home->setAutoFillBackground(true);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::PlanningContext::instance().clearPlanningTime();
    common::PlanningContext::instance().place().setValue(std::nullopt);
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  void waitUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      platform::drainMicrotasks();
      return condition();
    }));
    settle();
  }
  // Saves the view beside the test executable for a look.
  void snapshot(QWidget* view, const QString& name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
  }
  // The shown text of the label named `name` under `root`, or empty.
  static QString labelText(const QWidget* root, const QString& name) {
    auto* label = root->findChild<QLabel*>(name);
    return label && label->isVisibleTo(root) ? label->text() : QString();
  }

  std::optional<SpaceWeatherTestServer> server{std::in_place};
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  QVBoxLayout* homeLayout = nullptr;
};

}  // namespace orvane::weather::testing
