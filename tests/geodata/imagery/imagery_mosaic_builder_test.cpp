// The imagery mosaic builder and its one-tile fetch, against tile services
// on the local HTTP server, with the imagery cache packs in the test's folder.
#include "geodata/imagery/imagery_mosaic_builder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QUrlQuery>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "geodata/imagery/imagery_tile_fetch.h"
#include "geodata/imagery/mosaic_tile_result.h"
#include "geodata/imagery/ports.h"
#include "geodata/imagery/terrain_imagery_sources.h"
#include "geodata/offline_packs/core/mbtiles_pack.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using S = ViewfinderSatelliteSource;
using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;
using orvane::testing::runTask;

// The colour expected in cells that received no tile.
const QColor kGround(184, 174, 156);

// Encodes a tile of one colour. PNG is lossless, so the tests can compare mosaic pixels with the
// colour exactly; a lossy format could alter it.
std::string pngOf(const QColor& colour) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A tile's colour tells which tile and which service it came from.
QColor colourOf(int x, int y, int service) { return QColor(x % 256, y % 256, service * 100); }

// One request as the tile service received it. The x is the column after wrapping, so it can
// differ from the column in the tile range.
struct TileAsk {
  std::string source;
  int x, y, z;
};

// Gives each test a local tile service, empty cache stores and a device that counts as online. The
// address port leads the sources to that service, whose handler notes each request in asked_ and
// answers with a tile coloured after its coordinates. Tests steer it through failing_ and delay_,
// then check the mosaic's pixels against colourOf and the downloads against asked_.
class ImageryMosaicBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tiles or misses left in the stores by an earlier test would change how many requests reach
    // the service.
    resetMbtilesStores();
    setOnline(true);
    server_.route("GET", "/tile", [this](const RecordedRequest& request) {
      const QUrlQuery query(QString::fromStdString(request.query));
      const TileAsk ask{query.queryItemValue("s").toStdString(), query.queryItemValue("x").toInt(),
                        query.queryItemValue("y").toInt(), query.queryItemValue("z").toInt()};
      // The request is noted before the outcome is decided, so asked_ also counts the attempts
      // that end in a 404.
      asked_.push_back(ask);
      // Failures are keyed by column and row without the zoom, and they are answered at once:
      // delay_ holds back only successful tiles.
      if (failing_.contains({ask.x, ask.y})) return LocalHttpServer::Response{.status = 404, .body = "gone"};
      // The service number ends up in the blue channel: 200 for googleChina and 100 for the rest,
      // which shows whether a cell came from the fallback.
      const int service = ask.source == "googleChina" ? 2 : 1;
      return LocalHttpServer::Response{.status = 200, .body = pngOf(colourOf(ask.x, ask.y, service)), .delay = delay_};
    });
  }
  void TearDown() override {
    common::setDeviceOfflineTest([] { return false; });  // as the test main leaves it
    common::refreshOnlineFlag();
    resetMbtilesStores();
  }

  // The installed function answers whether the device is offline, hence the negation. The flag is
  // refreshed afterwards so that it takes up the new answer.
  static void setOnline(bool online) {
    common::setDeviceOfflineTest([online] { return !online; });
    common::refreshOnlineFlag();
  }

  // The source name travels in the query, where the route reads it back to choose the service
  // colour.
  std::string urlFor(S source, int x, int y, int z) const {
    return server_.url("/tile?s=" + satelliteSourceName(source) + "&x=" + std::to_string(x) + "&y=" +
                       std::to_string(y) + "&z=" + std::to_string(z));
  }

  // The callback keeps a reference to the caller's vector, which must outlive the build. Entries
  // are appended, so a vector used for two builds holds the reports of both.
  ImageryPatchOptions withProgress(std::vector<std::pair<int, int>>& seen, bool allowPartial = false) {
    ImageryPatchOptions options;
    options.allowPartial = allowPartial;
    options.progress = [&seen](int done, int total) { seen.emplace_back(done, total); };
    return options;
  }

  LocalHttpServer server_;
  std::vector<TileAsk> asked_;
  std::set<std::pair<int, int>> failing_;
  std::chrono::milliseconds delay_{0};
  // Declared after server_, so it is filled once the server exists and destroyed before it. The
  // function it installs reaches the server through this fixture.
  orvane::testing::ScopedPortFill<ImageryTileAddressPort> port_{
      imageryTileAddressPort,
      [this](ImageryTileAddressPort& port) {
        port.tileUrl = [this](S source, int x, int y, int z) { return urlFor(source, x, y, z); };
      }};
};

