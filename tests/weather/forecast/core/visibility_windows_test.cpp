/*
 * Checks how hourly verdicts on a body in the sky become viewing windows, a badge and a rating for
 * each weather model. Samples built by sample() go through summariseBodyVisibility, which sorts
 * them, joins neighbours that are not poor and clips the outer windows to the body's span. A
 * sample stands for the hour that follows it, so a window ends 60 minutes after its last sample.
 * Models are rated either from their own samples or from their cloud totals, and bestModelWindow
 * then chooses among those ratings.
 */
#include "weather/forecast/core/visibility_windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "weather/forecast/core/forecast_hour_fixtures.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using testing::at;
using testing::hourAt;

VisibilitySample sample(int hour, Verdict verdict, double cloud = 10, double altitude = 20, int minute = 0) {
  VisibilitySample s;
  s.hour = hourAt(hour, altitude);
  // Must come after hourAt, whose result would otherwise overwrite it. Setting the time again
  // brings in the minute, which hourAt is not given.
  s.hour.localTime = at(hour, minute);
  s.verdict = verdict;
  s.cloud = cloud;
  s.altitude = altitude;
  return s;
}

// Reduces windows to their start and end, so that a test can compare them in one step without
// their samples.
std::vector<std::pair<DateTime, DateTime>> bounds(const BodyVisibility& v) {
  std::vector<std::pair<DateTime, DateTime>> out;
  for (const auto& w : v.windows) out.emplace_back(w.start, w.end);
  return out;
}

const Verdict G = Verdict::good;
const Verdict F = Verdict::fair;
const Verdict P = Verdict::poor;

