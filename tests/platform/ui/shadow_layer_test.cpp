/*
 * Checks box shadows at two levels: the images and bounds computed for them, and the layer widget
 * that shows them beside a glass panel. The image tests compare the stretched rendering with a
 * plain full-size blur, pixel by pixel. The widget tests change a panel's geometry, parent,
 * stacking or shadows and expect its layer to have followed by the time the call returns, as no
 * event loop is run in between. The expected layer geometry comes from the same bounds function
 * that the image tests exercise, so a mistake in the bounds shows up there first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QWidget>
#include <cmath>
#include <vector>

#include "platform/ui/box_blur.h"
#include "platform/ui/box_shadow.h"
#include "platform/ui/glass_panel.h"
#include "platform/ui/shadow_layer.h"
#include "support/solid_widget.h"

namespace orvane::platform::ui {
namespace {

// The shadows painted the slow way: the whole shape filled and blurred at full
// size, the box cut out.
QImage blurredAtFullSize(const QRectF& box, const CornerRadii& radii, const BoxShadow& shadow, const QRect& area,
                         double ratio) {
  // Rounded up, so a fractional ratio keeps the last partly covered row and column.
  QImage image(static_cast<int>(std::ceil(area.width() * ratio)), static_cast<int>(std::ceil(area.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, which the blur would spread into the result.
  image.fill(Qt::transparent);
  auto toImage = [&](const QRectF& r) {
    return QRectF((r.topLeft() - QPointF(area.topLeft())) * ratio, r.size() * ratio);
  };
  // A square corner stays square however far the shadow spreads; a rounded one grows with it.
  // Radii of 30, 0, 8, 60 with a spread of 4 become 34, 0, 12, 64.
  auto grown = [&](double r) { return r > 0 ? (r + shadow.spread) * ratio : 0.0; };
  const double s = shadow.spread;
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRectPath(toImage(box.adjusted(-s, -s, s, s).translated(shadow.offset)),
                                     {grown(radii.topLeft), grown(radii.topRight), grown(radii.bottomRight),
                                      grown(radii.bottomLeft)}),
                     shadow.color);
  }
  // The painter above has ended with its block, so the pixels are free to be changed. Sigma is
  // scaled by the ratio because the blur counts image pixels, not logical ones.
  blurImage(image, shadowSigma(shadow.blurRadius) * ratio);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // DestinationOut erases by the alpha of what is painted, so the black never shows. The cut
    // uses the box itself, without offset or spread, and comes after the blur; cut earlier, its
    // edge would be blurred as well.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(roundedRectPath(toImage(box), {radii.topLeft * ratio, radii.topRight * ratio,
                                                    radii.bottomRight * ratio, radii.bottomLeft * ratio}),
                     Qt::black);
  }
  return image;
}

// Only the corners and one middle row and column are blurred; the rest is
// stretched. Any seam, misplaced slice or corner cut short shows up against the
// full-size blur.
TEST(BoxShadows, StretchedShadowsMatchAFullSizeBlur) {
  struct Case {
    const char* name;
    QRectF box;
    CornerRadii radii;
    BoxShadow shadow;
    double ratio;
  };
  const QColor black44(0, 0, 0, 112);
  // The cases aim at where slicing is hardest. With radii of 21 on a 42 pixel box, the corners
  // meet and no middle is left to stretch; at 400 x 30 with radii of 15 this happens in height
  // only. The fractional boxes and ratios put edges between pixels, and the uneven radii make a
  // swapped corner visible.
  const std::vector<Case> cases = {
      {"panel, dark palette", {0, 0, 300, 180}, CornerRadii::all(16), {black44, {0, 4}, 12, 0}, 1.0},
      {"uneven corners and spread", {0, 0, 260, 200}, {30, 0, 8, 60}, {QColor(200, 0, 0, 180), {-3, 5}, 10, 4}, 1.0},
      {"fractional ratio", {0, 0, 240, 150}, CornerRadii::all(21), {black44, {0, 3}, 8, 0}, 1.5},
      {"double ratio", {0, 0, 200, 120}, CornerRadii::all(12), {black44, {2, 2}, 20, 0}, 2.0},
      {"fractional box", {0.5, 0.25, 180.5, 90.75}, CornerRadii::all(10), {black44, {0, 4.5}, 12, 0}, 1.0},
      {"too small to stretch", {0, 0, 42, 42}, CornerRadii::all(21), {black44, {0, 4}, 12, 0}, 1.0},
      {"wide and low", {0, 0, 400, 30}, CornerRadii::all(15), {black44, {0, 4}, 12, 0}, 1.25},
      {"square corners, negative spread", {0, 0, 160, 160}, {}, {black44, {0, 0}, 6, -3}, 1.0},
  };
  for (const Case& c : cases) {
    const std::vector<BoxShadow> shadows{c.shadow};
    // Both images are drawn for this one area, so equal coordinates mean the same spot in each.
    const QRect area = shadowBounds(c.box, shadows);
    const QImage fast = renderBoxShadows(c.box, c.radii, shadows, area, c.ratio);
    const QImage slow = blurredAtFullSize(c.box, c.radii, c.shadow, area, c.ratio);
    // Must stop the test on failure, since the loops below use the size of `fast` to read `slow`
    // too.
    ASSERT_EQ(fast.size(), slow.size()) << c.name;
    EXPECT_DOUBLE_EQ(fast.devicePixelRatio(), c.ratio) << c.name;
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < fast.height(); ++y) {
      for (int x = 0; x < fast.width(); ++x) {
        // Alpha is enough to compare: a case has a single shadow, so its colour is the same
        // throughout.
        const int d = std::abs(qAlpha(fast.pixel(x, y)) - qAlpha(slow.pixel(x, y)));
        if (d > worst) {
          worst = d;
          worstAt = QPoint(x, y);
        }
      }
    }
    EXPECT_LE(worst, 1) << c.name << " at " << worstAt.x() << "," << worstAt.y();
    // Nothing is lost at the edge of the area: the outermost pixels are clear.
    for (int x = 0; x < fast.width(); ++x) {
      ASSERT_LE(qAlpha(fast.pixel(x, 0)), 1) << c.name;
      ASSERT_LE(qAlpha(fast.pixel(x, fast.height() - 1)), 1) << c.name;
    }
  }
}

TEST(BoxShadows, BoundsCoverEachVisibleShadow) {
  const QRectF box(10, 20, 100, 50);
  const QColor black(0, 0, 0, 100);
  EXPECT_TRUE(shadowBounds(box, {}).isEmpty());
  const std::vector<BoxShadow> clear{{QColor(0, 0, 0, 0), {0, 4}, 12, 0}};
  EXPECT_TRUE(shadowBounds(box, clear).isEmpty()) << "a transparent shadow paints nothing";
  // Growing by -60 on both sides takes 120 from each dimension, more than the 100 x 50 box has.
  const std::vector<BoxShadow> swallowed{{black, {0, 4}, 12, -60}};
  EXPECT_TRUE(shadowBounds(box, swallowed).isEmpty()) << "spread below half the box leaves nothing";

  const std::vector<BoxShadow> down{{black, {0, 4}, 12, 0}};
  const QRect bounds = shadowBounds(box, down);
  // The shadow's top edge lies 4 lower than the box's, so the bounds stick out above by 4 less
  // than the blur's reach; adding the offset back gives the full reach.
  const int reach = static_cast<int>(box.top() - bounds.top()) + 4;
  EXPECT_GE(reach, std::ceil(3 * shadowSigma(12))) << "three sigma at least";
  // QRect::bottom() is the last row inside, one less than the edge that QRectF::bottom() gives,
  // hence the + 1 here and for right() below.
  EXPECT_EQ(bounds.bottom() + 1 - (box.bottom() + 4), reach) << "moved down by the offset";
  EXPECT_EQ(box.left() - bounds.left(), bounds.right() + 1 - box.right()) << "even sideways";

  const std::vector<BoxShadow> both{{black, {0, 4}, 12, 0}, {black, {-30, 0}, 2, 10}};
  // The second shadow spans x from 10 - 30 - 10 = -30 to 110 - 30 + 10 = 90 before its blur, so
  // the two overlap only in part, and the bounds must be the rectangle around both.
  EXPECT_EQ(shadowBounds(box, both), bounds | shadowBounds(box, std::vector<BoxShadow>{both[1]}));
}

using Plain = orvane::testing::SolidWidget;

// A white window with a shadowed glass panel on it.
class ShadowLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    panel = new GlassPanel(&window);
    // Leaves room on every side within the 400 x 300 window, so the window itself can hold the
    // layer.
    panel->setGeometry(100, 60, 160, 100);
    panel->setCornerRadii(CornerRadii::all(12));
    panel->setShadows({{QColor(0, 0, 0, 160), QPointF(0, 6), 12, 0}});
    panel->show();
    window.show();
  }

  // In the coordinates of the panel's parent, so it applies only while the layer has that same
  // parent. The wrapper test computes its own.
  QRect expectedGeometry() const { return shadowBounds(QRectF(panel->geometry()), panel->shadows()); }

  // The layer lies directly under `over` among their parent's widgets.
  static bool directlyUnder(const QWidget* layer, const QWidget* over) {
    // Qt keeps children() in stacking order, lowest first. Children that aren't widgets are
    // skipped, as they have no place in the stack. `layer` must not be null: it would match when
    // `over` is the lowest widget.
    const QWidget* previous = nullptr;
    for (QObject* child : over->parentWidget()->children()) {
      if (child == over) return previous == layer;
      if (auto* w = qobject_cast<QWidget*>(child)) previous = w;
    }
    return false;
  }

  Plain window{Qt::white, nullptr};
  GlassPanel* panel = nullptr;
};

TEST_F(ShadowLayerTest, FollowsThePanelsGeometryVisibilityAndStacking) {
  ShadowLayer* layer = panel->shadowLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->parentWidget(), &window);
  EXPECT_EQ(layer->geometry(), expectedGeometry());
  EXPECT_TRUE(layer->isVisible());
  EXPECT_TRUE(directlyUnder(layer, panel));

  panel->move(20, 30);
  EXPECT_EQ(layer->geometry(), expectedGeometry()) << "moved";
  panel->resize(220, 140);
  EXPECT_EQ(layer->geometry(), expectedGeometry()) << "resized";

  panel->hide();
  EXPECT_FALSE(layer->isVisible());
  panel->show();
  EXPECT_TRUE(layer->isVisible());

  auto* later = new Plain(Qt::blue, &window);
  later->show();
  panel->raise();
  EXPECT_TRUE(directlyUnder(layer, panel)) << "raised above a newer sibling";
  // Lowering puts the panel beneath its own layer, so the layer has to be moved down again after
  // it.
  panel->lower();
  EXPECT_TRUE(directlyUnder(layer, panel)) << "lowered to the bottom";
  later->lower();
  panel->stackUnder(later);
  EXPECT_TRUE(directlyUnder(layer, panel)) << "stacked under another";
}

TEST_F(ShadowLayerTest, MovesWithThePanelToAnotherParentAndHidesWhenItIsAWindow) {
  // A guarded pointer, since the layer is expected to be destroyed with the panel at the end.
  QPointer<ShadowLayer> layer = panel->shadowLayer();
  auto* pane = new Plain(Qt::gray, &window);
  pane->setGeometry(10, 10, 380, 280);
  pane->show();
  panel->setParent(pane);
  // setParent() hides a widget, so the panel must be shown again before the layer can be visible.
  panel->show();
  EXPECT_EQ(layer->parentWidget(), pane);
  EXPECT_EQ(layer->geometry(), expectedGeometry());
  EXPECT_TRUE(layer->isVisible());
  EXPECT_TRUE(directlyUnder(layer, panel));

  // The layer loses its host but is kept, and the same one serves again once the panel has a
  // parent.
  panel->setParent(nullptr);
  EXPECT_EQ(layer->host(), nullptr);
  EXPECT_FALSE(layer->isVisible()) << "a top-level panel has no room for shadows";
  panel->setParent(&window);
  panel->show();
  EXPECT_EQ(layer->parentWidget(), &window);
  EXPECT_TRUE(layer->isVisible());

  delete panel;
  EXPECT_TRUE(layer.isNull()) << "goes with the panel";
}

TEST_F(ShadowLayerTest, ATightWrapperPassesTheShadowToItsParentButAGlassPanelKeepsIt) {
  auto* wrapper = new QWidget(&window);
  // Exactly the panel's size, so a layer inside the wrapper would be clipped away entirely. It
  // goes one level up and is stacked under the wrapper instead.
  wrapper->setGeometry(40, 40, 160, 100);
  panel->setParent(wrapper);
  panel->setGeometry(wrapper->rect());
  panel->show();
  wrapper->show();
  ShadowLayer* layer = panel->shadowLayer();
  EXPECT_EQ(layer->parentWidget(), &window);
  EXPECT_TRUE(directlyUnder(layer, wrapper));
  EXPECT_EQ(layer->geometry(), shadowBounds(QRectF(wrapper->geometry()), panel->shadows()));
  wrapper->move(60, 80);
  EXPECT_EQ(layer->geometry(), shadowBounds(QRectF(wrapper->geometry()), panel->shadows())) << "follows the wrapper";
  wrapper->hide();
  EXPECT_FALSE(layer->isVisible());
  wrapper->show();
  // The panel stays 160 x 100, leaving 40 pixels free at the right and below, enough for the layer
  // to move inside.
  wrapper->resize(200, 140);
  EXPECT_EQ(layer->parentWidget(), wrapper) << "with room around the panel, the wrapper holds it";

  // A QSplitter turns child widgets into panes, so a layer parented to it would raise the count to
  // 3.
  auto* splitter = new QSplitter(&window);
  splitter->setGeometry(0, 0, 300, 200);
  splitter->addWidget(new QWidget);
  auto* pane = new GlassPanel(splitter);
  pane->setShadows(panel->shadows());
  splitter->show();
  EXPECT_EQ(splitter->count(), 2) << "the layer is not taken as a pane";
  EXPECT_EQ(pane->shadowLayer()->parentWidget(), &window);

  auto* outer = new GlassPanel(&window);
  // As tight a fit as the wrapper had, so the different outcome comes from the parent being a
  // glass panel.
  outer->setGeometry(0, 0, 160, 100);
  outer->show();
  panel->setParent(outer);
  panel->setGeometry(outer->rect());
  panel->show();
  EXPECT_EQ(layer->parentWidget(), outer) << "a glass panel clips its content, shadows included";
}

TEST_F(ShadowLayerTest, PaintsAroundThePanelOnlyAndLetsClicksThrough) {
  const QImage shown = window.grab().toImage();
  const QRect box = panel->geometry();
  // The panel covers rows 60 to 159 and its shadow is moved down by 6. Row 163 is therefore still
  // within the shadow's shape, while row 56 is 10 above its top and gets only the blurred fringe.
  const int below = qGray(shown.pixel(box.center().x(), box.bottom() + 4));
  const int above = qGray(shown.pixel(box.center().x(), box.top() - 4));
  EXPECT_LT(below, 200) << "dark just below";
  EXPECT_LT(below, above) << "offset downward";
  EXPECT_EQ(shown.pixel(box.center().x(), box.bottom() + 60), qRgb(255, 255, 255)) << "nothing far away";

  // With a clear fill, the panel shows what lies behind it: the shadow is not there.
  panel->setMode(GlassPanel::Mode::tintOnly);
  // Without fill or border the panel hides nothing, so any shadow painted beneath it would darken
  // these pixels.
  panel->setFill(Qt::transparent);
  panel->setBorder(Qt::transparent, 0);
  const QImage clear = window.grab().toImage();
  EXPECT_EQ(clear.pixel(box.center()), qRgb(255, 255, 255));
  // 14 pixels in from both edges is just past the corner radius of 12, where a cut-out that is too
  // small would show first.
  EXPECT_EQ(clear.pixel(box.left() + 14, box.bottom() - 14), qRgb(255, 255, 255));

  // The layer covers this point, but childAt() passes over it and finds no other child of the
  // window.
  EXPECT_EQ(window.childAt(box.center().x(), box.bottom() + 4), nullptr) << "the shadow takes no clicks";
}

TEST_F(ShadowLayerTest, TheBackdropSeesTheShadowOnlyOutsideThePanel) {
  panel->refreshBackdrop();
  const QImage& backdrop = panel->backdrop();
  ASSERT_FALSE(backdrop.isNull());
  // The backdrop reaches beyond the panel by three sigma; `m` is that margin in the backdrop's
  // reduced pixels.
  const int m = static_cast<int>(std::ceil(3 * GlassPanel::kDefaultBlurSigma)) / GlassPanel::kDownsample;
  const QRgb centre = backdrop.pixel(m + 160 / 8, m + 100 / 8);
  EXPECT_GE(qGray(centre), 250) << "the glass is not darkened from below";
  // The first row of the lower margin, just outside the panel, where the shadow is strong.
  const QRgb beneath = backdrop.pixel(m + 160 / 8, backdrop.height() - m);
  EXPECT_LT(qGray(beneath), qGray(centre)) << "the shadow around the panel is part of what lies behind";
}

TEST_F(ShadowLayerTest, NoShadowsNoLayer) {
  QPointer<ShadowLayer> layer = panel->shadowLayer();
  panel->setShadows({});
  // Null at once, with no event loop run, so the layer is deleted directly and not left for later.
  EXPECT_TRUE(layer.isNull());
  EXPECT_EQ(panel->shadowLayer(), nullptr);
  GlassPanel alone;
  alone.setShadows({{QColor(0, 0, 0, 160), QPointF(0, 6), 12, 0}});
  alone.show();
  // Unlike a panel without shadows, a top-level one does have a layer; it is merely kept hidden.
  ASSERT_NE(alone.shadowLayer(), nullptr);
  EXPECT_FALSE(alone.shadowLayer()->isVisible()) << "a window of its own";
}

}  // namespace
}  // namespace orvane::platform::ui