// A box around 46.5 N 8 E of about 3 x 2 tiles at zoom 12.
constexpr double kNorth = 46.55, kEast = 8.2, kSouth = 46.5, kWest = 8.0;

TEST_F(ImageryMosaicBuilderTest, BuildsACompleteMosaicAndCachesItsTiles) {
  const TerrainImagery imagery = terrainImageryFor(S::tiandituSatellite);
  std::vector<std::pair<int, int>> seen;
  const auto mosaic = runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest, withProgress(seen)));
  ASSERT_TRUE(mosaic.has_value());
  const ImageryTileRange range = tileRangeAt(imagery, 12, kNorth, kEast, kSouth, kWest);
  EXPECT_EQ(mosaic->zoom, 12);
  EXPECT_EQ(mosaic->originX, range.x0);
  EXPECT_EQ(mosaic->originY, range.y0);
  EXPECT_TRUE(mosaic->complete);
  EXPECT_EQ(mosaic->imagery.source, S::tiandituSatellite);
  ASSERT_EQ(mosaic->image.size(), QSize(256 * range.columns(), 256 * range.rows()));
  for (int column = 0; column < range.columns(); ++column) {
    for (int row = 0; row < range.rows(); ++row) {
      const QColor expected = colourOf(range.x0 + column, range.y0 + row, 1);
      // The sample is taken at the middle of the cell, and colourOf encodes column and row, so a
      // tile drawn into the wrong cell shows up as a wrong colour.
      EXPECT_EQ(mosaic->image.pixelColor(column * 256 + 128, row * 256 + 128), expected) << column << "," << row;
    }
  }
  // A point's pixel lies in the cell of its own tile, as far into it as the
  // point lies into the tile.
  for (const auto& [latitude, longitude] : {std::pair{46.52, 8.1}, std::pair{46.549, 8.001}}) {
    const ImageryTilePoint tile = imagery.computeTileForPoint(12, latitude, longitude);
    const ImageryTilePoint pixel = mosaic->pixelAt(latitude, longitude);
    EXPECT_NEAR(pixel.x, (tile.x - range.x0) * 256, 1e-6);
    EXPECT_NEAR(pixel.y, (tile.y - range.y0) * 256, 1e-6);
    EXPECT_EQ(mosaic->image.pixelColor(static_cast<int>(pixel.x), static_cast<int>(pixel.y)),
              colourOf(static_cast<int>(tile.x), static_cast<int>(tile.y), 1));
  }
  const int total = static_cast<int>(range.columns() * range.rows());
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(total));
  // Progress must count up by one with a fixed total, whichever tile finishes first.
  for (int i = 0; i < total; ++i) EXPECT_EQ(seen[i], std::make_pair(i + 1, total));
  EXPECT_EQ(asked_.size(), static_cast<std::size_t>(total));

  // Offline, the same mosaic comes whole from the cache packs.
  setOnline(false);
  const auto again = runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest));
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(again->complete);
  // The request count has not moved since the first build, so these tiles came from the stores.
  // Zoom 12 lies within the cached levels.
  EXPECT_EQ(asked_.size(), static_cast<std::size_t>(total));
  EXPECT_EQ(again->image.pixelColor(128, 128), mosaic->image.pixelColor(128, 128));
}

TEST_F(ImageryMosaicBuilderTest, OfflineSkipsDownloadsAndForgetsItsMisses) {
  const TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
  setOnline(false);
  EXPECT_FALSE(runTask(checkNetworkOnline()));
  EXPECT_FALSE(runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest)).has_value());
  const auto offlineTile = runTask(fetchImageryTile(2139, 1438, 12, imagery));
  EXPECT_FALSE(offlineTile.image.has_value());
  // Being offline yields no image but is not reported as a network failure, the outcome that
  // counts towards aborting a pass.
  EXPECT_FALSE(offlineTile.networkFailure);
  EXPECT_TRUE(asked_.empty());
  // Back online, the tiles missed offline are asked for.
  setOnline(true);
  EXPECT_TRUE(runTask(checkNetworkOnline()));
  // The stores are deliberately not reset before this second build: a miss remembered from the
  // offline one would keep its tile from being asked for.
  const auto mosaic = runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest));
  ASSERT_TRUE(mosaic.has_value());
  EXPECT_TRUE(mosaic->complete);
  EXPECT_FALSE(asked_.empty());
}

