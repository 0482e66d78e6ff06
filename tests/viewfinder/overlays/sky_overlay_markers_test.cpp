#include "viewfinder/overlays/sky_overlay_markers.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "map/painters/painter_canvas.h"
#include "support/scoped_port_fill.h"

namespace orvane::viewfinder {
namespace {

using base::DateTime;

map::ListedComet listed(std::string name, std::optional<double> magnitude, double altitude, double distance,
                        bool computable = true) {
  map::ListedComet comet{std::move(name), magnitude, {}};
  if (computable) {
    comet.position = [=](const DateTime&, double, double) {
      return std::optional<map::CometMarker>(map::CometMarker{"", 180, altitude, false, distance});
    };
  }
  return comet;
}

class SkyOverlayMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override { resetCometListCacheForTesting(); }
  void TearDown() override { resetCometListCacheForTesting(); }

  // A comet service that keeps the callbacks of each fetch it is asked for.
  orvane::testing::ScopedPortFill<map::SkyOverlayCometPort> fill{map::skyOverlayCometPort, [this](auto& port) {
    port.cometMode = [this] { return mode; };
    port.fetchCometList = [this](double limit, auto onList, auto onError) {
      limits.push_back(limit);
      pendingList = std::move(onList);
      pendingError = std::move(onError);
    };
    port.selectedComet = [](const DateTime&, double, double) {
      return std::optional<map::CometMarker>(map::CometMarker{"C/2023 A3", 200, 15, false, 0.5});
    };
  }};
  map::CometOverlayMode mode = map::CometOverlayMode::all;
  std::vector<double> limits;
  std::function<void(std::vector<map::ListedComet>)> pendingList;
  std::function<void(const std::string&)> pendingError;
};

TEST_F(SkyOverlayMarkersTest, RefreshesTheCometListOnlyWhenStale) {
  refreshCometListIfStale();
  refreshCometListIfStale();  // one fetch at a time
  ASSERT_EQ(limits, std::vector<double>{12});
  pendingList({listed("A", 8, 10, 1)});
  auto& cache = cometListCache();
  EXPECT_EQ(cache.revision.value(), 1);
  EXPECT_FALSE(cache.fetchRunning);
  refreshCometListIfStale();
  EXPECT_EQ(limits.size(), 1u);  // fresh
  const std::int64_t hour = 3600'000;
  cache.fetchedAtMs = DateTime::now().millisecondsSinceEpoch() - 5 * hour;
  refreshCometListIfStale();
  EXPECT_EQ(limits.size(), 1u);
  cache.fetchedAtMs = DateTime::now().millisecondsSinceEpoch() - 6 * hour;
  refreshCometListIfStale();
  ASSERT_EQ(limits.size(), 2u);
  // A failed fetch keeps the old list and its time; the next paint tries again.
  const auto fetchedAt = cache.fetchedAtMs;
  pendingError("offline");
  EXPECT_FALSE(cache.fetchRunning);
  EXPECT_EQ(cache.fetchedAtMs, fetchedAt);
  ASSERT_TRUE(cache.comets);
  EXPECT_EQ(cache.comets->size(), 1u);
  refreshCometListIfStale();
  EXPECT_EQ(limits.size(), 3u);
}

TEST_F(SkyOverlayMarkersTest, ModesChooseTheComets) {
  const DateTime time = DateTime::utc(2024, 10, 12, 18);
  EXPECT_TRUE(brightCometsAt(time, 46, 8).empty());  // no list yet
  refreshCometListIfStale();
  pendingList({listed("bright", 6, 20, 0.8), listed("no magnitude", std::nullopt, 20, 0.8),
               listed("faint", 12, 20, 0.8), listed("unknown orbit", 5, 20, 0.8, false),
               listed("low", 9, -3, 2)});
  std::vector<std::string> names;
  for (const auto& comet : cometsForSkyOverlay(map::CometOverlayMode::all, time, 46, 8)) names.push_back(comet.name);
  EXPECT_EQ(names, (std::vector<std::string>{"bright", "low"}));
  EXPECT_FALSE(cometsForSkyOverlay(map::CometOverlayMode::all, time, 46, 8)[1].aboveHorizon);
  // The selected comet shows whatever its magnitude.
  const auto selected = cometsForSkyOverlay(map::CometOverlayMode::selected, time, 46, 8);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].name, "C/2023 A3");
  EXPECT_TRUE(selected[0].aboveHorizon);
  EXPECT_TRUE(cometsForSkyOverlay(map::CometOverlayMode::off, time, 46, 8).empty());
}

SkyOverlayFrame southFrame() {
  LensProjectionState projection;
  projection.horizontalFov = 60;
  projection.verticalFov = 45;
  projection.heading = 180;
  projection.altitude = 0;
  return {projection, nullptr};
}

TEST_F(SkyOverlayMarkersTest, ABodyBelowTheHorizonIsDimmed) {
  const auto frame = southFrame();
  const auto at = projectSkyToScreen(frame.projection, 400, 300, 180, -5);
  ASSERT_TRUE(at);
  const auto paint = [&](double altitude) {
    return map::testing::paintCanvas({400, 300}, [&](QPainter& p, QSizeF size) {
      paintSkyBodyMarker(frame, p, size, QColor(0xE0, 0xE0, 0xFF), QStringLiteral("Moon"), altitude, 180, 10);
    });
  };
  const QImage below = paint(-5);
  map::testing::saveSnapshot(below, "sky_overlay_moon_below");
  EXPECT_EQ(qAlpha(below.pixel(int(at->x), int(at->y))), 120);
  const auto above = projectSkyToScreen(frame.projection, 400, 300, 180, 5);
  EXPECT_EQ(qAlpha(paint(5).pixel(int(above->x), int(above->y))), 240);
  // Behind the camera: nothing.
  EXPECT_TRUE(map::testing::blank(map::testing::paintCanvas({400, 300}, [&](QPainter& p, QSizeF size) {
    paintSkyBodyMarker(frame, p, size, Qt::white, QStringLiteral("Sun"), 10, 0, 10);
  })));
}

TEST_F(SkyOverlayMarkersTest, ACometAtOneAstronomicalUnitIsDrawnInTheFarPass) {
  refreshCometListIfStale();
  pendingList({listed("one", 6, 5, 1.0)});
  const auto frame = southFrame();
  const auto draw = [&](double minDistance, double maxDistance) {
    return map::testing::paintCanvas({400, 300}, [&](QPainter& p, QSizeF size) {
      paintCometMarkers(frame, p, size, minDistance, maxDistance);
    });
  };
  EXPECT_FALSE(map::testing::blank(draw(1, std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(map::testing::blank(draw(0, 1)));
  mode = map::CometOverlayMode::off;
  EXPECT_TRUE(map::testing::blank(draw(0, std::numeric_limits<double>::infinity())));
}

}  // namespace
}  // namespace orvane::viewfinder
