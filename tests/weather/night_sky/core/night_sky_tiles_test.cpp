/*
 * Pins down the pure arithmetic and naming behind the night sky tiles: time slots for aurora ids
 * and data keys, tile addresses, crops from zoom 8 ancestors and the eviction order of the memory
 * cache. Times are passed in, so nothing here depends on the clock.
 */
#include "weather/night_sky/core/night_sky_tiles.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

constexpr std::int64_t kMinute = 60'000;

TEST(NightSkyTiles, AuroraIdFollowsItsTimeSlot) {
  const std::int64_t now = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
  // Live slots last 15 minutes: 1'700'000'000'000 / 900'000 gives slot 1888888.
  EXPECT_EQ(auroraOverlayId(std::nullopt, now), "aurora_live_" + std::to_string(now / (15 * kMinute)));
  // Within 45 minutes of now the live oval stands in for the planning time.
  EXPECT_EQ(auroraOverlayId(now + 44 * kMinute, now), auroraOverlayId(std::nullopt, now));
  // The 45-minute limit itself already belongs to the archive, whose slots last 30 minutes; here
  // the slot is 944445.
  EXPECT_EQ(auroraOverlayId(now + 45 * kMinute, now), "aurora_arc_" + std::to_string((now + 45 * kMinute) / (30 * kMinute)));
  const std::int64_t later = now + 6 * 60 * kMinute;
  const std::string arc = auroraOverlayId(later, now);
  EXPECT_EQ(arc, "aurora_arc_" + std::to_string(later / (30 * kMinute)));
  // Moving within the half hour keeps the id; crossing the slot changes it.
  const std::int64_t slotStart = later / (30 * kMinute) * (30 * kMinute);
  EXPECT_EQ(auroraOverlayId(slotStart + 29 * kMinute, now), auroraOverlayId(slotStart, now));
  EXPECT_NE(auroraOverlayId(slotStart + 30 * kMinute, now), auroraOverlayId(slotStart, now));
}

TEST(NightSkyTiles, AuroraTimeKeys) {
  // The clock is in microseconds but the requested time is in milliseconds, hence the different
  // divisors for the two kinds of key.
  const std::int64_t nowUs = 1'700'000'000'123'456;
  const std::int64_t nowMs = nowUs / 1000;
  const std::string live = "live_" + std::to_string(nowUs / 900'000'000);
  struct Case {
    std::int64_t timeMs;
    std::string expected;
  };
  // The live window is open at both ends, so exactly 45 minutes before or after is archive. The
  // case of -1 needs division that rounds down: plain C++ division would give 0 and merge it with
  // the first slot after the epoch.
  const Case cases[] = {
      {nowMs, live},
      {nowMs + 44 * kMinute + 59'999, live},
      {nowMs - 44 * kMinute, live},
      {nowMs + 45 * kMinute, "arc_" + std::to_string((nowMs + 45 * kMinute) / 1'800'000)},
      {nowMs - 45 * kMinute, "arc_" + std::to_string((nowMs - 45 * kMinute) / 1'800'000)},
      {0, "arc_0"},
      {-1, "arc_-1"},  // the half hour before the epoch
  };
  for (const Case& c : cases) EXPECT_EQ(auroraDataKey(c.timeMs, nowUs), c.expected) << c.timeMs;
}

TEST(NightSkyTiles, TileAddresses) {
  // Placeholders pass through unchanged, so the same function can yield a URL template.
  EXPECT_EQ(lightPollutionTilePath("VIIRS_2019", "{x}", "{y}", "{z}"),
            "/tiles/tms/1.0.0/PostGIS:VIIRS_2019@EPSG:900913@png/{z}/{x}/{y}.png");
  EXPECT_EQ(lightPollutionTileKey("SB_2022", 3, 4, 5), "SB_2022/5/3/4");
  EXPECT_EQ(lightPollutionTileFile("/data", "SB_2022", 3, 4, 5),
            std::filesystem::path("/data/offline/lightpollution/SB_2022/5/3_4.png"));
}

TEST(NightSkyTiles, DeepTilesAreCutFromTheirNativeAncestor) {
  const AncestorCrop same = ancestorCrop(100, 90, 8);
  EXPECT_EQ(same.ancestorX, 100);
  EXPECT_EQ(same.side, 256);
  EXPECT_EQ(same.left, 0);
  // Zoom 10: a quarter of the ancestor's side; x = 4 * 100 + 3, y = 4 * 90 + 1.
  const AncestorCrop deep = ancestorCrop(403, 361, 10);
  // Two zooms below 8, an ancestor covers 4 by 4 tiles: 403 / 4 is 100 with remainder 3, so left
  // is 3 * 64 = 192.
  EXPECT_EQ(deep.ancestorX, 100);
  EXPECT_EQ(deep.ancestorY, 90);
  EXPECT_EQ(deep.side, 64);
  EXPECT_EQ(deep.left, 192);
  EXPECT_EQ(deep.top, 64);
  // The side halves with each zoom: 256 >> 8 is 1 at zoom 16, and by zoom 20 no pixel is left.
  EXPECT_EQ(ancestorCrop(0, 0, 16).side, 1);
  EXPECT_EQ(ancestorCrop(0, 0, 20).side, 0);
}

TEST(NightSkyTiles, CacheEvictsTheOldestInsertedKey) {
  TileBytesCache cache;
  for (int i = 0; i < 121; ++i) cache.remember("k" + std::to_string(i), "b");
  EXPECT_EQ(cache.size(), 121u);
  // Replacing a value does not renew the key's age, so k0 is still the first to go when k121
  // exceeds the 121 places.
  cache.remember("k0", "new");  // present: keeps its place
  EXPECT_EQ(*cache.find("k0"), "new");
  cache.remember("k121", "b");  // the 122nd distinct key
  EXPECT_EQ(cache.size(), 121u);
  EXPECT_EQ(cache.find("k0"), nullptr);
  EXPECT_NE(cache.find("k1"), nullptr);
  EXPECT_NE(cache.find("k121"), nullptr);
}

}  // namespace
}  // namespace orvane::weather
