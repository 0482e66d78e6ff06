#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "platform/ui/box_blur.h"
#include "platform/ui/glass_panel.h"
#include "support/solid_widget.h"

namespace orvane::platform::ui {
namespace {

// The spread of a blurred line: its standard deviation across the line must
// match the sigma asked for, as a Gaussian's would, and no light may be lost.
// (A line rather than a point keeps the 8-bit values large enough to measure.)
TEST(BoxBlur, SpreadsALineLikeAGaussianOfTheGivenSigma) {
  for (double sigma : {2.0, 4.5, 8.0}) {
    QImage image(121, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (int y = 0; y < image.height(); ++y) image.setPixel(60, y, qRgb(255, 255, 255));
    blurImage(image, sigma);
    double total = 0, spread = 0;
    for (int x = 0; x < image.width(); ++x) {
      const double v = qRed(image.pixel(x, 4));
      total += v;
      spread += v * (x - 60) * (x - 60);
      EXPECT_NEAR(v, qRed(image.pixel(120 - x, 4)), 1.0) << "symmetric, sigma " << sigma;
    }
    EXPECT_NEAR(total, 255.0, 255.0 * 0.05) << sigma;
    EXPECT_NEAR(std::sqrt(spread / total), sigma, sigma * 0.1) << sigma;
  }
}

// A window whose left half is black and right half white, with children
// painted in plain colours.
class Backdrop : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(0, 0, width() / 2, height(), Qt::black);
    p.fillRect(width() / 2, 0, width() - width() / 2, height(), Qt::white);
  }
};

using Plain = orvane::testing::SolidWidget;

class GlassPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    panel = new GlassPanel(&window);
    panel->setGeometry(100, 50, 200, 200);  // straddles the black/white edge at x = 200
    panel->setFill(Qt::transparent);
    panel->setBorder(Qt::transparent, 0);
    panel->setCornerRadii({});
    window.show();
  }

  Backdrop window;
  GlassPanel* panel = nullptr;
};

TEST_F(GlassPanelTest, ShowsABlurOfWhatLiesBehindItOnly) {
  // On the panel: a red child. Over the panel: a green sibling. Neither is behind it.
  auto* onGlass = new Plain(Qt::red, panel);
  onGlass->setGeometry(10, 10, 40, 40);
  auto* above = new Plain(Qt::green, &window);
  above->setGeometry(150, 200, 40, 40);
  above->show();
  onGlass->show();
  panel->refreshBackdrop();
  const QImage& backdrop = panel->backdrop();
  ASSERT_FALSE(backdrop.isNull());
  const int m = static_cast<int>(std::ceil(3 * GlassPanel::kDefaultBlurSigma));
  EXPECT_EQ(backdrop.size(), QSize((200 + 2 * m + 3) / 4, (200 + 2 * m + 3) / 4));
  for (int y = 0; y < backdrop.height(); ++y) {
    for (int x = 0; x < backdrop.width(); ++x) {
      const QRgb p = backdrop.pixel(x, y);
      ASSERT_LT(std::abs(qRed(p) - qGreen(p)), 3) << "grey only at " << x << "," << y;
    }
  }
  const QImage shown = panel->grab().toImage();
  auto grey = [&](int x) { return qGray(shown.pixel(x, 150)); };
  // Far from the edge the halves keep their colours; across it they blend
  // smoothly, where the sharp backdrop jumps from 0 to 255.
  EXPECT_LT(grey(2), 10);
  EXPECT_GT(grey(197), 245);
  EXPECT_NEAR(grey(100), 128, 12);
  EXPECT_GT(grey(80), 20);
  EXPECT_LT(grey(120), 235);
}

TEST_F(GlassPanelTest, GrabsAgainOnlyWhenTheBackdropChanged) {
  panel->refreshBackdrop();
  const qint64 first = panel->backdrop().cacheKey();
  panel->refreshBackdrop();
  EXPECT_EQ(panel->backdrop().cacheKey(), first);
  auto* under = new Plain(Qt::blue, &window);
  under->setGeometry(120, 60, 50, 50);
  under->stackUnder(panel);
  under->show();
  panel->refreshBackdrop();
  EXPECT_NE(panel->backdrop().cacheKey(), first);
  const QRgb tinted = panel->backdrop().pixel((20 + 25) / 4 + 14, (10 + 25) / 4 + 14);
  EXPECT_GT(qBlue(tinted), qRed(tinted));
}

TEST_F(GlassPanelTest, ContainersThatPaintNoBackgroundHideNothingBehindTheGlass) {
  // Blue beneath; the panel inside a plain container (as a page inside a
  // route's frames), beside an empty sibling below it. Neither container nor
  // sibling paints a background on screen, so the glass must see the blue.
  auto* under = new Plain(Qt::blue, &window);
  under->setGeometry(window.rect());
  under->show();
  auto* container = new QWidget(&window);
  container->setGeometry(50, 25, 300, 250);
  container->show();
  auto* emptySibling = new QWidget(container);
  emptySibling->setGeometry(container->rect());
  emptySibling->show();
  panel->setParent(container);
  panel->setGeometry(50, 25, 200, 200);
  panel->show();
  panel->refreshBackdrop();
  const QImage& backdrop = panel->backdrop();
  ASSERT_FALSE(backdrop.isNull());
  const QRgb centre = backdrop.pixel(backdrop.width() / 2, backdrop.height() / 2);
  EXPECT_GT(qBlue(centre), 200);
  EXPECT_LT(qRed(centre), 40);
  EXPECT_LT(qGreen(centre), 40);
}

TEST_F(GlassPanelTest, TintOnlyAndNestedPanelsPaintTheFillWithoutGrabbing) {
  const QColor tint(40, 80, 200, 255);
  panel->setFill(tint);
  panel->setMode(GlassPanel::Mode::tintOnly);
  panel->refreshBackdrop();
  EXPECT_TRUE(panel->backdrop().isNull());
  const QImage shown = panel->grab().toImage();
  for (QPoint at : {QPoint(5, 5), QPoint(100, 100), QPoint(195, 150)}) EXPECT_EQ(shown.pixelColor(at), tint);

  panel->setMode(GlassPanel::Mode::blur);
  auto* inner = new GlassPanel(panel);
  inner->setGeometry(20, 20, 80, 80);
  inner->show();
  EXPECT_TRUE(panel->blursBackdrop());
  EXPECT_FALSE(inner->blursBackdrop());
  inner->refreshBackdrop();
  EXPECT_TRUE(inner->backdrop().isNull());
}

}  // namespace
}  // namespace orvane::platform::ui
