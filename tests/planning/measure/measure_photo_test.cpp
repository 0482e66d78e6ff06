/*
 * Feeds generated pictures through the photo code, from encoded bytes to edge maps, storeys and
 * stored photos. The first group draws a building whose floor rows are known, encodes it and
 * compares what decodePhotoEdgeMap, detectSubject and detectStoreys find. The second group
 * installs its own picking and folder services, which loadMeasurePhoto and pickMeasurePhoto go
 * through. Coroutines are run to their end with QCoro::waitFor.
 */
#include "planning/measure/measure_photo.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <string>

#include "planning/measure/core/photo_edge_subject.h"
#include "planning/measure/core/storey_estimate.h"
#include "planning/measure/photo_edge_map_loader.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

// The default PNG is lossless, so the grey steps reach the decoder unchanged.
QByteArray encoded(const QImage& image, const char* format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// x1 and y1 are exclusive, so 100 to 300 fills columns 100 to 299.
void fillRect(QImage& image, int x0, int y0, int x1, int y1, int grey) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) image.setPixel(x, y, qRgb(grey, grey, grey));
  }
}

// A 400 × 500 photo: sky, a building over x 100..299 and y 50..449 with a
// floor slab every 40 rows (rows 90, 130, …, 410), and ground below.
QImage storeyedBuilding() {
  QImage image(400, 500, QImage::Format_RGB32);
  // Later rectangles paint over earlier ones, so the sky comes first and the slabs last. The nine
  // slabs are three rows thick and split the 400 rows of the building into ten storeys.
  fillRect(image, 0, 0, 400, 500, 200);
  fillRect(image, 0, 450, 400, 500, 70);
  fillRect(image, 100, 50, 300, 450, 120);
  for (int s = 90; s <= 410; s += 40) fillRect(image, 100, s, 300, s + 3, 40);
  return image;
}

