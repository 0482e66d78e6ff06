// The catalogue's peaks labelled on the viewfinder's overlay canvas.
#include "viewfinder/overlays/catalogue_peak_labels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "support/task_runner.h"
#include "viewfinder/peaks/peak_catalogue.h"

namespace orvane::viewfinder {
namespace {

// The image and the logical canvas size passed to the painter both use these values, so one canvas
// unit is one pixel.
constexpr int kWidth = 480;
constexpr int kHeight = 240;
// Looking north at the horizon.
const LensProjectionState kNorth{.horizontalFov = 90, .verticalFov = 50, .heading = 0, .altitude = 0};

// Paints the labels for a viewer at 46.0, 8.0 and 500 m, with a catalogue whose files come from
// strings instead of the asset folder. The catalogue is a member, so a region loaded by one paint
// is there for the next one in the same test.
class CataloguePeakLabelsTest : public ::testing::Test {
 protected:
  // Starts from a fresh image on each call, so labels of an earlier paint can't show through, and
  // returns the number of labels drawn.
  int paint(QImage& image, std::function<void()> repaint = [] {}) {
    image = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(20, 30, 60));
    QPainter painter(&image);
    return paintCataloguePeakLabels(painter, &view, QSizeF(kWidth, kHeight), kNorth, 46.0, 8.0, 500,
                                    std::move(repaint), catalogue);
  }
  static void save(const QImage& image, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/" + name + ".png"));
  }

  QWidget view;
  // Seen from 46.0, 8.0 the first peak bears 0° and the second about 41° (0.104° east after the
  // cosine of latitude, 0.12° north), just inside the 45° half width of the view. The loader reads
  // this string when the region is requested, so a test can replace it before its first paint.
  std::string regionFile = R"({"peaks":[
    {"name":"North Peak","lat":46.18,"lon":8.0,"ele":2400},
    {"name":"North-east Peak","lat":46.12,"lon":8.15,"ele":1800},
    {"name":"South Peak","lat":45.8,"lon":8.0,"ele":3000}]})";
  PeakCatalogue catalogue{[this](const std::string& path) -> std::string {
    if (path == "packages/orvane_cards/assets/peaks/manifest.json") {
      return R"({"regions":[{"id":"r","asset":"assets/peaks/regions/r.json","bounds":[45,7,47,9]}]})";
    }
    if (path == "packages/orvane_cards/assets/peaks/regions/r.json") return regionFile;
    throw PeakCatalogueError(path + ": missing from the application's assets");
  }};
};

TEST_F(CataloguePeakLabelsTest, LabelsThePeaksInViewOnceTheirRegionIsLoaded) {
  QImage image;
  bool repainted = false;
  EXPECT_EQ(paint(image, [&] { repainted = true; }), 0) << "nothing before the region is in";
  save(image, "catalogue_peak_labels_loading");
  // Waiting runs the event loop, which lets the load finish and call the repaint callback.
  ASSERT_TRUE(QTest::qWaitFor([&] { return repainted; }, 10000));
  // The two northern peaks face the view; the southern one lies behind it.
  EXPECT_EQ(paint(image), 2);
  save(image, "catalogue_peak_labels");
}

TEST_F(CataloguePeakLabelsTest, ABadRegionFileLabelsNothing) {
  // The peak has no "ele" value, which makes the whole region fail to load.
  regionFile = R"({"peaks":[{"name":"No height","lat":46.1,"lon":8.0}]})";
  QImage image;
  bool repainted = false;
  EXPECT_EQ(paint(image, [&] { repainted = true; }), 0);
  // Waits on the same failed load that the paint started.
  EXPECT_THROW(orvane::testing::runTask(catalogue.ensurePeaksAt(46.0, 8.0)), PeakCatalogueError);
  // The manifest and the region file were read once each, so the second request joined the running
  // load instead of starting another.
  EXPECT_EQ(catalogue.filesRead(), 2);
  EXPECT_FALSE(repainted) << "a failed load does not ask for a repaint";
  EXPECT_EQ(paint(image), 0);
  EXPECT_FALSE(catalogue.peaksReadyAt(46.0, 8.0));
  save(image, "catalogue_peak_labels_error");
}

}  // namespace
}  // namespace orvane::viewfinder
