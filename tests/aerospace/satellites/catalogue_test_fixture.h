#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "aerospace/satellites/catalogue_request_log.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/rockets/launch_library_address.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::aerospace::testing {

// Two element sets as the element-set service writes them.
inline constexpr const char* kIssTle =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";
inline constexpr const char* kCssTle =
    "CSS (TIANHE)\n"
    "1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991\n"
    "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345\n";

// An element set named `name` with catalogue number `number` and epoch
// `epoch` (YYDDD.dddddddd, 14 characters).
inline std::string elementSet(const std::string& name, int number, const std::string& epoch = "24122.50000000") {
  char number5[6];
  std::snprintf(number5, sizeof number5, "%05d", number);
  return name + "\n1 " + number5 + "U 24001A   " + epoch + "  .00001000  00000-0  10000-3 0  9991\n2 " + number5 +
         "  53.0000 100.0000 0001000  90.0000 270.0000 15.06000000 12345\n";
}

// The request queue's time: each wait moves it on at once, so tests see the
// spacing without sleeping.
class ManualSlotClock final : public CatalogueSlotClock {
 public:
  base::DateTime now() const override { return now_; }
  QCoro::Task<> sleepFor(base::Duration span) override {
    sleeps.push_back(span);
    now_ = now_.add(span);
    sleepEnds.push_back(now_);
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  std::vector<base::DateTime> sleepEnds;
  std::vector<base::Duration> sleeps;

 private:
  base::DateTime now_ = base::DateTime::utc(2024, 5, 1, 12);
};

// A catalogue over the local server: every source's base address points at
// it, the catalogue's now is `now`, the queue runs on a manual clock and the
// log and queue start empty.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetCatalogueFetchesForTesting();
    resetCatalogueRequestSlotsForTesting();
    catalogueRequestLog().resetForTesting();
    setCatalogueSlotClockForTesting(&slotClock);
    setCatalogueUserAgent("OrvaneViviz (satellite pass planning)");
    auto& store = platform::Preferences::instance();
    for (const char* key : {kCelestrakBaseUrlKey, kIssEphemerisBaseUrlKey, kCssOrbitPageBaseUrlKey,
                            kLaunchLibraryBaseUrlKey, kStarlinkStatisticsBaseUrlKey}) {
      store.setString(key, server.baseUrl());
    }
  }
  void TearDown() override {
    setCatalogueSlotClockForTesting(nullptr);
    resetCatalogueRequestSlotsForTesting();
    resetCatalogueFetchesForTesting();
    catalogueRequestLog().resetForTesting();
  }

  SatelliteCatalogue catalogue(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return SatelliteCatalogue(platform::HttpClient{}, [this] { return now; }, base::Duration::seconds(2), timeout);
  }
  // Serves `body` for the element-set service's general or supplemental path.
  void serveGp(std::string body, int status = 200) {
    server.route("GET", "/NORAD/elements/gp.php", {.status = status, .body = std::move(body)});
  }
  void serveSupplemental(std::string body, int status = 200) {
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", {.status = status, .body = std::move(body)});
  }
  // The log's entries as "label detail" texts, oldest first.
  static std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    for (const auto& entry : catalogueRequestLog().entries()) lines.push_back(entry.label + " " + entry.detail);
    return lines;
  }

  orvane::testing::LocalHttpServer server;
  ManualSlotClock slotClock;
  base::DateTime now = base::DateTime::utc(2024, 5, 1, 12);
};

}  // namespace orvane::aerospace::testing
