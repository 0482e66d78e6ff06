/*
 * Runs the thumbnail widget and its artwork loader against a PNG drawn in memory, checking the
 * painted pixels, how often assets are read and what the loader keeps. In each test the loader
 * reads through an Assets object and the thumbnails use that loader by reference, so they are
 * declared in that order and destroyed in reverse. Images arrive asynchronously, so the tests run
 * the event loop with qWaitFor before they look at a decoded result.
 */
#include "planning/comets_meteors/ui/constellation_art_thumbnail.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace orvane::planning {
namespace {

std::string figurePng() {
  QImage image(600, 400, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(230, 200, 120), 14));
  painter.drawEllipse(QRect(200, 60, 200, 280));  // the figure: the middle third
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

struct Assets {
  int reads = 0;
  bool fail = false;
  // The returned function captures this, so the Assets object must stay in place and outlive the
  // loader that holds it.
  ConstellationArtLoader::ReadAsset reader() {
    return [this](std::string path) -> QCoro::Task<std::string> {
      ++reads;
      // The co_return below makes this lambda a coroutine, so the exception is kept in the task
      // and reaches whoever awaits it. The read is already counted by then, which lets a test
      // detect a retry.
      if (fail) throw std::runtime_error("no asset " + path);
      co_return figurePng();
    };
  }
};

QString shotPath(const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/planning_view_snapshots");
  // QImage::save does not create missing directories, so the folder has to exist first.
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

bool isBlackAt(const QImage& image, QPoint point) { return image.pixelColor(point) == QColor(Qt::black); }

TEST(ConstellationArtThumbnail, ShowsTheArtFittedByItsContentOnABlackRoundedSquare) {
  Assets assets;
  ConstellationArtLoader loader(assets.reader());
  ConstellationArtThumbnail thumbnail("Ori", nullptr, loader);
  EXPECT_EQ(thumbnail.size(), QSize(48, 48));
  EXPECT_FALSE(thumbnail.painter().image()) << "only the black square until decoded";
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnail.painter().image().has_value(); }, 10000));
  ASSERT_TRUE(thumbnail.painter().bounds());
  // The 14 px pen widens the 200 px ellipse to 214 px, and 214 × 192 / 600 is about 68.5, hence 69
  // rather than 64.
  EXPECT_NEAR(thumbnail.painter().bounds()->width(), 69, 2) << "the figure's third of the 192 px image";
  const QImage shot = thumbnail.grab().toImage();
  EXPECT_TRUE(shot.save(shotPath("constellation_art_thumbnail")));
  EXPECT_TRUE(isBlackAt(shot, QPoint(24, 24))) << "the figure's hollow middle";
  EXPECT_NE(shot.pixelColor(QPoint(24, 3)), QColor(Qt::black)) << "the figure fills the height inside the margin";
  EXPECT_FALSE(isBlackAt(shot, QPoint(0, 0))) << "rounded corner";

  // Another load finishing elsewhere rebuilds it without a repaint.
  const int repaints = thumbnail.repaintRequests();
  // Raising the revision by hand imitates another artwork's load finishing while this thumbnail
  // already has its image.
  loader.artworkRevision().setValue(loader.artworkRevision().value() + 1);
  EXPECT_EQ(thumbnail.repaintRequests(), repaints);
  EXPECT_EQ(assets.reads, 1);
}

TEST(ConstellationArtThumbnail, WithoutArtworkOrAfterAFailureStaysBlack) {
  Assets assets;
  ConstellationArtLoader loader(assets.reader());
  ConstellationArtThumbnail none("Xyz", nullptr, loader);
  EXPECT_EQ(assets.reads, 0) << "no artwork starts no load";
  EXPECT_EQ(loader.loadsInFlight(), 0);
  const QImage plain = none.grab().toImage();
  EXPECT_TRUE(isBlackAt(plain, QPoint(24, 24)));
  EXPECT_TRUE(isBlackAt(plain, QPoint(24, 2)));

  assets.fail = true;
  ConstellationArtThumbnail failed("Lyr", nullptr, loader);
  // A failed load never yields an image to wait for, so the revision is what shows that it has
  // ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.artworkRevision().value() == 1; }, 10000));
  ConstellationArtThumbnail again("Lyr", nullptr, loader);
  EXPECT_EQ(assets.reads, 1) << "a failed load is not retried";
  EXPECT_FALSE(failed.painter().image());
  EXPECT_TRUE(isBlackAt(failed.grab().toImage(), QPoint(24, 24)));
}

TEST(ConstellationArtThumbnail, AListOfEveryConstellationKeepsAtMostEightyEightThumbnails) {
  Assets assets;
  ConstellationArtLoader loader(assets.reader());
  auto list = std::make_unique<QWidget>();
  auto* column = new QVBoxLayout(list.get());
  std::vector<ConstellationArtThumbnail*> thumbnails;
  for (const ConstellationArtwork& entry : constellationArtworks()) {
    thumbnails.push_back(new ConstellationArtThumbnail(entry.abbreviation, list.get(), loader));
    column->addWidget(thumbnails.back());
  }
  // Each finished load lets the tiles ask again, two at a time, until all are in.
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader.smallArtworkCache().size() == 88u; }, 30000));
  // Exactly one read per artwork: tiles that ask again while loads are running must not start
  // duplicates.
  EXPECT_EQ(assets.reads, 88);
  // A full cache does not prove that the last tile has picked up its image, so that is awaited
  // separately.
  ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnails.back()->painter().image().has_value(); }, 10000));
  EXPECT_LE(loader.smallArtworkCache().size(), 88u);

  auto row = std::make_unique<QWidget>();
  row->setStyleSheet("background: #202020");
  auto* line = new QHBoxLayout(row.get());
  // The loader is already filled, so the row is grabbed without another wait; "Xyz" adds a tile
  // without artwork.
  for (const char* abbreviation : {"Ori", "UMa", "Xyz"}) {
    line->addWidget(new ConstellationArtThumbnail(abbreviation, row.get(), loader));
  }
  row->resize(200, 64);
  EXPECT_TRUE(row->grab().toImage().save(shotPath("constellation_art_thumbnails_row")));
}

}  // namespace
}  // namespace orvane::planning