TEST_F(ImageryMosaicBuilderTest, AMissingTileSpoilsTheMosaicUnlessPartialIsAllowed) {
  const TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
  const ImageryTileRange range = tileRangeAt(imagery, 12, kNorth, kEast, kSouth, kWest);
  // The failing tile is the north-west corner, cell (0, 0) of the mosaic, so its pixels are easy
  // to find below.
  failing_.insert({static_cast<int>(range.x0), static_cast<int>(range.y0)});
  std::vector<std::pair<int, int>> seen;
  EXPECT_FALSE(runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest, withProgress(seen))).has_value());
  // The failed tile is asked in each of the three passes, counted once.
  const auto failures = std::count_if(asked_.begin(), asked_.end(), [&](const TileAsk& ask) {
    return ask.x == range.x0 && ask.y == range.y0;
  });
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(range.columns() * range.rows()));

  // Only the failing tile is still missing from the cache. The progress entries are appended to
  // those of the first build and are not checked again.
  const auto partial = runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest, withProgress(seen, true)));
  ASSERT_TRUE(partial.has_value());
  EXPECT_FALSE(partial->complete);
  EXPECT_EQ(partial->image.pixelColor(128, 128), kGround);
  EXPECT_EQ(partial->image.pixelColor(256 + 128, 128), colourOf(range.x0 + 1, range.y0, 1));
}

TEST_F(ImageryMosaicBuilderTest, NetworkFailuresAbortThePassAndTheFallbackFillsIn) {
  // A refused connection is a network failure, unlike the 404 of the missing-tile test, which lets
  // the passes go on.
  const int refused = LocalHttpServer::unusedPort();
  int primaryAttempts = 0;
  TerrainImagery primary = terrainImageryFor(S::googleOfficial);
  // The counter stands in for asked_, because refused requests do not reach the local service. The
  // builder captures refused and primaryAttempts by reference, so both must outlive the build.
  primary.urlBuilder = [&](int, int, int) {
    ++primaryAttempts;
    return "http://127.0.0.1:" + std::to_string(refused) + "/tile";
  };
  std::vector<std::pair<int, int>> seen;
  ImageryPatchOptions options = withProgress(seen);
  // The fallback descriptor gets its address from the port, not from the urlBuilder replaced
  // above, so its tiles come from the local service.
  options.fallback = fallbackTerrainImagery(primary);
  ASSERT_TRUE(options.fallback.has_value());
  EXPECT_EQ(options.fallback->source, S::googleChina);
  // 0.2 x 0.2 degrees: 4 x 4 tiles at zoom 12.
  const auto mosaic = runTask(buildPatch(primary, 12, 46.7, 8.2, 46.5, 8.0, options));
  ASSERT_TRUE(mosaic.has_value());
  const ImageryTileRange range = tileRangeAt(primary, 12, 46.7, 8.2, 46.5, 8.0);
  const int total = static_cast<int>(range.columns() * range.rows());
  // With more than 10 tiles, the upper limit of 10 attempts below tells an aborted pass from one
  // that tried them all.
  ASSERT_GT(total, 10);
  // The sixth failure in a row stopped the pass; the five workers had at most
  // four more downloads under way.
  EXPECT_GE(primaryAttempts, 6);
  EXPECT_LE(primaryAttempts, 10);
  EXPECT_TRUE(mosaic->complete);
  EXPECT_EQ(mosaic->imagery.source, S::googleOfficial);  // the source asked for
  EXPECT_EQ(mosaic->image.pixelColor(128, 128), colourOf(range.x0, range.y0, 2));
  // Only the fallback's requests arrive here, one for each tile, so none was fetched twice.
  EXPECT_EQ(asked_.size(), static_cast<std::size_t>(total));
  // The tiles the first pass tried and the fallback fetched again count once.
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) EXPECT_EQ(seen[i], std::make_pair(i + 1, total));
}