TEST(VisibilityWindowsTest, WindowsSplitAtPoorSamplesAndLongGaps) {
  // The first case is out of order on purpose: once sorted, 19:00 and 21:00 are 120 minutes apart
  // and the window splits. A gap of 75 minutes still joins, so 18:00 and 19:15 give 18:00 to
  // 20:15, while 76 minutes splits.
  struct Case {
    const char* name;
    std::vector<VisibilitySample> samples;
    std::vector<std::pair<DateTime, DateTime>> windows;
  } cases[] = {
      {"gap of 120 minutes", {sample(21, G), sample(18, G), sample(19, G)},
       {{at(18), at(20)}, {at(21), at(22)}}},
      {"gap of exactly 75 minutes", {sample(18, G), sample(19, G, 10, 20, 15)}, {{at(18), at(20, 15)}}},
      {"gap of 76 minutes", {sample(18, G), sample(19, G, 10, 20, 16)}, {{at(18), at(19)}, {at(19, 16), at(20, 16)}}},
      {"poor between good", {sample(18, G), sample(19, P), sample(20, G)}, {{at(18), at(19)}, {at(20), at(21)}}},
      {"fair samples make a window", {sample(18, F), sample(19, F)}, {{at(18), at(20)}}},
      {"all poor", {sample(18, P), sample(19, P)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v = summariseBodyVisibility(SkyBody::sun, c.samples, std::nullopt, std::nullopt, {});
    EXPECT_EQ(bounds(v), c.windows);
    // The samples are kept even when all are poor and no window exists, and they come back in time
    // order.
    ASSERT_FALSE(v.samples.empty());
    EXPECT_FALSE(v.samples.front().hour.localTime.isAfter(v.samples.back().hour.localTime));
  }
}

TEST(VisibilityWindowsTest, FirstAndLastWindowsReachTheSpanEnds) {
  const std::vector<VisibilitySample> samples = {sample(6, G), sample(7, G), sample(9, P), sample(16, G),
                                                 sample(17, G)};
  // Without a span the windows would be 06:00 to 08:00 and 16:00 to 18:00. The span moves the
  // first start forward to 06:20 and cuts the last end back to 17:40.
  auto v = summariseBodyVisibility(SkyBody::sun, samples, at(6, 20), at(17, 40), {});
  EXPECT_EQ(bounds(v), (std::vector<std::pair<DateTime, DateTime>>{{at(6, 20), at(8)}, {at(16), at(17, 40)}}));
  EXPECT_EQ(v.start, at(6, 20));
  EXPECT_EQ(v.end, at(17, 40));
  // A span start before the first sample does not move the window back.
  v = summariseBodyVisibility(SkyBody::sun, samples, at(5, 40), std::nullopt, {});
  EXPECT_EQ(v.windows.front().start, at(6));
  EXPECT_EQ(v.windows.back().end, at(18));
  EXPECT_EQ(v.start, at(5, 40));
  // With no span end given, the end falls back to the last sample plus its hour.
  EXPECT_EQ(v.end, at(18));
  // A first sample that is poor: the first window is not the body's first sample.
  v = summariseBodyVisibility(SkyBody::moon, {sample(6, P), sample(7, G)}, at(6, 20), std::nullopt, {});
  // The span start of 06:20 belongs to the poor 06:00 sample, so it leaves this window's start
  // alone.
  EXPECT_EQ(v.windows.front().start, at(7));

  const auto empty = summariseBodyVisibility(SkyBody::moon, {}, std::nullopt, std::nullopt, {});
  EXPECT_TRUE(isEmptyVisibility(empty));
  EXPECT_FALSE(empty.end.has_value());
  // A known span is enough to make the result count as not empty, even without samples.
  EXPECT_FALSE(isEmptyVisibility(summariseBodyVisibility(SkyBody::moon, {}, at(6), at(7), {})));
}

TEST(VisibilityWindowsTest, BestWindowIsTheLongestAndTheEarlierOnTies) {
  auto v = summariseBodyVisibility(SkyBody::sun, {sample(6, G), sample(7, P), sample(8, G), sample(9, P),
                                                  sample(10, G), sample(11, G)},
                                   std::nullopt, std::nullopt, {});
  // The windows last 60, 60 and 120 minutes, so the last one wins.
  EXPECT_EQ(v.bestWindow->start, at(10));
  v = summariseBodyVisibility(SkyBody::sun, {sample(6, G), sample(7, P), sample(8, G)}, std::nullopt, std::nullopt,
                              {});
  EXPECT_EQ(v.bestWindow->start, at(6));
  EXPECT_FALSE(summariseBodyVisibility(SkyBody::sun, {sample(6, P)}, std::nullopt, std::nullopt, {}).bestWindow);
}

TEST(VisibilityWindowsTest, BadgeLevels) {
  // The share of good samples decides between the two partial levels: two of four gives
  // partlyBlocked and three of four partlyVisible, though both rows have three samples that are
  // not poor. Fair samples alone still keep a body from being fully blocked.
  struct Case {
    std::vector<Verdict> verdicts;
    VisibleBadgeLevel level;
  } cases[] = {
      {{}, VisibleBadgeLevel::none},
      {{G, G}, VisibleBadgeLevel::fullyVisible},
      {{P, P}, VisibleBadgeLevel::fullyBlocked},
      {{G, G, F, P}, VisibleBadgeLevel::partlyBlocked},
      {{G, G, G, P}, VisibleBadgeLevel::partlyVisible},
      {{F, F}, VisibleBadgeLevel::partlyBlocked},
  };
  for (const Case& c : cases) {
    std::vector<VisibilitySample> samples;
    for (std::size_t i = 0; i < c.verdicts.size(); ++i) samples.push_back(sample(6 + static_cast<int>(i), c.verdicts[i]));
    EXPECT_EQ(visibleBadgeLevel(samples), c.level);
  }
}

TEST(VisibilityWindowsTest, ModelRatingsFromTheirCloud) {
  std::vector<VisibilitySample> samples = {sample(6, G), sample(7, G), sample(8, G), sample(9, G)};
  const double totals[] = {20, 25, 60, 70};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i].hour.cloudTotal = 30;
    samples[i].hour.modelClouds["icon_seamless"].total = totals[i];
    samples[i].hour.modelClouds["ecmwf_ifs025"].total = 66 + static_cast<double>(i);
  }
  samples[3].hour.modelClouds["gfs_seamless"].total = 10;  // one clear hour only: 60 minutes is enough

  const auto v = summariseBodyVisibility(SkyBody::sun, samples, std::nullopt, std::nullopt, {});
  // The order is neither alphabetical nor by length of run, and the indices below rely on it.
  ASSERT_EQ(v.modelSummaries.size(), 3u);
  const ModelVisibility& gfs = v.modelSummaries[0];
  const ModelVisibility& icon = v.modelSummaries[1];
  const ModelVisibility& ecmwf = v.modelSummaries[2];
  EXPECT_EQ(gfs.modelId, "gfs_seamless");
  EXPECT_EQ(gfs.verdict, Verdict::good);
  EXPECT_EQ(gfs.bestRunMinutes, 60);
  EXPECT_EQ(icon.verdict, Verdict::good);
  // The clouds of 20 and 25 % at 06:00 and 07:00 form the good run. The later 60 and 70 % end it
  // but do not spoil the verdict, although they do count in the mean of 43.75.
  EXPECT_EQ(icon.bestRunMinutes, 120);
  EXPECT_EQ(icon.runStart, at(6));
  EXPECT_EQ(icon.runEnd, at(8));
  EXPECT_DOUBLE_EQ(icon.meanValue, 43.75);
  // Differences from the overall 30 % are taken without sign, giving 21.25. Signed ones would
  // partly cancel, to 13.75.
  EXPECT_DOUBLE_EQ(*icon.meanDifference, (10 + 5 + 30 + 40) / 4.0);
  EXPECT_EQ(ecmwf.verdict, Verdict::poor);
  EXPECT_EQ(ecmwf.bestRunMinutes, 0);
  // A model that is poor throughout is still listed, but has no run.
  EXPECT_FALSE(ecmwf.runStart.has_value());

  // Runs ignore gaps in time here: 06:00 and 09:00 at 50 % make 4 hours usable.
  std::vector<VisibilitySample> gapped = {sample(6, G), sample(9, G)};
  for (auto& s : gapped) s.hour.modelClouds["icon_seamless"].total = 50;
  EXPECT_EQ(modelVisibilityFromCloud(gapped, "icon_seamless")->verdict, Verdict::fair);
  // A model with no cloud values gets no rating at all, rather than a poor one.
  EXPECT_FALSE(modelVisibilityFromCloud(gapped, "gfs_seamless").has_value());

  // icon's 120 minutes beat gfs's 60, although gfs is listed first.
  EXPECT_EQ(bestModelWindow(v.modelSummaries)->modelId, "icon_seamless");
}

