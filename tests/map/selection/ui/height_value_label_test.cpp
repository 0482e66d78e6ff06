/*
 * Checks the label that shows a height as text in place of an icon and fades from one value to the
 * next. A notifier supplies the height, a hand-driven clock moves the fade, and the painter the
 * label hands out is run on an image to see whether it draws.
 */
#include "map/selection/ui/height_value_label.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/core/value_notifier.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// Paints on a fully transparent image, so a single pixel with any alpha proves that something was
// drawn.
bool inked(const SheetActionIconPainter& paint) {
  QImage image(60, 24, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, QRectF(0, 0, 60, 24), Qt::black);
  painter.end();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST(HeightValueLabel, ANewHeightFadesInOver350MsAndNoneShowsTheIcon) {
  platform::ui::ManualAnimationClock clock;
  platform::ValueNotifier<std::optional<double>> height{std::nullopt};
  int repaints = 0;
  HeightValueLabel label({&height}, [&] { return height.value(); }, [&] { ++repaints; });
  EXPECT_EQ(label.text(), "") << "no height: the icon";
  EXPECT_DOUBLE_EQ(label.fadeIn(), 1) << "the first value shows at once";
  EXPECT_TRUE(inked(label.iconPainter()));

  struct Step {
    std::optional<double> metres;
    const char* shown;
    const char* replaced;
  };
  // Each step's replaced text is the text shown by the step before, so the order of the rows
  // matters.
  for (const Step& step : {Step{12.5, "12.50 m", ""}, Step{3.004, "3.00 m", "12.50 m"}, Step{std::nullopt, "", "3.00 m"}}) {
    height.setValue(step.metres);
    EXPECT_EQ(label.text(), step.shown);
    EXPECT_EQ(label.previousText(), step.replaced);
    EXPECT_DOUBLE_EQ(label.fadeIn(), 0);
    // 175 of 350 ms is half-way; the wide bounds of 0.3 and 0.7 leave room for an easing curve.
    clock.advance(175ms);
    EXPECT_GT(label.fadeIn(), 0.3);
    EXPECT_LT(label.fadeIn(), 0.7);
    EXPECT_TRUE(inked(label.iconPainter())) << "half-way both texts show";
    // 175 + 200 ms passes the end of the fade, which must stop at exactly 1.
    clock.advance(200ms);
    EXPECT_DOUBLE_EQ(label.fadeIn(), 1);
  }
  EXPECT_GT(repaints, 6) << "every change and animation step repaints";

  // The same text again starts nothing.
  height.setValue(std::nullopt);
  EXPECT_DOUBLE_EQ(label.fadeIn(), 1);
}

TEST(HeightValueLabel, ItsPainterOutlivingItPaintsNothing) {
  platform::ui::ManualAnimationClock clock;
  platform::ValueNotifier<std::optional<double>> height{4.0};
  SheetActionIconPainter paint;
  {
    HeightValueLabel label({&height}, [&] { return height.value(); }, {});
    // The painter is kept beyond the label's scope, so it has to notice that the label is gone.
    paint = label.iconPainter();
    EXPECT_TRUE(inked(paint));
  }
  EXPECT_FALSE(inked(paint));
  height.setValue(5.0);  // no listener is left behind
}

}  // namespace
}  // namespace orvane::map
