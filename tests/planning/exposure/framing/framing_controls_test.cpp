// The framing mode's slider and preview as views.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSlider>

#include "common/settings/display_settings.h"
#include "planning/exposure/framing/ui/framing_preview.h"
#include "planning/exposure/framing/ui/framing_silhouettes.h"
#include "planning/exposure/framing/ui/log_distance_slider.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The label must exist, because the result of findChild is used directly.
QString labelText(const QWidget& parent, const char* name) {
  return parent.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST(LogDistanceSlider, ShowsTheValueAndItsWindowInTheDisplayUnit) {
  double live = 0, ended = 0;
  LogDistanceSlider slider({"dist", "Focus distance", 100, [&](double v) { live = v; }, [&](double v) { ended = v; },
                            0.5, 50000});
  EXPECT_EQ(labelText(slider, "value"), QStringLiteral("100 m"));
  EXPECT_EQ(labelText(slider, "low"), QStringLiteral("25 m"));
  EXPECT_EQ(labelText(slider, "high"), QStringLiteral("400 m"));
  // On the log scale 100 is the middle of 25 to 400, four times one end and a quarter of the
  // other; the linear middle would be 212.5.
  EXPECT_EQ(slider.track()->value(), 500) << "the value sits mid-track";

  // A drag changes the value live but keeps the window; its end re-centres it.
  slider.dragTo(1.0);
  EXPECT_NEAR(live, 400, 1e-9);
  EXPECT_EQ(ended, 0);
  EXPECT_DOUBLE_EQ(slider.window().high, 400);
  // The position must be worked out with the window still in force, 25 to 400, because the drag to
  // the end did not move it.
  slider.endDragAt(logTrackPosition({25, 400}, 300));
  EXPECT_NEAR(ended, 300, 1e-9);
  EXPECT_NEAR(slider.window().low, 75, 1e-9);
  EXPECT_NEAR(slider.window().high, 1200, 1e-9);
  EXPECT_EQ(labelText(slider, "high"), QStringLiteral("1200 m"));

  auto& display = common::DisplaySettings::instance();
  // The unit system is shared by the whole process, so it is switched before the slider is built
  // and set back at the end for later tests.
  display.setUnitSystem(common::UnitSystem::us);
  LogDistanceSlider feet({"w0", "Width", 0.5, {}, {}, 0.01, 5000});
  EXPECT_EQ(labelText(feet, "value"), QStringLiteral("1.64 ft")) << "metres stay the value, the text is in feet";
  display.setUnitSystem(common::UnitSystem::metric);
}

QImage grabPreview(const FramingPreviewParams& params) {
  // The widget is never shown; grab paints it at the size given here.
  FramingPreview preview(params);
  preview.resize(300, 200);
  return preview.grab().toImage();
}

TEST(FramingPreview, EachSubjectShowsItsSilhouetteInTheSubjectBox) {
  const QColor accent = platform::ui::Theme::application().colors().accent;
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/focal_length_snapshots");
  QDir().mkpath(dir);
  for (int index = 0; index < 7; ++index) {
    const FramingPreviewParams params{1.5, 0.5, 0.7, index, 1.0, 0.1};
    const QImage image = grabPreview(params);
    image.save(dir + QStringLiteral("/preview_subject_%1.png").arg(index));
    const QColor centre = image.pixelColor(150, 100);
    // Only the green channel is compared, within 60 levels. The subject box is centred, so the
    // frame's middle pixel lies in the silhouette; index 6, the custom size, has none and leaves
    // the centre unfilled.
    const bool filled = std::abs(centre.green() - accent.green()) < 60 && centre.green() > 120;
    EXPECT_EQ(filled, index != 6) << "subject " << index << ": " << centre.name().toStdString();
    EXPECT_EQ(framingSilhouette(index).has_value(), index != 6);
  }
}

TEST(FramingPreview, BoxesKeepTheFrameRatioAndTheLimits) {
  FramingPreview preview({1.5, 0.001, 1, 0, 0.3, 0});
  preview.resize(300, 200);
  // At 300 × 200 the ratio 1.5 fills the widget exactly, so the boxes can be checked without an
  // offset.
  EXPECT_EQ(preview.frameBox(), QRectF(0, 0, 300, 200));
  EXPECT_DOUBLE_EQ(preview.subjectBox().width(), 6) << "a tiny subject still shows 6 px";
  EXPECT_DOUBLE_EQ(preview.subjectBox().top(), 2) << "a full-height subject stops 2 px inside";
  preview.setParams({0.1, 0.5, 0.5, 0, 1, 0});
  EXPECT_NEAR(preview.frameBox().width() / preview.frameBox().height(), 0.3, 1e-9) << "ratio clamped to 0.3";
  // 300 / 0.3 would be 1000 high, hence the cap.
  EXPECT_EQ(preview.heightForWidth(300), 220) << "at most 220 high";
}

}  // namespace
}  // namespace orvane::planning
