#include "planning/sky_art/artwork_sky_layer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLinearGradient>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <cmath>
#include <map>

#include "planning/sky_art/core/sky_horizon_converter.h"

namespace orvane::planning {
namespace {

// Creates the folder if needed, because QImage::save does not create missing folders.
QString shotPath(const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/planning_view_snapshots");
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// A drawing: a dim shaded ground under a bright ring and cross, so that the
// tint's tone curve keeps the ground faint and the figure strong.
std::string drawingPng() {
  QImage image(300, 400, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient ground(0, 0, 300, 0);
  ground.setColorAt(0, QColor(30, 30, 30));
  ground.setColorAt(1, QColor(140, 140, 140));
  painter.fillRect(image.rect(), ground);
  painter.setPen(QPen(QColor(250, 250, 250), 14));
  painter.drawEllipse(QRectF(40, 60, 220, 280));
  painter.drawLine(150, 20, 150, 380);
  painter.drawLine(20, 200, 280, 200);
  // The painter must let go of the image before it is saved.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Answers each path with the same drawing and counts the reads per path. The reader keeps a
// pointer to this object, so it has to outlive the loader; the tests declare it first.
struct Assets {
  std::map<std::string, int> reads;
  ConstellationArtLoader::ReadAsset reader() {
    // The path is taken by value, so the coroutine holds its own copy.
    return [this](std::string path) -> QCoro::Task<std::string> {
      ++reads[path];
      co_return drawingPng();
    };
  }
};

// Time stands still until a test adds to now, which makes the fade repeatable. The clock function
// points at this object, so it must outlive the loader as well.
struct TestClock {
  std::int64_t now = 0;
  ConstellationArtLoader::Clock clock() {
    return [this] { return now; };
  }
};

// 2026-01-15 12:00 UTC, 21:00 in Tokyo: Orion stands high in the south.
constexpr std::int64_t kEvening = 1768478400000;
constexpr double kLatitude = 35.68, kLongitude = 139.69;
const QSizeF kCanvas(400, 400);

// A flat view of 40 degrees centred on a direction, 10 px a degree; nothing
// more than 90 degrees away.
ArtworkProjection viewToward(double altitude0, double azimuth0) {
  return [=](double altitude, double azimuth) -> std::optional<QPointF> {
    // Takes the short way round north: 359 against 1 gives -2 and not 358.
    double dAz = std::remainder(azimuth - azimuth0, 360.0);
    if (std::abs(dAz) > 90 || std::abs(altitude - altitude0) > 90) return std::nullopt;
    // Azimuth steps shrink with the cosine of the altitude, so 10 degrees aside at altitude 60 are
    // 50 px. The altitude is subtracted because y grows downwards: 4 degrees higher is y = 160.
    return QPointF(200 + dAz * std::cos(altitude0 * M_PI / 180) * 10, 200 - (altitude - altitude0) * 10);
  };
}

// Altitude and azimuth of the middle of the picture. Centring a view on them puts that point at
// pixel (200, 200).
std::pair<double, double> orionCentre(std::int64_t ms) {
  const ArtworkSkyPoint centre = skyPositionOfImagePoint(*findConstellationArtwork("Ori"), {0.5, 0.5});
  return converterHorizontal(createSkyHorizonConverter(ms, kLatitude, kLongitude), centre.raHours, centre.dec);
}

// Starts fully transparent, so a pixel with any alpha at all has been drawn on.
QImage blank() {
  QImage image(kCanvas.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

int visiblePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  }
  return count;
}

// Each call paints a fresh canvas, so the results of two draws can be compared without one lying
// under the other.
QImage draw(std::int64_t ms, const ArtworkProjection& projection, double opacity, ConstellationArtLoader& loader,
            const ArtworkLayerOptions& options = {}) {
  QImage image = blank();
  QPainter painter(&image);
  drawConstellationArtworks(painter, base::DateTime::fromMillisecondsSinceEpoch(ms, true), projection, kCanvas,
                            kLatitude, kLongitude, opacity, 60, options, loader);
  painter.end();
  return image;
}

TEST(ArtworkSkyLayer, DrawsOrionWarpedOntoTheSkyOnceItsImagesArrive) {
  Assets assets;
  TestClock time;
  ConstellationArtLoader loader(assets.reader(), time.clock());
  const auto [altitude, azimuth] = orionCentre(kEvening);
  ASSERT_GT(altitude, 30) << "Orion is up that evening";
  const ArtworkProjection projection = viewToward(altitude, azimuth);
  EXPECT_EQ(visiblePixels(draw(kEvening, projection, 1, loader)), 0) << "nothing loaded yet: requested only";
  // Each cache has one request under way for Orion, the small image and the large one, which makes
  // 2.
  EXPECT_EQ(loader.smallArtworkCache().loadsInFlight.count("Ori") + loader.largeArtworkCache().loadsInFlight.count("Ori"), 2u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  // The clock has not moved since the images arrived, so their fade has not begun to show.
  EXPECT_EQ(visiblePixels(draw(kEvening, projection, 1, loader)), 0) << "both images at fade 0";
  time.now += 1000;
  const QImage shot = draw(kEvening, projection, 1, loader);
  EXPECT_GT(visiblePixels(shot), 2000);
  // The image centre is where the cross meets: warm and well visible there.
  const QColor centre = shot.pixelColor(200, 200);
  EXPECT_GT(centre.alpha(), 40);
  EXPECT_GT(centre.red(), centre.blue()) << "the warm tint";
  // Far off the figure the sky stays clear.
  EXPECT_EQ(shot.pixelColor(5, 395).alpha(), 0);
  QImage framed(kCanvas.toSize(), QImage::Format_ARGB32_Premultiplied);
  framed.fill(QColor(6, 10, 24));
  // The temporary painter ends with this statement, before the image is saved.
  QPainter(&framed).drawImage(0, 0, shot);
  EXPECT_TRUE(framed.save(shotPath("constellation_artwork_layer")));
  EXPECT_EQ(assets.reads["assets/sky/constellation_art_orion.webp"], 2) << "one read per cache";

  // Half the opacity, about half the strength.
  const QColor dim = draw(kEvening, projection, 0.5, loader).pixelColor(200, 200);
  EXPECT_NEAR(dim.alphaF(), centre.alphaF() / 2, 0.05);
}

TEST(ArtworkSkyLayer, OpacityZeroOrAnEmptyCanvasDrawsAndTouchesNothing) {
  Assets assets;
  ConstellationArtLoader loader(assets.reader());
  const auto [altitude, azimuth] = orionCentre(kEvening);
  // Tests that ran earlier may have built meshes, so the count is noted here and compared
  // afterwards.
  const int builds = artworkMeshBuildCount();
  EXPECT_EQ(visiblePixels(draw(kEvening + 3600000 * 7, viewToward(altitude, azimuth), 0, loader)), 0);
  QImage image = blank();
  QPainter painter(&image);
  drawConstellationArtworks(painter, base::DateTime::fromMillisecondsSinceEpoch(kEvening + 3600000 * 7, true),
                            viewToward(altitude, azimuth), QSizeF(0, 400), kLatitude, kLongitude, 1, 60, {}, loader);
  painter.end();
  EXPECT_EQ(artworkMeshBuildCount(), builds);
  EXPECT_EQ(loader.loadsInFlight(), 0);
  EXPECT_TRUE(assets.reads.empty());
}

TEST(ArtworkSkyLayer, MeshesAreKeptForTwoSecondSlots) {
  Assets assets;
  TestClock time;
  ConstellationArtLoader loader(assets.reader(), time.clock());
  const auto [altitude, azimuth] = orionCentre(kEvening);
  const ArtworkProjection projection = viewToward(altitude, azimuth);
  // The time is a multiple of 2000 ms, so +100 and +1600 share a slot and +2000 opens the next.
  const std::int64_t slot = kEvening + 20000;  // a slot's start
  draw(slot + 100, projection, 1, loader);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  time.now += 1000;
  draw(slot + 100, projection, 1, loader);
  // Noted after a draw with the images loaded and faded in, so the counts below change through
  // time and options alone.
  const int builds = artworkMeshBuildCount();
  draw(slot + 1600, projection, 1, loader);
  EXPECT_EQ(artworkMeshBuildCount(), builds) << "1.5 s later in the same slot";
  draw(slot + 2000, projection, 1, loader);
  EXPECT_EQ(artworkMeshBuildCount(), builds + 1) << "the next slot converts again";
  ArtworkLayerOptions engine;
  // The time stays the same and just the conversion changes, so the extra build shows that a kept
  // mesh is tied to the conversion too.
  engine.useSkyPointAltAz = true;
  const QImage bySkyPoint = draw(slot + 2000, projection, 1, loader, engine);
  EXPECT_EQ(artworkMeshBuildCount(), builds + 2) << "another conversion choice";
  EXPECT_GT(visiblePixels(bySkyPoint), 2000) << "the engine's sky points place it too";
}

TEST(ArtworkSkyLayer, AnArtworkBelowTheHorizonIsNeitherDrawnNorLoaded) {
  Assets assets;
  ConstellationArtLoader loader(assets.reader());
  // Twelve hours later Orion is down; the view still looks where it was.
  const std::int64_t morning = kEvening + 12 * 3600000;
  const auto [altitude, azimuth] = orionCentre(morning);
  ASSERT_LT(altitude, -20);
  EXPECT_EQ(visiblePixels(draw(morning, viewToward(30, azimuth), 1, loader)), 0);
  // The reader counts its calls, so an empty map means that no image was asked of it.
  EXPECT_TRUE(assets.reads.empty());
}

TEST(ArtworkSkyLayer, CoverageModeDrawsEveryShowingArtworkFromSmallImagesOnly) {
  Assets assets;
  TestClock time;
  ConstellationArtLoader loader(assets.reader(), time.clock());
  const auto [altitude, azimuth] = orionCentre(kEvening);
  ArtworkLayerOptions coverage;
  coverage.coverageMode = true;
  // Orion off the focus centre but on the canvas still counts in coverage mode.
  const ArtworkProjection aside = viewToward(altitude, azimuth + 12);
  // The view is turned 12 degrees aside. With Orion above 30 degrees that moves it less than 104
  // px left of the centre (120 px times the cosine), so it stays on the canvas.
  draw(kEvening + 40000, aside, 1, loader, coverage);
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.loadsInFlight() == 0; }, 10000));
  time.now += 1000;
  const QImage image = draw(kEvening + 40000, aside, 1, loader, coverage);
  EXPECT_GT(visiblePixels(image), 1000);
  EXPECT_TRUE(loader.smallArtworkCache().contains("Ori"));
  // Neither stored nor on its way: the size and the loads in flight are both checked, as either
  // alone could miss a large image.
  EXPECT_EQ(loader.largeArtworkCache().size(), 0u) << "no large image in coverage mode";
  EXPECT_TRUE(loader.largeArtworkCache().loadsInFlight.empty());
  QImage framed(kCanvas.toSize(), QImage::Format_ARGB32_Premultiplied);
  framed.fill(QColor(6, 10, 24));
  QPainter(&framed).drawImage(0, 0, image);
  EXPECT_TRUE(framed.save(shotPath("constellation_artwork_coverage")));
}

// A 2 x 2 cell mesh: 8 triangles. A corner without projection drops those
// that use it; an over-long edge drops its triangle; the rest are drawn.
TEST(ArtworkMeshDrawing, DropsTrianglesWithMissingCornersOrLongEdges) {
  ArtworkMesh mesh;
  mesh.columns = 2;
  mesh.rows = 2;
  for (int r = 0; r <= 2; ++r) {
    // Nine points, row by row, 10 degrees apart.
    for (int c = 0; c <= 2; ++c) mesh.points.emplace_back(10.0 * r, 10.0 * c);
  }
  QImage texture(20, 20, QImage::Format_ARGB32_Premultiplied);
  texture.fill(QColor(220, 198, 151));
  // At 5 px a degree the mesh covers 50 to 150 px both ways. Its sides are 50 px and its diagonals
  // 70.7 px, well under the limits passed below.
  const auto flat = [](double altitude, double azimuth) -> std::optional<QPointF> {
    return QPointF(50 + azimuth * 5, 50 + altitude * 5);
  };
  QImage canvas = blank();
  QPainter painter(&canvas);
  EXPECT_EQ(drawArtworkMesh(painter, kCanvas, mesh, texture, flat, 200, 1), 8);
  // The first corner belongs to one cell, and that cell is split along the diagonal through it, so
  // both of its triangles go: 8 - 2 = 6.
  const auto withoutFirst = [&](double altitude, double azimuth) -> std::optional<QPointF> {
    if (altitude == 0 && azimuth == 0) return std::nullopt;  // behind the viewer
    return flat(altitude, azimuth);
  };
  EXPECT_EQ(drawArtworkMesh(painter, kCanvas, mesh, texture, withoutFirst, 200, 1), 6);
  // The last corner moves to (390, 390), more than 370 px from its neighbours and over the limit
  // of 100. The other edges still pass, so just the two triangles of its cell are dropped.
  const auto stretched = [&](double altitude, double azimuth) -> std::optional<QPointF> {
    if (altitude == 20 && azimuth == 20) return QPointF(390, 390);
    return flat(altitude, azimuth);
  };
  EXPECT_EQ(drawArtworkMesh(painter, kCanvas, mesh, texture, stretched, 100, 1), 6) << "the two triangles that reach it";
  // All corners project and the edges are short, but x runs from -500 to -480. Lying outside the
  // canvas is the one reason to drop these triangles.
  const auto offCanvas = [](double altitude, double azimuth) -> std::optional<QPointF> {
    return QPointF(-500 + azimuth, 50 + altitude);
  };
  EXPECT_EQ(drawArtworkMesh(painter, kCanvas, mesh, texture, offCanvas, 200, 1), 0);
  painter.end();
  EXPECT_GT(qAlpha(canvas.pixel(100, 100)), 200) << "the mesh is filled with the texture";
  // This pixel lies beyond the regular mesh but inside the stretched cell, so it would be coloured
  // if those two triangles had been drawn.
  EXPECT_EQ(qAlpha(canvas.pixel(200, 200)), 0);
}

}  // namespace
}  // namespace orvane::planning
