/*
 * Covers reading the Kp forecast JSON into points sorted by time, and picking the current Kp from
 * such a list. The main fixture mixes good rows with incomplete ones, and the tests separate rows
 * that are quietly dropped from documents that are refused as a whole. The current value depends
 * on both the order of the points and their observed flag, which the reader sets.
 */
#include "weather/space_weather/core/kp_forecast.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using nlohmann::json;

// Rows are out of order and use three spellings of the time, with a space, with a T and with a
// trailing Z. Only the first three of the seven can become points.
const json kList = json::array({
    {{"time_tag", "2026-12-16 06:00:00"}, {"kp", 4.33}, {"observed", "predicted"}},
    {{"time_tag", "2026-12-16T00:00:00"}, {"kp", 2.67}, {"observed", "observed"}},
    {{"time_tag", "2026-12-16 03:00:00Z"}, {"kp", 3.0}, {"observed", "observed"}},
    {{"time_tag", "2026-12-16 09:00:00"}, {"kp", nullptr}, {"observed", "predicted"}},  // no value
    {{"time_tag", "2026-12-16 12:00:00"}, {"observed", "observed"}},                    // no kp
    {{"kp", 6.0}},                                                                      // no time
    {{"time_tag", "soon"}, {"kp", 6.0}},
});

TEST(KpForecast, RowsAreReadAsUtcAndSortedOldestFirst) {
  const std::vector<KpPoint> entries = parseKpForecastJson(kList);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (KpPoint{base::DateTime::utc(2026, 12, 16, 0), 2.67, true}));
  EXPECT_EQ(entries[1], (KpPoint{base::DateTime::utc(2026, 12, 16, 3), 3.0, true}));
  EXPECT_EQ(entries[2], (KpPoint{base::DateTime::utc(2026, 12, 16, 6), 4.33, false}));
}

TEST(KpForecast, OnlyTheTextObservedMarksAMeasuredValue) {
  const json list = json::array({
      {{"time_tag", "2026-12-16 00:00:00"}, {"kp", 1}, {"observed", "estimated"}},
      {{"time_tag", "2026-12-16 03:00:00"}, {"kp", 2}, {"observed", "predicted"}},
      {{"time_tag", "2026-12-16 06:00:00"}, {"kp", 3}, {"observed", "Observed"}},
      {{"time_tag", "2026-12-16 09:00:00"}, {"kp", 4}},
      {{"time_tag", "2026-12-16 12:00:00"}, {"kp", 5}, {"observed", true}},
      {{"time_tag", "2026-12-16 15:00:00"}, {"kp", 6}, {"observed", "observed"}},
  });
  const std::vector<KpPoint> points = parseKpForecastJson(list);
  ASSERT_EQ(points.size(), 6u);
  // The comparison is exact: another word, a capital letter, a missing key and the boolean true
  // all leave the point unobserved, yet the row itself is kept.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(points[i].observed) << i;
  EXPECT_TRUE(points[5].observed);
}

TEST(KpForecast, ADocumentThatIsNoListOfObjectsOrAKpOfAnotherKindIsRefused) {
  const json refused[] = {
      json::object(),
      json::array({{{"time_tag", "2026-12-16 00:00:00"}, {"kp", 1}}, "not an object"}),
      json::array({{{"time_tag", "2026-12-16 00:00:00"}, {"kp", "5"}}}),
      json::array({{{"time_tag", "2026-12-16 00:00:00"}, {"kp", true}}}),
  };
  // A good first row does not save the document. A kp that is text or a boolean throws, unlike a
  // null or missing kp, which only drops its row.
  for (const json& document : refused) EXPECT_THROW(parseKpForecastJson(document), KpForecastError) << document;
  EXPECT_TRUE(parseKpForecastJson(json::array()).empty());
}

TEST(KpForecast, TheCurrentKpIsTheLastObservedRowNotAfterNow) {
  const std::vector<KpPoint> entries = parseKpForecastJson(kList);
  // At 04:00 the 03:00 row is the newest observed one, since the 06:00 row is still ahead and only
  // predicted.
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 16, 4)), 3.0);
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 16, 3)), 3.0) << "a row at now counts";
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 16, 2, 59)), 2.67);
  EXPECT_EQ(currentKpOf(entries, base::DateTime::utc(2026, 12, 15, 23)), 2.67) << "none yet: the first row";
  const std::vector<KpPoint> predicted = {{base::DateTime::utc(2026, 12, 16, 6), 5.0, false},
                                                  {base::DateTime::utc(2026, 12, 16, 9), 6.0, false}};
  // Both predictions lie before now, yet neither counts as measured, so the fallback is the first
  // row and not the latest.
  EXPECT_EQ(currentKpOf(predicted, base::DateTime::utc(2026, 12, 16, 12)), 5.0) << "only predictions: the first row";
  // With no rows there is nothing to fall back to, and the result is empty rather than zero.
  EXPECT_FALSE(currentKpOf({}, base::DateTime::utc(2026, 12, 16)));
}

}  // namespace
}  // namespace orvane::weather
