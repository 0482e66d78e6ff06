/*
 * Renders the badge views on their own and samples single pixels to check shape, colour and
 * transparency. Each view is a child of a widget from the fixture, and picture() gives the image
 * whose alpha tells painted pixels from untouched ones.
 */
#include "planning/deep_sky/ui/sky_target_badges.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "common/widgets/view_test_fixture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

class SkyTargetBadgesTest : public common::testing::ViewTest {};

// The view alone on a transparent canvas, without its parent's background.
QImage picture(QWidget* view) {
  QImage image(view->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST_F(SkyTargetBadgesTest, APlanetWithoutAPictureShowsItsColouredDisc) {
  const QColor red(220, 60, 40);
  // Pluto has no thumbnail; Mars has one, which this build does not package.
  for (const char* name : {"Pluto", "Mars"}) {
    SCOPED_TRACE(name);
    auto* badge = new PlanetBadge(QString::fromLatin1(name), red, home);
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      settle();
    }
    EXPECT_FALSE(badge->showsPicture());
    const QImage image = picture(badge);
    EXPECT_EQ(image.pixelColor(24, 24), red) << "the middle dot";
    // Twelve pixels right of the centre is off the opaque dot but still on the pale disc, whose
    // opacity of 0.18 gives an alpha of about 46 of 255.
    const QColor ring = image.pixelColor(24 + 12, 24);
    EXPECT_GT(ring.alpha(), 0);
    EXPECT_LT(ring.alpha(), 80) << "the disc at 0.18";
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "outside the disc";
  }
}

TEST_F(SkyTargetBadgesTest, FilledGlyphSquareHoldsAnInscribedDisc) {
  auto* square = new FilledGlyphSquare(20, Qt::green, home);
  const QImage image = picture(square);
  EXPECT_EQ(image.size(), QSize(20, 20));
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::green));
  // The corner is about 13 pixels from the centre, beyond the disc's radius of 10.
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

}  // namespace
}  // namespace orvane::planning
