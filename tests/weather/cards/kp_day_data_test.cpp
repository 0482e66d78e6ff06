#include "weather/cards/kp_day_data.h"

#include <gtest/gtest.h>

#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "weather/space_weather/geomagnetic_activity_store.h"
#include "weather/space_weather/space_weather_test_server.h"

namespace orvane::weather {
namespace {

using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

constexpr const char* kGfzPath = "/app/json/";

class LoadKpDaysTest : public ::testing::Test {
 protected:
  LoadKpDaysTest() : store_([this] { return now_; }) {
    // The GFZ service: Kp, ap and sunspot series of 10 to 12 December, and of
    // 13 December alone when that day is asked for alone.
    server_.route(kGfzPath, [](const orvane::testing::RecordedRequest& request) {
      if (request.query.ends_with("index=Kp") && request.query.starts_with("start=2026-12-13")) {
        return Response{.body = R"({"datetime": ["2026-12-13T00:00:00Z"], "Kp": [1.0]})"};
      }
      if (request.query.ends_with("index=Kp")) {
        return Response{.body = R"({"datetime": ["2026-12-10T00:00:00Z", "2026-12-11T00:00:00Z",)"
                                R"( "2026-12-12T00:00:00Z"], "Kp": [2.333, 4.0, 5.667], "status": ["def", "def", "def"]})"};
      }
      if (request.query.ends_with("index=ap")) {
        return Response{.body = R"({"datetime": ["2026-12-10T00:00:00Z"], "ap": [9]})"};
      }
      return Response{.body = R"({"datetime": ["2026-12-10T00:00:00Z"], "SN": [88]})"};
    });
  }

  static const KpDayData* dayOf(const DayCardDataMap& days, std::int64_t key) {
    const auto found = days.find(key);
    return found == days.end() ? nullptr : dynamic_cast<const KpDayData*>(found->second.get());
  }

  base::DateTime now_ = base::DateTime::utc(2026, 12, 16, 12);
  testing::SpaceWeatherTestServer server_;
  GeomagneticActivityStore store_;
};

TEST_F(LoadKpDaysTest, AFutureRangeFetchesNoSpanAndHasNoRecords) {
  const DayCardDataMap days = runTask(loadKpDays(store_, {2026, 12, 20}, {2026, 12, 25}, {2026, 12, 16}));
  ASSERT_EQ(days.size(), 6u) << "one entry per day, with or without a record";
  for (const auto& [key, data] : days) {
    ASSERT_NE(dayOf(days, key), nullptr);
    EXPECT_FALSE(dayOf(days, key)->record) << key;
  }
  EXPECT_FALSE(hasAnyKpRecord(days));
  EXPECT_EQ(server_.requestCount(kGfzPath), 0u);
}

TEST_F(LoadKpDaysTest, PastDaysMissingEverywhereAreFetchedBeforeTheMapIsBuilt) {
  const DayCardDataMap days = runTask(loadKpDays(store_, {2026, 12, 10}, {2026, 12, 13}, {2026, 12, 16}));
  EXPECT_EQ(server_.requestCount(kGfzPath), 3u) << "Kp, ap and sunspot series of one span";
  ASSERT_NE(dayOf(days, 20261210), nullptr);
  ASSERT_TRUE(dayOf(days, 20261210)->record);
  EXPECT_EQ(dayOf(days, 20261210)->record->kp.at(0), 2.333);
  EXPECT_EQ(dayOf(days, 20261212)->record->kp.at(0), 5.667);
  EXPECT_FALSE(dayOf(days, 20261213)->record) << "the service gave nothing for it";
  EXPECT_TRUE(hasAnyKpRecord(days));
  // Again: the range has records now, so 13 December, still missing, is
  // asked for in the background and the map comes at once.
  const DayCardDataMap again = runTask(loadKpDays(store_, {2026, 12, 10}, {2026, 12, 13}, {2026, 12, 16}));
  EXPECT_TRUE(dayOf(again, 20261210)->record);
  // The span's day is stored as its fetch ends.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return store_.dayRecordFor({2026, 12, 13}).has_value(); },
                                            std::chrono::seconds(30)));
  EXPECT_EQ(server_.requestCount(kGfzPath), 6u) << "one more span, 13 December alone";
}

TEST(KpDayKeys, DaysAndArchiveKeys) {
  const auto days = daysBetween({2024, 2, 27}, {2024, 3, 1});
  ASSERT_EQ(days.size(), 4u);
  EXPECT_EQ(days[2], (base::CalendarDate{2024, 2, 29}));
  EXPECT_EQ(kpArchiveKeyOf({2024, 3, 1}), 2024061);
  EXPECT_EQ(kpArchiveKeyOf({2026, 1, 1}), 2026001);
  EXPECT_TRUE(daysBetween({2026, 1, 2}, {2026, 1, 1}).empty());
}

}  // namespace
}  // namespace orvane::weather
