#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/calendar_date.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/elevation_services.h"
#include "planning/skyglow/core/night_light_tiles.h"
#include "planning/skyglow/night_light_source.h"
#include "planning/skyglow/skyglow_dome_source.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/preferences.h"
#include "support/gzip_writer.h"
#include "support/hgt_fixture.h"
#include "support/local_http_server.h"
#include "support/test_isolation.h"

namespace orvane::planning {

// A PNG of `width` x `height` whose red channel is `red(x, y)` (green and
// blue differ, so a decoder that reads another channel is caught).
inline std::string pngOf(int width, int height, const std::function<int(int x, int y)>& red) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(red(x, y), 99, 250));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The candidate dates of the night-light search: the UTC date of 24 hours
// ago first.
inline base::CalendarDate candidateDate(int index) {
  const auto today =
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now().time_since_epoch()).count();
  return base::CalendarDate::fromDaysSinceEpoch(today - 1 - index);
}

// Serves the night-light tiles and the elevation tiles from a local server,
// with the tile cache in the test's own temporary folder and every memory
// forgotten.
class SkyglowServiceTest : public ::testing::Test {
 public:
  struct Asked {
    int date, column, row;
    bool operator==(const Asked&) const = default;
  };

 protected:
  // What a night-light tile of (candidate date index, column, row) answers;
  // none gives 404.
  using NightLights = std::function<std::optional<std::string>(int dateIndex, int column, int row)>;
  // What an elevation tile answers by name; none gives 404.
  using Elevation = std::function<std::optional<std::string>(const std::string& name)>;

  SkyglowServiceTest() {
    const char* previous = std::getenv("TMPDIR");
    if (previous) previousTemp_ = previous;
    temp_ = testing::testHome() / "tmp";
    std::filesystem::create_directories(temp_);
    setenv("TMPDIR", temp_.c_str(), 1);
    forgetSkyglowMemories();
    SkyglowLayerState& layer = SkyglowLayerState::instance();
    layer.currentDome.reset();
    layer.currentKey.reset();
    layer.pendingKey.reset();
    platform::Preferences::instance().setString(kGibsBaseUrlKey, server.baseUrl());
    platform::Preferences::instance().setString(geodata::kHgtTileBaseUrlKey, server.baseUrl());
    server.route("GET", "/API/index.php", [this](const testing::RecordedRequest& request) {
      const std::string prefix = "api=getHTFD&fname=";
      if (!request.query.starts_with(prefix)) return testing::LocalHttpServer::Response{.status = 400};
      const std::string name = request.query.substr(prefix.size());
      elevationAsked.push_back(name);
      if (failing) return testing::LocalHttpServer::Response{.raw = "no HTTP"};
      std::optional<std::string> body = elevation ? elevation(name) : std::nullopt;
      if (!body) return testing::LocalHttpServer::Response{.status = 404};
      return testing::LocalHttpServer::Response{.body = *body};
    });
  }
  ~SkyglowServiceTest() override {
    forgetSkyglowMemories();
    if (previousTemp_) {
      setenv("TMPDIR", previousTemp_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Routes the tiles of the columns and rows for all 18 candidate dates.
  void serveNightLights(std::vector<int> columns, std::vector<int> rows) {
    for (int d = 0; d < 18; ++d) {
      for (const int column : columns) {
        for (const int row : rows) {
          server.route("GET", nightLightTilePath(candidateDate(d), column, row),
                       [this, d, column, row](const testing::RecordedRequest&) {
                         nightLightsAsked.push_back({d, column, row});
                         if (failing) return testing::LocalHttpServer::Response{.raw = "no HTTP"};
                         if (nightLightStatus) return testing::LocalHttpServer::Response{.status = *nightLightStatus};
                         std::optional<std::string> body = nightLights ? nightLights(d, column, row) : std::nullopt;
                         if (!body) return testing::LocalHttpServer::Response{.status = 404};
                         return testing::LocalHttpServer::Response{.body = *body};
                       });
        }
      }
    }
  }

  std::filesystem::path cacheFolder() const { return temp_ / "orvanepro_skyglow_tiles"; }

  testing::LocalHttpServer server;
  NightLights nightLights;
  Elevation elevation;
  // Every request fails (the answer is no HTTP), as when the link is down.
  bool failing = false;
  // Every night-light tile answers this status without a body.
  std::optional<int> nightLightStatus;
  std::vector<Asked> nightLightsAsked;
  std::vector<std::string> elevationAsked;

 private:
  std::filesystem::path temp_;
  std::optional<std::string> previousTemp_;
};

// The gzip answer of an elevation tile whose stored sample (row from the
// north, column) has `height`.
inline std::string elevationReply(const std::function<std::int16_t(int row, int column)>& height) {
  return testing::gzipOf(testing::hgtTileBytes(height));
}

}  // namespace orvane::planning