TEST_F(ImageryMosaicBuilderTest, FiveFailuresInARowDoNotAbortSixDo) {
  delay_ = std::chrono::milliseconds(300);  // every refusal comes before any tile
  const int refused = LocalHttpServer::unusedPort();
  for (const int failures : {5, 6}) {
    SCOPED_TRACE(failures);
    resetMbtilesStores();
    asked_.clear();
    int built = 0;
    TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
    // A cacheId of its own keeps each round from finding the tiles stored by the other.
    imagery.cacheId = "failures" + std::to_string(failures);
    imagery.urlBuilder = [&](int x, int y, int z) {
      // The first addresses built are the refused ones: with 5 the sixth address already leads to
      // the service, with 6 only the seventh does. A tile arriving between the refusals would
      // break the row, which is why the service answers late.
      return ++built <= failures ? "http://127.0.0.1:" + std::to_string(refused) + "/tile"
                                 : urlFor(S::geovisSatellite, x, y, z);
    };
    // Partial mosaics are allowed so that the aborted round also returns one, and the two rounds
    // differ only in the complete flag.
    const auto mosaic = runTask(buildPatch(imagery, 12, 46.7, 8.2, 46.5, 8.0, {.allowPartial = true}));
    ASSERT_TRUE(mosaic.has_value());
    // Five: the pass goes on and the second pass fetches the five again.
    // Six: the pass stops, and without a fallback no pass follows.
    EXPECT_EQ(mosaic->complete, failures == 5);
  }
}

TEST_F(ImageryMosaicBuilderTest, CancellingYieldsNothing) {
  const TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
  bool cancel = false;
  ImageryPatchOptions options;
  // The flag is raised from inside the progress callback once two tiles are done, so the
  // cancellation arrives while the build is running and not before it starts.
  options.progress = [&](int done, int) { cancel = done >= 2; };
  options.cancelled = [&] { return cancel; };
  EXPECT_FALSE(runTask(buildPatch(imagery, 12, kNorth, kEast, kSouth, kWest, options)).has_value());
  EXPECT_LT(asked_.size(), 6u);
}

TEST_F(ImageryMosaicBuilderTest, RowsBeyondThePoleStayGroundAndNeverSpoilTheMosaic) {
  const TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
  std::vector<std::pair<int, int>> seen;
  const auto mosaic = runTask(buildPatch(imagery, 2, 89.9, 10, 80, 0, withProgress(seen)));
  ASSERT_TRUE(mosaic.has_value());
  EXPECT_TRUE(mosaic->complete);
  // At 89.9 N the row is (1 - 7.04 / pi) * 2, about -2.48, so the mosaic starts at row -3. The
  // southern edge at 80 N lies in row 0, which leaves three rows above the world and one inside
  // it.
  ASSERT_LT(mosaic->originY, 0);
  const int rows = mosaic->image.height() / 256;
  // Cells without a tile are reported as well, so progress still reaches its total when part of
  // the box lies beyond the pole.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(rows * mosaic->image.width() / 256));
  EXPECT_EQ(mosaic->image.pixelColor(128, 128), kGround);  // row -3: above the world
  for (const TileAsk& ask : asked_) EXPECT_GE(ask.y, 0);
}

TEST_F(ImageryMosaicBuilderTest, ColumnsPastTheAntimeridianWrap) {
  const TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
  // A column at zoom 6 is 5.625 degrees wide: 178 E gives 358 / 5.625 = 63.6 and 180.4 gives
  // 64.07. Column 64 wraps to 0.
  const auto mosaic = runTask(buildPatch(imagery, 6, 10, 180.4, 9, 178));
  ASSERT_TRUE(mosaic.has_value());
  std::set<int> columns;
  for (const TileAsk& ask : asked_) columns.insert(ask.x);
  EXPECT_EQ(columns, (std::set<int>{63, 0}));
  EXPECT_EQ(mosaic->originX, 63);
  // Red carries the column modulo 256, so an unwrapped request would show 64 here.
  EXPECT_EQ(mosaic->image.pixelColor(256 + 128, 128).red(), 0);  // the wrapped column
  // 0.5 degrees past the antimeridian is 0.5 / 360 x 64 tiles into column 1,
  // written either way round; 0.5 degrees short of it lies in column 0.
  const double into = 0.5 / 360 * 64 * 256;
  // Longitude -179.5 is tile 0.09, far left of the origin 63. Adding the 64 columns of the world
  // puts it at (64.09 - 63) * 256, about 278.8.
  EXPECT_NEAR(mosaic->pixelAt(9.5, -179.5).x, 256 + into, 1e-6);
  EXPECT_NEAR(mosaic->pixelAt(9.5, 180.5).x, 256 + into, 1e-6);
  EXPECT_NEAR(mosaic->pixelAt(9.5, 179.5).x, 256 - into, 1e-6);
}

