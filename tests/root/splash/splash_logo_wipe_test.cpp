/*
 * Draws the splash logo off screen and judges it by counting the pixels each layer leaves, next to
 * the frame values the layers report. The fixture ties a 256 px logo to an animation, and setting
 * that animation's value moves all seven layers at once. A test then reads frames or ink, usually
 * at several values, and compares the counts with each other or with the same image painted
 * directly. The animation is referenced by the logo, so it has to stay alive while the logo is in
 * use.
 */
#include "root/splash/splash_logo_wipe.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/splash/splash_vector_images.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

// How many pixels of `image` are not fully transparent.
int inkedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Even the faintest pixel counts, so a result of zero means that nothing at all was drawn.
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return count;
}

QImage transparentImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, and without the fill leftover memory would be counted as
  // ink.
  image.fill(Qt::transparent);
  return image;
}

// What one layer alone draws, on a transparent square.
QImage drawnBy(QWidget* layer) {
  QImage image = transparentImage(layer->width());
  // DrawChildren without DrawWindowBackground leaves the widget's background out; otherwise it
  // could cover the whole square with ink. The image takes its side from the width, so the layer
  // must be square.
  layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

class SplashLogoWipeTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so missing images are reported once and
  // not as a series of wrong pixel counts.
  void SetUp() override { ASSERT_TRUE(preloadSplashGraphics()) << "the four images are compiled in"; }

  // A logo of 256 px on an animation of `duration`, at value `t`.
  std::unique_ptr<SplashLogoWipe> logoAt(double t, std::chrono::milliseconds duration = 1600ms) {
    // Assigning the member destroys the previous animation. A test that needs two logos at once
    // must move the first animation out before calling this again.
    animation = std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = duration});
    auto logo = std::make_unique<SplashLogoWipe>(*animation, 256);
    animation->setValue(t);
    return logo;
  }
  // The counts keep the order of layers(), bottom to top: 0 and 1 are the wipes, 2 the stem, 3 the
  // burst, 4 the flare, 5 the globe and 6 the ring. The tests index by these positions.
  std::vector<int> inkPerLayer(const SplashLogoWipe& logo) const {
    std::vector<int> ink;
    for (SplashLayer* layer : logo.layers()) ink.push_back(inkedPixels(drawnBy(layer)));
    return ink;
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<platform::ui::Animation> animation;
};

TEST_F(SplashLogoWipeTest, SevenLayersInOrderFillTheLogoBox) {
  auto logo = logoAt(0);
  EXPECT_EQ(logo->size(), QSize(256, 256));
  const auto& layers = logo->layers();
  EXPECT_NE(dynamic_cast<SplashWipeLayer*>(layers[0]), nullptr);
  EXPECT_NE(dynamic_cast<SplashWipeLayer*>(layers[1]), nullptr);
  EXPECT_NE(dynamic_cast<SplashStemLayer*>(layers[2]), nullptr);
  EXPECT_NE(dynamic_cast<SplashBurstLayer*>(layers[3]), nullptr);
  EXPECT_NE(dynamic_cast<SplashFlareLayer*>(layers[4]), nullptr);
  EXPECT_NE(dynamic_cast<SplashGlobeLayer*>(layers[5]), nullptr);
  EXPECT_NE(dynamic_cast<SplashRingLayer*>(layers[6]), nullptr);
  // Qt paints sibling widgets in the order of the child list, so the index in that list is the
  // stacking order.
  const QObjectList& children = logo->children();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i]->geometry(), logo->rect()) << i;
    EXPECT_EQ(children.indexOf(layers[i]), static_cast<int>(i)) << "bottom to top";
  }
  // A fractional size ends up as whole pixels: 180.4 gives layers of 180.
  logo->setLogoSize(180.4);
  EXPECT_EQ(layers[6]->size(), QSize(180, 180));

  // The wipe table: outline, interval and factor of each of the three.
  struct Row {
    SplashPathBuilder path;
    double start, end;
  };
  // The outlines are compared as builders, without building a path. Each interval lasts 0.3 and
  // starts 0.05 after the one before, so the three wipes overlap.
  const Row rows[] = {{splashWipePathA, 0.0, 0.3}, {splashWipePathB, 0.05, 0.35}, {splashWipePathC, 0.1, 0.4}};
  for (std::size_t i = 0; i < kSplashWipeConfigs.size(); ++i) {
    EXPECT_EQ(kSplashWipeConfigs[i].clipPath, rows[i].path) << i;
    EXPECT_EQ(kSplashWipeConfigs[i].intervalStart, rows[i].start) << i;
    EXPECT_EQ(kSplashWipeConfigs[i].intervalEnd, rows[i].end) << i;
    EXPECT_EQ(kSplashWipeConfigs[i].rotationFactor, -0.95) << i;
  }
}

