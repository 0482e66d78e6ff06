/*
 * Compares the two ways a sheet surface draws its edge. In the plain look the panel's own
 * decoration carries the border, while in the layered look the panel has none and a separate child
 * widget draws it over the content. The presence of that child, found by its object name, tells
 * the two apart.
 */
#include "map/overlays/settings_and_about/ui/sheet_surface.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "common/widgets/controls/glass_chrome_panel.h"

namespace orvane::map {
namespace {

TEST(SheetSurfaceTest, PlainLookDecoratesThePanelWithBorderAndTheDefaultShadow) {
  QWidget window;
  auto* surface = new SheetSurface({.child = new QLabel(QStringLiteral("content")),
                                    .padding = QMargins(12, 12, 12, 12),
                                    .border = SheetSurface::Border{QColor(Qt::white), 1.5}},
                                   &window);
  const common::BoxDecoration& look = surface->panel()->decoration();
  EXPECT_EQ(look.borderColor, QColor(Qt::white));
  EXPECT_DOUBLE_EQ(look.borderWidth, 1.5);
  // No borderRadius is passed here, so these are the defaults, rounded at the top and square at
  // the bottom.
  EXPECT_DOUBLE_EQ(look.radii.topLeft, 20);
  EXPECT_DOUBLE_EQ(look.radii.bottomLeft, 0);
  ASSERT_EQ(look.shadows.size(), 1u);
  EXPECT_DOUBLE_EQ(look.shadows[0].blurRadius, 18);
  // In 8-bit steps 0.28 cannot be met exactly, 71/255 being about 0.278, hence the tolerance.
  EXPECT_NEAR(look.shadows[0].color.alphaF(), 0.28, 0.01);
  EXPECT_EQ(surface->findChild<QWidget*>(QStringLiteral("sheetSurfaceBorder")), nullptr);
}

TEST(SheetSurfaceTest, LayeredLookPaintsTheBorderAboveTheContent) {
  QWidget window;
  window.resize(300, 160);
  auto* surface = new SheetSurface({.child = new QLabel(QStringLiteral("content")),
                                    .borderRadius = platform::ui::CornerRadii::top(24),
                                    .border = SheetSurface::Border{QColor(Qt::red), 2},
                                    .layeredGlass = true},
                                   &window);
  surface->resize(window.size());
  window.show();
  EXPECT_FALSE(surface->panel()->decoration().hasBorder()) << "the panel itself draws no border";
  QWidget* border = surface->findChild<QWidget*>(QStringLiteral("sheetSurfaceBorder"));
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->geometry(), surface->rect());
  // The border widget covers the whole surface, so without this attribute it would take the clicks
  // meant for the content.
  EXPECT_TRUE(border->testAttribute(Qt::WA_TransparentForMouseEvents));
  window.grab().save(QStringLiteral("sheet_surface_layered.png"));
}

}  // namespace
}  // namespace orvane::map