// A reply that arrives, even a 404, an empty body or junk, is no network failure; only a refused
// connection and a time-out are. The difference matters to the builder, which gives up a pass
// after six network failures in a row.
TEST_F(ImageryMosaicBuilderTest, OneTileFetchReportsOnlyNetworkFailuresAsSuch) {
  server_.route("GET", "/empty", LocalHttpServer::Response{.status = 200, .body = ""});
  server_.route("GET", "/junk", LocalHttpServer::Response{.status = 200, .body = "<html>no tile</html>"});
  server_.route("GET", "/slow", LocalHttpServer::Response{.status = 200, .body = "x", .delay = std::chrono::seconds(3)});
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/t";
  struct Case {
    const char* name;
    std::string url;
    bool image;
    bool networkFailure;
  };
  const Case cases[] = {
      {"tile", urlFor(S::geovisSatellite, 1, 2, 3), true, false},
      {"missing", server_.url("/nothing"), false, false},
      {"empty body", server_.url("/empty"), false, false},
      {"not an image", server_.url("/junk"), false, false},
      {"no address", "", false, false},
      {"refused", refused, false, true},
      {"time-out", server_.url("/slow"), false, true},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // The cases all ask for the same tile, so the stores are emptied to keep one outcome from
    // affecting the next.
    resetMbtilesStores();
    TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
    // Far shorter than the 3 s delay of the slow route, so that case ends in a time-out without
    // holding up the test.
    imagery.timeout = std::chrono::milliseconds(300);
    imagery.urlBuilder = [&](int, int, int) { return item.url; };
    const ImageryTileFetch fetch = runTask(fetchImageryTile(1, 2, 3, imagery));
    EXPECT_EQ(fetch.image.has_value(), item.image);
    EXPECT_EQ(fetch.networkFailure, item.networkFailure);
  }
}

TEST_F(ImageryMosaicBuilderTest, OnlyZoomsOfTheCacheLevelsAreCached) {
  const TerrainImagery imagery = terrainImageryFor(S::geovisSatellite);
  for (const int zoom : {6, 7, 13, 14, 19, 21, 22}) {
    SCOPED_TRACE(zoom);
    // Only the request list is cleared. The stores need no reset, since each zoom makes the tile a
    // new one.
    asked_.clear();
    ASSERT_TRUE(runTask(fetchImageryTile(1, 1, zoom, imagery)).image.has_value());
    // The second fetch is the actual check: it adds a request only if the first one left nothing
    // in the cache. Zooms 19 to 22 exceed this source's maxZoom of 18, yet the fetch still returns
    // an image for them.
    ASSERT_TRUE(runTask(fetchImageryTile(1, 1, zoom, imagery)).image.has_value());
    const bool cached = zoom >= 7 && zoom <= 21;
    EXPECT_EQ(asked_.size(), cached ? 1u : 2u);
  }
}