// The view does not own the bytes; the array has to live as long as the view is used.
std::string_view view(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

TEST(PhotoEdgeMapLoaderTest, StoreysOfADecodedPhotoAreExact) {
  const QByteArray png = encoded(storeyedBuilding());
  const PhotoEdgeMap map = decodePhotoEdgeMap(view(png), "building.png");
  ASSERT_EQ(map.width, 400);
  ASSERT_EQ(map.height, 500);
  const std::optional<StoreyEstimate> storeys =
      detectStoreys(map, {.left = 120.0 / 400, .right = 280.0 / 400, .top = 50.0 / 500, .bottom = 450.0 / 500});
  ASSERT_TRUE(storeys);
  // The slab at row 250 first shows as an edge one row above, at 249, and the next one at 289.
  // That makes a storey 40 rows high, and 400 / 40 gives ten.
  EXPECT_DOUBLE_EQ(storeys->storeyTop, 249.0 / 500);
  EXPECT_DOUBLE_EQ(storeys->storeyBottom, 289.0 / 500);
  EXPECT_DOUBLE_EQ(storeys->storeyCount, 10);

  // The whole chain from the photo: the subject against the sky, then its
  // storeys. The box runs over the building's full width, so the band that
  // wins may be any of equal ones; the floor rows stay exact.
  PhotoEdgeMap traced = decodePhotoEdgeMap(view(png), "building.png");
  const std::optional<SubjectBox> box = detectSubject(traced, std::nullopt);
  ASSERT_TRUE(box);
  const std::optional<StoreyEstimate> fromBox = detectStoreys(traced, *box);
  ASSERT_TRUE(fromBox);
  EXPECT_NEAR(fromBox->storeyBottom - fromBox->storeyTop, 40.0 / 500, 1e-12);
  const double row = fromBox->storeyTop * 500;
  // Slabs start at 90, 130 and so on, so their first edge rows are 89, 129 and so on; each leaves
  // 9 when divided by 40.
  EXPECT_EQ(static_cast<int>(row) % 40, 9) << row << ": the first edge row of a slab";
}

TEST(PhotoEdgeMapLoaderTest, LargePhotosAreAnalysedAtAReducedSize) {
  struct Case {
    int width, height, mapWidth, mapHeight;
  };
  // The longer side is held to 1024 and the other follows in proportion: 4000 × 1024 / 6000 is
  // 682.7, rounded to 683. A picture already below that keeps its size.
  for (const Case c : {Case{6000, 4000, 1024, 683}, Case{800, 600, 800, 600}, Case{3000, 9000, 341, 1024}}) {
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    const PhotoEdgeMap map = decodePhotoEdgeMap(view(encoded(image)), "big.png");
    EXPECT_EQ(map.width, c.mapWidth) << c.width;
    EXPECT_EQ(map.height, c.mapHeight) << c.width;
  }
}

TEST(PhotoEdgeMapLoaderTest, UnreadablePhotosGiveAClearErrorOrNone) {
  QImage narrow(5, 600, QImage::Format_RGB32);
  narrow.fill(Qt::white);
  const QByteArray png = encoded(storeyedBuilding());
  struct Case {
    std::string what;
    QByteArray bytes;
    std::string message;
  };
  // A third of the PNG still holds the header with the size, so that case fails later, at
  // decoding, and not at reading the size.
  const Case cases[] = {
      {"too narrow", encoded(narrow), "photo p.png: 5 × 600 pixels is too small to analyse"},
      {"no picture", QByteArray("this is not a photo at all"), "photo p.png: no picture size"},
      {"empty", QByteArray(), "photo p.png: no picture size"},
      {"cut short", png.left(png.size() / 3), "photo p.png: cannot be decoded"},
  };
  for (const Case& c : cases) {
    try {
      decodePhotoEdgeMap(view(c.bytes), "p.png");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const PhotoEdgeMapError& error) {
      // rfind from position 0 tests for a prefix, so the decoder may add details after the
      // expected text.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.what << ": " << error.what();
    }
    EXPECT_EQ(QCoro::waitFor(loadPhotoEdgeMap(c.bytes, "p.png")), std::nullopt) << c.what;
  }
  const std::optional<PhotoEdgeMap> loaded = QCoro::waitFor(loadPhotoEdgeMap(png, "p.png"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 400);
}

class MeasurePhotoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = orvane::testing::testHome() / "measure_photos";
    std::filesystem::create_directories(folder);
    // The services are global and their lambdas hold the fixture, so TearDown has to clear them
    // before it is gone.
    measurePhotoServices() = {
        .pickIntoPhotoFolder = [this](const QWidget*) -> QCoro::Task<std::optional<std::string>> {
          co_return picked;
        },
        .photoFolderFile = [this](std::string_view name) -> std::optional<std::filesystem::path> {
          const auto file = folder / std::string(name);
          if (!std::filesystem::exists(file)) return std::nullopt;
          return file;
        },
    };
  }
  void TearDown() override { measurePhotoServices() = {}; }

  // The file is closed when the function returns, so its bytes are complete for the next read. A
  // failed ASSERT here leaves the helper, not the test.
  void store(const std::string& name, const QByteArray& bytes) {
    QFile file(QString::fromStdString((folder / name).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  std::filesystem::path folder;
  std::optional<std::string> picked;
};

TEST_F(MeasurePhotoTest, StoredPhotoIsReadBackByName) {
  const QByteArray png = encoded(storeyedBuilding());
  store("vr_1.png", png);
  const std::optional<MeasurePhoto> photo = QCoro::waitFor(loadMeasurePhoto("vr_1.png"));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->bytes, png);
  EXPECT_EQ(photo->name, "vr_1.png");
  EXPECT_EQ(photo->label, "vr_1.png");
  EXPECT_EQ(photo->focalLength, std::nullopt) << "a PNG without metadata";
  EXPECT_EQ(photo->focalLength35, std::nullopt);

  EXPECT_EQ(QCoro::waitFor(loadMeasurePhoto("gone.png")), std::nullopt);
  // A folder passes the existence check of the lookup, so this reaches the reading step and fails
  // there.
  std::filesystem::create_directories(folder / "a_folder.jpg");
  EXPECT_EQ(QCoro::waitFor(loadMeasurePhoto("a_folder.jpg")), std::nullopt) << "unreadable";
}

TEST_F(MeasurePhotoTest, PickingCopiesThenReadsOrCancels) {
  store("vr_2.png", encoded(storeyedBuilding()));
  picked = "vr_2.png";
  const std::optional<MeasurePhoto> photo = QCoro::waitFor(pickMeasurePhoto(nullptr));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->name, "vr_2.png");
  picked.reset();
  EXPECT_EQ(QCoro::waitFor(pickMeasurePhoto(nullptr)), std::nullopt) << "cancelled";

  measurePhotoServices() = {};
  EXPECT_FALSE(measurePhotoServicesInstalled());
  EXPECT_EQ(QCoro::waitFor(loadMeasurePhoto("vr_2.png")), std::nullopt) << "no photo services";
  // Set again so that the empty result cannot come from a cancelled pick.
  picked = "vr_2.png";
  EXPECT_EQ(QCoro::waitFor(pickMeasurePhoto(nullptr)), std::nullopt) << "no photo services";
}

}  // namespace
}  // namespace orvane::planning