TEST_F(SplashLogoWipeTest, AtTheStartNothingShowsAndAtTheEndEveryLayerIsAtRest) {
  auto logo = logoAt(0);
  EXPECT_EQ(inkPerLayer(*logo), std::vector<int>(7, 0));
  EXPECT_FALSE(static_cast<SplashBurstLayer*>(logo->layers()[3])->frame());
  EXPECT_EQ(static_cast<SplashRingLayer*>(logo->layers()[6])->frame(), 0.0) << "a wedge of no sweep";

  animation->setValue(1);
  // Full opacity, no rotation, full scale.
  const SplashSwooshFrame rest{1.0, 0.0, 1.0};
  EXPECT_EQ(static_cast<SplashWipeLayer*>(logo->layers()[0])->frame(), rest);
  EXPECT_EQ(static_cast<SplashWipeLayer*>(logo->layers()[1])->frame(), rest);
  EXPECT_EQ(static_cast<SplashStemLayer*>(logo->layers()[2])->frame().wipe, rest);
  // Past its start the burst still has a frame, unlike at 0; only its opacity has gone to zero,
  // which is why its ink is checked as well.
  EXPECT_NEAR(static_cast<SplashBurstLayer*>(logo->layers()[3])->frame()->opacity, 0.0, 1e-12) << "faded out";
  EXPECT_NEAR(static_cast<SplashGlobeLayer*>(logo->layers()[5])->frame().scale, 1.0, 1e-12);
  EXPECT_EQ(static_cast<SplashGlobeLayer*>(logo->layers()[5])->frame().opacity, 1.0);
  // An empty wedge stands for no clipping at all, not for an empty clip.
  EXPECT_FALSE(SplashRingLayer::wedge(1.0, 256)) << "the ring is unclipped";
  const std::vector<int> ink = inkPerLayer(*logo);
  for (int layer : {0, 1, 2, 4, 5, 6}) EXPECT_GT(ink[static_cast<std::size_t>(layer)], 0) << layer;
  EXPECT_EQ(ink[3], 0) << "the burst has faded out";

  // The whole ring shows at the end: as much of it as the image unclipped.
  QImage ring = transparentImage(256);
  QPainter painter(&ring);
  paintSplashImage(painter, SplashImage::ring, QRectF(0, 0, 256, 256));
  painter.end();
  EXPECT_EQ(ink[6], inkedPixels(ring));
  QImage whole = transparentImage(256);
  logo->render(&whole, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_TRUE(whole.save(common::testing::snapshotDir() + "/splash_logo_wipe_end.png"));
}

// At 0.2 the three wipes are 2/3, 1/2 and 1/3 of the way through their intervals, so all are
// partly visible while the burst, flare, globe and ring have yet to start.
TEST_F(SplashLogoWipeTest, AtTwoTenthsTheWipesAreUnderWayAndNothingElseShows) {
  auto logo = logoAt(0.2);
  for (int i = 0; i < 2; ++i) {
    const SplashSwooshFrame wipe = static_cast<SplashWipeLayer*>(logo->layers()[static_cast<std::size_t>(i)])->frame();
    EXPECT_GT(wipe.opacity, 0.0) << i;
    EXPECT_LT(wipe.opacity, 1.0) << i;
  }
  const SplashStemLayer::Frame stem = static_cast<SplashStemLayer*>(logo->layers()[2])->frame();
  EXPECT_EQ(stem.wipe, splashSwooshTransform(0.2, kSplashWipeConfigs[2])) << "over 0.1 to 0.4";
  EXPECT_GT(stem.wipe.opacity, 0.0);
  EXPECT_EQ(stem.trim, 0.0) << "the stem drains only from 0.5";
  const std::vector<int> ink = inkPerLayer(*logo);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(ink[i], 0) << i;
  for (std::size_t i = 3; i < 7; ++i) EXPECT_EQ(ink[i], 0) << i;
}

TEST_F(SplashLogoWipeTest, ALongerAnimationStretchesEveryPhaseInProportion) {
  auto normal = logoAt(0);
  // Moved out so that the next logoAt() does not destroy the animation the first logo refers to.
  const std::unique_ptr<platform::ui::Animation> normalRun = std::move(animation);
  auto slow = logoAt(0, 3200ms);
  normalRun->forward();
  animation->forward();
  clock.advance(320ms);
  // Recorded before the clock moves again. After 320 ms the normal logo is at 320 / 1600 = 0.2 and
  // the slow one at 0.1; after 640 ms the slow one reaches 0.2, while the normal one has gone on
  // to 0.4.
  const SplashSwooshFrame first = static_cast<SplashWipeLayer*>(normal->layers()[0])->frame();
  const SplashStemLayer::Frame stem = static_cast<SplashStemLayer*>(normal->layers()[2])->frame();
  const std::vector<int> ink = inkPerLayer(*normal);
  EXPECT_GT(first.opacity, 0.0);
  // Twice as long: the slow logo is there at twice the time.
  EXPECT_NE(static_cast<SplashWipeLayer*>(slow->layers()[0])->frame(), first);
  clock.advance(320ms);
  EXPECT_EQ(static_cast<SplashWipeLayer*>(slow->layers()[0])->frame(), first);
  EXPECT_EQ(static_cast<SplashStemLayer*>(slow->layers()[2])->frame(), stem);
  EXPECT_EQ(inkPerLayer(*slow), ink);
}

TEST_F(SplashLogoWipeTest, TheStemDrainsBetweenHalfAndTwoThirds) {
  // 0.45 lies between the end of the third wipe at 0.4 and the start of the draining at 0.5, so
  // the layer shows its swoosh piece and the entire stem.
  auto logo = logoAt(0.45);
  auto* stem = static_cast<SplashStemLayer*>(logo->layers()[2]);
  const int full = inkedPixels(drawnBy(stem));
  animation->setValue(0.58);
  const int draining = inkedPixels(drawnBy(stem));
  animation->setValue(0.66);
  EXPECT_DOUBLE_EQ(stem->frame().trim, 1.0);
  EXPECT_DOUBLE_EQ(SplashStemLayer::stemTop(1.0), 968.0);
  const int drained = inkedPixels(drawnBy(stem));
  EXPECT_GT(full, draining);
  EXPECT_GT(draining, drained);
  // Drained, the layer is the third swoosh piece alone: as much as the
  // third wipe draws at rest.
  SplashWipeLayer piece(kSplashWipeConfigs[2]);
  piece.resize(256, 256);
  // Any value past 0.4 leaves this piece at rest, so 0.66 gives the same drawing as the end would.
  piece.setProgress(0.66);
  EXPECT_EQ(drained, inkedPixels(drawnBy(&piece)));
}

TEST_F(SplashLogoWipeTest, TheRingIsRevealedByAWedgeThatSweepsOneTurn) {
  auto logo = logoAt(0.84);
  auto* ring = logo->layers()[6];
  EXPECT_EQ(inkedPixels(drawnBy(ring)), 0);
  animation->setValue(0.9);
  const int partly = inkedPixels(drawnBy(ring));
  animation->setValue(0.97);
  const int more = inkedPixels(drawnBy(ring));
  animation->setValue(1.0);
  const int whole = inkedPixels(drawnBy(ring));
  EXPECT_GT(partly, 0);
  EXPECT_GT(more, partly);
  EXPECT_GT(whole, more);
  // The wedge: apex at the ring's centre, radius three widths, from -0.35 rad.
  const std::optional<QPainterPath> wedge = SplashRingLayer::wedge(0.25, 1024);
  ASSERT_TRUE(wedge);
  // Element 0 of the path is the apex and element 1 the start of the arc, at about (3385, -491)
  // here. With a radius of three widths the arc lies far outside the logo, so only the straight
  // edges cut the ring.
  EXPECT_NEAR(wedge->elementAt(0).x, 499.29, 1e-9);
  EXPECT_NEAR(wedge->elementAt(0).y, 562.22, 1e-9);
  const QPointF start(wedge->elementAt(1).x, wedge->elementAt(1).y);
  EXPECT_NEAR(start.x(), 499.29 + 3072 * std::cos(-0.35), 2.0) << "Qt places arc ends within a unit or so";
  EXPECT_NEAR(start.y(), 562.22 + 3072 * std::sin(-0.35), 2.0) << "above the apex: clockwise from -0.35 rad";
  // A quarter turn clockwise on the screen reaches below the apex.
  EXPECT_TRUE(wedge->contains(QPointF(499.29 + 100 * std::cos(-0.35 + 1.2), 562.22 + 100 * std::sin(-0.35 + 1.2))));
  // A sweep of 0.25 covers about 1.57 rad from the start edge. The point 1.2 rad past that edge is
  // inside; this one, 0.3 rad before it, is outside.
  EXPECT_FALSE(wedge->contains(QPointF(499.29 + 100 * std::cos(-0.35 - 0.3), 562.22 + 100 * std::sin(-0.35 - 0.3))));
}

// Each clip outline shows exactly one crescent of the swoosh image.
TEST_F(SplashLogoWipeTest, EachClipOutlineShowsOneWholePieceOfTheSwoosh) {
  constexpr int kSide = 512;
  // Paints the swoosh through a clip, or whole when given none.
  const auto swooshThrough = [](const std::optional<QPainterPath>& clip) {
    QImage image = transparentImage(kSide);
    QPainter painter(&image);
    if (clip) painter.setClipPath(*clip);
    paintSplashImage(painter, SplashImage::swoosh, QRectF(0, 0, kSide, kSide));
    painter.end();
    return image;
  };
  const QImage whole = swooshThrough(std::nullopt);
  std::vector<QImage> pieces;
  for (const SplashWipeConfig& config : kSplashWipeConfigs) {
    // The outline is scaled to the same 512 px as the image; at different sizes the two would not
    // line up.
    pieces.push_back(swooshThrough(splashPathAtWidth(config.clipPath(), kSide)));
  }
  int wholeInk = 0;
  int sum = 0;
  int shared = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      wholeInk += qAlpha(whole.pixel(x, y)) > 0 ? 1 : 0;
      int covering = 0;
      for (const QImage& piece : pieces) covering += qAlpha(piece.pixel(x, y)) > 0 ? 1 : 0;
      // Counts a pixel once for each piece that shows it. The sum alone could hide one lost pixel
      // behind one shown twice, so it proves a clean split only together with a shared count of
      // zero.
      sum += covering;
      shared += covering > 1 ? 1 : 0;
    }
  }
  // The lower bound rules out an outline that catches just a sliver of the image.
  for (const QImage& piece : pieces) EXPECT_GT(inkedPixels(piece), 1000);
  EXPECT_EQ(shared, 0) << "no outline reaches a neighbouring piece";
  EXPECT_EQ(sum, wholeInk) << "together the outlines show all of the swoosh";
}

}  // namespace
}  // namespace orvane::root
