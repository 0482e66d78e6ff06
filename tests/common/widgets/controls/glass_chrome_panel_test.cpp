/*
 * Checks a panel that paints either a plain box decoration or a translucent glass look, chosen by
 * settings shared by the whole process. The fixture resets these settings around each test, and
 * setGlass changes them and then drains the microtask queue, so that a panel has reacted before it
 * is examined. The tests read the panel's state or grab it into an image and compare single
 * pixels. They also cover nesting, shadows, the glass gradient, a container's padding and the
 * storing of the settings.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/shadow_layer.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

class GlassPanelTest : public ::testing::Test {
 protected:
  // WithTheLookOffThePanelIsItsDecoration sets nothing itself and relies on this reset leaving the
  // glass look off.
  void SetUp() override { settings().resetForTesting(); }
  void TearDown() override {
    settings().resetForTesting();
    // Runs whatever the reset may have queued now, so that it is not left over for the next test.
    platform::drainMicrotasks();
  }
  static GlassChromeSettings& settings() { return GlassChromeSettings::instance(); }
  static void setGlass(bool enabled, bool highContrast = false) {
    settings().setEnabled(enabled);
    settings().setHighContrast(highContrast);
    platform::drainMicrotasks();
  }
  static BoxDecoration redBox() {
    BoxDecoration box;
    box.color = QColor(200, 0, 0);
    box.borderColor = QColor(0, 0, 200);
    box.borderWidth = 2;
    box.radii = platform::ui::CornerRadii::all(8);
    return box;
  }
};

TEST_F(GlassPanelTest, LookFollowsSettingsAndHighContrast) {
  GlassChromePanel panel(redBox());
  struct Case {
    bool enabled, highContrast, glass;
  };
  // One panel lives through all the cases, so it must follow changes made after its construction.
  // High contrast wins over the enabled look.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    setGlass(c.enabled, c.highContrast);
    EXPECT_EQ(panel.showsGlass(), c.glass);
    EXPECT_EQ(panel.blursBackdrop(), c.glass) << "enabled " << c.enabled << " high contrast " << c.highContrast;
  }
}

TEST_F(GlassPanelTest, WithTheLookOffThePanelIsItsDecoration) {
  GlassChromePanel panel(redBox());
  panel.resize(60, 40);
  const QImage image = panel.grab().toImage();
  EXPECT_EQ(image.pixelColor(30, 20), QColor(200, 0, 0));
  // Row 0 lies within the 2 px border, and x = 30 keeps clear of the rounded corners.
  EXPECT_EQ(image.pixelColor(30, 0), QColor(0, 0, 200)) << "border on top";
}

TEST_F(GlassPanelTest, GlassFillIsTheDiagonalGradientOfTheOpacitySetting) {
  const QBrush fill = GlassChromePanel::glassFill(QColor(100, 100, 100), 0.5, true);
  ASSERT_EQ(fill.style(), Qt::LinearGradientPattern);
  const QGradientStops stops = fill.gradient()->stops();
  ASSERT_EQ(stops.size(), 3);
  EXPECT_DOUBLE_EQ(stops[1].first, 0.55);
  // At opacity 0.5 the stops have alpha 0.56, 0.44 and 0.5: densest at the start, thinnest at 0.55
  // of the way, and the setting itself at the end.
  EXPECT_NEAR(stops[0].second.alphaF(), 0.56, 0.005);
  EXPECT_EQ(stops[0].second.red(), 107) << "100 + 155 × 0.045";
  EXPECT_NEAR(stops[1].second.alphaF(), 0.44, 0.005);
  EXPECT_NEAR(stops[2].second.alphaF(), 0.5, 0.005);
  // The last argument is true for a dark palette. A light one adds 12 to the red of 100, about 155
  // × 0.077, instead of 7.
  EXPECT_EQ(GlassChromePanel::glassFill(QColor(100, 100, 100), 0.5, false).gradient()->stops()[0].second.red(), 112)
      << "a light palette lightens more";
  EXPECT_DOUBLE_EQ(GlassChromePanel::glassFill(Qt::black, 1.0, true).gradient()->stops()[0].second.alphaF(), 1.0)
      << "clamped";
}

TEST_F(GlassPanelTest, NestedPanelsNeverBlurTwiceAndFlattenOnlyWhenAsked) {
  setGlass(true);
  QWidget window;
  window.resize(200, 200);
  auto* outer = new GlassChromePanel(redBox(), &window);
  outer->setGeometry(0, 0, 200, 200);
  auto* keeps = new GlassChromePanel(redBox(), outer);
  auto* flattens = new GlassChromePanel(redBox(), GlassChromePanel::Options{.flattenWhenNested = true}, outer);
  keeps->setGeometry(10, 10, 50, 50);
  flattens->setGeometry(100, 10, 50, 50);
  window.show();
  EXPECT_TRUE(outer->blursBackdrop());
  EXPECT_FALSE(keeps->blursBackdrop());
  EXPECT_FALSE(keeps->isFlat());
  EXPECT_TRUE(flattens->isFlat());
  // grab() paints this panel without the panels behind it, so alpha 0 means that it drew nothing
  // there itself.
  const QImage flatImage = flattens->grab().toImage();
  EXPECT_EQ(flatImage.pixelColor(25, 25).alpha(), 0) << "no fill of its own";
  EXPECT_EQ(flatImage.pixelColor(25, 0).alpha(), 0) << "no border";
  EXPECT_GT(keeps->grab().toImage().pixelColor(25, 25).alpha(), 0) << "keeps its glass fill";
}

TEST_F(GlassPanelTest, OnlyFlatPanelsDropTheirShadows) {
  QWidget window;
  window.resize(300, 200);
  BoxDecoration shadowed = redBox();
  shadowed.shadows = {panelShadow(platform::ui::Brightness::dark)};
  auto* outer = new GlassChromePanel(shadowed, &window);
  outer->setGeometry(0, 0, 300, 200);
  auto* keeps = new GlassChromePanel(shadowed, outer);
  auto* flattens = new GlassChromePanel(shadowed, GlassChromePanel::Options{.flattenWhenNested = true}, outer);
  keeps->setGeometry(10, 10, 80, 60);
  flattens->setGeometry(120, 10, 80, 60);
  window.show();
  struct Case {
    bool glass;
    bool flattensHasShadow;
  };
  // Glass goes on, off and on again, so the flattening panel has to get its shadow back and then
  // lose it a second time.
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, false}}) {
    setGlass(c.glass);
    EXPECT_NE(outer->shadowLayer(), nullptr) << "glass " << c.glass;
    EXPECT_NE(keeps->shadowLayer(), nullptr) << "nested without flattening, glass " << c.glass;
    EXPECT_EQ(flattens->shadowLayer() != nullptr, c.flattensHasShadow) << "glass " << c.glass;
  }
  BoxDecoration circle = shadowed;
  circle.shape = BoxDecoration::Shape::circle;
  keeps->setDecoration(circle);
  // The radius is half the shorter side of the 80 × 60 panel.
  EXPECT_EQ(keeps->shadowLayer()->cornerRadii(), platform::ui::CornerRadii::all(30)) << "the shadow is round too";
}

// The panel decoration's shadow over a plain background, written to
// panel_shadow_<palette>.png for a person to look at.
TEST_F(GlassPanelTest, PanelShadowIsSoftOffsetDownwardAndOutsideThePanel) {
  struct Case {
    const char* name;
    platform::ui::ThemeColors colors;
  };
  platform::ui::ThemeColors light;
  light.brightness = platform::ui::Brightness::light;
  light.surface = QColor(250, 250, 252);
  light.border = QColor(214, 218, 226);
  for (const Case& c : {Case{"dark", {}}, Case{"light", light}}) {
    const QColor background(172, 182, 196);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    window.resize(320, 220);
    auto* panel = new GlassChromePanel(panelDecoration(c.colors, platform::ui::CornerRadii::all(16)), &window);
    panel->setGeometry(60, 50, 200, 110);
    window.show();
    const QImage image = window.grab().toImage();
    const QString path = testing::snapshotDir() + QStringLiteral("/panel_shadow_%1.png").arg(c.name);
    EXPECT_TRUE(image.save(path)) << path.toStdString();

    // The panel is a direct child of the window, so its geometry is also its place in the image:
    // columns 60 to 259, rows 50 to 159.
    const QRect box = panel->geometry();
    auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    const int plain = qGray(background.rgb());
    // bottom() is the last row inside the panel, 159, so this reads row 162. The background's grey
    // is 180, which makes 169 the lightest value that passes the first check.
    const int below = grey(box.center().x(), box.bottom() + 3);
    EXPECT_LT(below, plain - 10) << c.name << ": darker just below";
    EXPECT_LT(below, grey(box.center().x(), box.top() - 3)) << c.name << ": offset downward";
    EXPECT_LT(grey(box.right() + 3, box.center().y()), plain) << c.name << ": beside it too";
    EXPECT_LT(grey(box.right() + 1, box.bottom() + 1), plain) << c.name << ": round the corner, not clipped";
    EXPECT_LT(below, grey(box.center().x(), box.bottom() + 8)) << c.name << ": fading outwards";
    // Row 199 is still inside the window, which is 220 px tall.
    EXPECT_EQ(grey(box.center().x(), box.bottom() + 40), plain) << c.name << ": nothing far away";
    EXPECT_EQ(image.pixelColor(box.center()), c.colors.surface) << c.name << ": the panel itself unchanged";
  }
}

TEST_F(GlassPanelTest, CircularDecorationClipsToAnOval) {
  BoxDecoration circle = redBox();
  circle.shape = BoxDecoration::Shape::circle;
  GlassChromePanel panel(circle);
  panel.resize(40, 40);
  const QImage image = panel.grab().toImage();
  // (2, 2) is about 25 px from the centre (20, 20), beyond the radius of 20.
  EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "corner outside the circle";
  EXPECT_EQ(image.pixelColor(20, 20), QColor(200, 0, 0));
}

TEST_F(GlassPanelTest, ContainerCountsTheBorderInItsPadding) {
  auto* child = new QWidget;
  std::unique_ptr<GlassChromePanel> panel(makeGlassContainer(
      child, GlassContainerOptions{.decoration = redBox(), .width = 100, .height = 60, .padding = QMargins(5, 5, 5, 5)}));
  panel->show();
  EXPECT_EQ(panel->size(), QSize(100, 60));
  // Border 2 plus padding 5 gives 7 on each side: 100 - 14 = 86 and 60 - 14 = 46.
  EXPECT_EQ(child->geometry(), QRect(7, 7, 86, 46));
}

TEST_F(GlassPanelTest, SettingsClampAndStoreTheOpacity) {
  settings().setOpacity(1.7);
  EXPECT_DOUBLE_EQ(settings().opacity(), 0.95);
  settings().setEnabled(true);
  // After the reset, load has to bring both values back from the store; the opacity comes back
  // clamped, as 0.95 and not 1.7.
  settings().resetForTesting();
  settings().load();
  EXPECT_TRUE(settings().loaded());
  EXPECT_TRUE(settings().enabled()) << "read back from the preferences";
  EXPECT_DOUBLE_EQ(settings().opacity(), 0.95);
}

}  // namespace
}  // namespace orvane::common