TEST(ImageryCacheLevelTest, LevelsAndPackNamesFollowTheTable) {
  struct Row {
    OfflineMapQuality quality;
    const char* name;
    int minZoom, maxZoom;
  };
  const Row rows[] = {{OfflineMapQuality::overview, "overview", 7, 13},
                      {OfflineMapQuality::detail, "detail", 12, 18},
                      {OfflineMapQuality::hiRes, "hiRes", 15, 21}};
  for (const Row& row : rows) {
    const OfflineMapLevel& level = offlineMapLevel(row.quality);
    EXPECT_STREQ(level.name, row.name);
    EXPECT_EQ(level.lowestZoom, row.minZoom);
    EXPECT_EQ(level.highestZoom, row.maxZoom);
  }
  // The zoom ranges overlap, and the coarser level wins: 13 is also in detail but belongs to
  // overview, and 18 is also in hiRes but belongs to detail.
  const std::pair<int, std::optional<OfflineMapQuality>> byZoom[] = {
      {6, std::nullopt}, {7, OfflineMapQuality::overview}, {13, OfflineMapQuality::overview},
      {14, OfflineMapQuality::detail}, {18, OfflineMapQuality::detail}, {19, OfflineMapQuality::hiRes},
      {21, OfflineMapQuality::hiRes}, {22, std::nullopt}};
  for (const auto& [zoom, quality] : byZoom) EXPECT_EQ(offlineMapQualityOfZoom(zoom), quality) << zoom;
  // Zoom 10 belongs to overview, whose lowest zoom is 7, so the pack is the tile's ancestor three
  // zooms up: 300 / 8 = 37 and 400 / 8 = 50, both rounded down. The name is the zoom in two
  // digits, then 37 and 50 as the four-digit hexadecimal numbers 0025 and 0032.
  const auto pack = mbtilesPackFor({300, 400, 10});
  ASSERT_TRUE(pack.has_value());
  EXPECT_EQ(pack->packTile, (common::TileKey{37, 50, 7}));
  EXPECT_EQ(pack->name, "0700250032");
}

TEST(TerrainImagerySourcesTest, AddressesAreAskedAnewForEveryTile) {
  std::string host = "http://first";
  // The host is captured by reference, so changing it after the descriptor is made shows whether
  // the address is computed per call or was stored.
  orvane::testing::ScopedPortFill<ImageryTileAddressPort> port(imageryTileAddressPort, [&](ImageryTileAddressPort& p) {
    p.tileUrl = [&](S, int x, int, int) { return host + "/" + std::to_string(x); };
  });
  const TerrainImagery imagery = terrainImageryFor(S::tiandituSatellite);
  EXPECT_EQ(imagery.urlBuilder(4, 0, 1), "http://first/4");
  host = "http://second";
  EXPECT_EQ(imagery.urlBuilder(4, 0, 1), "http://second/4");
  EXPECT_FALSE(fallbackTerrainImagery(terrainImageryFor(S::amapSatellite)).has_value());
  EXPECT_EQ(fallbackTerrainImagery(terrainImageryFor(S::googleChina))->source, S::googleOfficial);
}

TEST(TerrainImagerySourcesTest, WithoutAddressesNothingIsAsked) {
  orvane::testing::ScopedPortFill<ImageryTileAddressPort> port(imageryTileAddressPort,
                                                               [](ImageryTileAddressPort& p) { p.tileUrl = {}; });
  // With no address function installed the builder returns an empty string instead of calling it.
  // A fetch treats an empty address as no image, without a network failure.
  EXPECT_EQ(terrainImageryFor(S::googleOfficial).urlBuilder(1, 1, 1), "");
}

TEST(MosaicTileResultTest, OnlyTheMiddleCellWithAnImageIsTheCentre) {
  const QImage tile(4, 4, QImage::Format_RGB32);
  EXPECT_TRUE(hasCentreTile({1, 1, tile}));
  EXPECT_FALSE(hasCentreTile({1, 1, std::nullopt}));
  // An optional that holds a null QImage counts as no image, just like an empty optional.
  EXPECT_FALSE(hasCentreTile({1, 1, QImage()}));
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      if (column != 1 || row != 1) EXPECT_FALSE(hasCentreTile({column, row, tile})) << column << row;
    }
  }
}

TEST(ImageryMosaicTest, DisposingTwiceReleasesOnce) {
  ImageryMosaic mosaic;
  mosaic.image = QImage(256, 256, QImage::Format_RGB32);
  // The first call frees the image and sets the disposed flag. That flag, not the state of the
  // image, makes a second call do nothing, so an image assigned afterwards survives.
  disposeImageryMosaic(mosaic);
  EXPECT_TRUE(mosaic.disposed);
  EXPECT_TRUE(mosaic.image.isNull());
  mosaic.image = QImage(1, 1, QImage::Format_RGB32);  // a second call leaves anything alone
  disposeImageryMosaic(mosaic);
  EXPECT_FALSE(mosaic.image.isNull());
}

}  // namespace
}  // namespace orvane::geodata