TEST(VisibilityWindowsTest, ModelRatingsFromTheirOwnSamples) {
  // Out of time order on purpose. The mean value comes from the samples' own cloud: (50 + 10 + 90)
  // / 3 = 50.
  std::vector<VisibilitySample> own = {sample(8, F, 50), sample(6, G, 10), sample(7, P, 90)};
  own[0].hour.modelClouds["gfs_seamless"].total = 40;
  own[0].hour.cloudTotal = 45;
  const auto gfs = modelVisibilityFromSamples(own, "gfs_seamless");
  ASSERT_TRUE(gfs.has_value());
  EXPECT_EQ(gfs->verdict, Verdict::good);  // the 06:00 good sample alone spans 60 minutes
  EXPECT_EQ(gfs->runStart, at(6));
  EXPECT_DOUBLE_EQ(gfs->meanValue, 50);
  // Only the 08:00 hour was given totals, 40 against 45. The mean stays 5 and not 5/3, so hours
  // without them are left out instead of counting as zero.
  EXPECT_DOUBLE_EQ(*gfs->meanDifference, 5);
  EXPECT_FALSE(modelVisibilityFromSamples({}, "gfs_seamless").has_value());

  const auto fair = modelVisibilityFromSamples({sample(6, F), sample(7, P)}, "icon_seamless");
  EXPECT_EQ(fair->verdict, Verdict::fair);
  EXPECT_FALSE(fair->meanDifference.has_value());
  EXPECT_EQ(modelVisibilityFromSamples({sample(6, P)}, "icon_seamless")->verdict, Verdict::poor);

  // The body's summary takes a model's own samples over its cloud.
  std::vector<VisibilitySample> body = {sample(6, G)};
  // This cloud of 90 % would rate the model poor, so a good verdict shows that its own samples
  // were used. The empty list for icon yields no summary, which leaves one.
  body[0].hour.modelClouds["gfs_seamless"].total = 90;
  const auto v = summariseBodyVisibility(SkyBody::sun, body, std::nullopt, std::nullopt,
                                         {{"gfs_seamless", own}, {"icon_seamless", {}}});
  ASSERT_EQ(v.modelSummaries.size(), 1u);
  EXPECT_EQ(v.modelSummaries[0].verdict, Verdict::good);
}

TEST(VisibilityWindowsTest, BestModelWindowNeedsAGoodRunWithBothEnds) {
  // The first two tie at 120 minutes and the earlier in the list wins. The longer runs are passed
  // over, one for its missing end and the other for being merely fair.
  ModelVisibility a{.modelId = "gfs_seamless", .verdict = Verdict::good, .bestRunMinutes = 120,
                    .runStart = at(6), .runEnd = at(8)};
  ModelVisibility b = a;
  b.modelId = "icon_seamless";
  ModelVisibility c = a;
  c.modelId = "ecmwf_ifs025";
  c.bestRunMinutes = 300;
  c.runEnd.reset();
  ModelVisibility d = a;
  d.verdict = Verdict::fair;
  d.bestRunMinutes = 500;
  EXPECT_EQ(bestModelWindow({a, b, c, d})->modelId, "gfs_seamless");
  EXPECT_FALSE(bestModelWindow({c, d}).has_value());
}

TEST(VisibilityWindowsTest, WindowStatistics) {
  // The third and fourth arguments are cloud and altitude. Two samples share the top altitude of
  // 25, and the peak is the earlier one, at 07:00.
  VisibilityWindow window{at(6), at(9), {sample(6, G, 30, 10), sample(7, G, 10, 25), sample(8, F, 50, 25)}};
  window.samples[0].hour.cloudSpread = 4;
  window.samples[2].hour.cloudSpread = 8;
  EXPECT_EQ(windowMinCloud(window), 10);
  EXPECT_EQ(windowMeanCloud(window), 30);
  EXPECT_EQ(maxSightLineCloud(window), 50);
  // The 07:00 sample has no spread and is skipped: (4 + 8) / 2 = 6.
  EXPECT_EQ(windowMeanSpread(window), 6);
  EXPECT_EQ(windowPeakSample(window)->hour.localTime, at(7));
  const VisibilityWindow empty{at(6), at(7), {}};
  // For a window without samples the cloud figures are 0, while the spread and the peak are empty,
  // so a cloud of 0 alone does not prove a clear sky.
  EXPECT_EQ(windowMinCloud(empty), 0);
  EXPECT_EQ(windowMeanCloud(empty), 0);
  EXPECT_EQ(maxSightLineCloud(empty), 0);
  EXPECT_FALSE(windowMeanSpread(empty).has_value());
  EXPECT_FALSE(windowPeakSample(empty).has_value());
}

}  // namespace
}  // namespace orvane::weather
