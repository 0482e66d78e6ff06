// The composition rows' Moon glyph and the sky dome's marker label.
#include "planning/milky_way/ui/moon_phase_glyph.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>

#include "common/widgets/view_test_support.h"
#include "planning/milky_way/ui/sky_marker_label.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Compares the glyph symbol computed from a Moon elongation in degrees with known values, then
// draws real glyphs next to marker labels. The first test needs no widget, because the symbol
// comes from a plain function. The second puts everything in one themed row, asks the labels how
// they would break their text, and saves a picture for looking at.
TEST(MoonPhaseGlyph, NewMoonIsTurnedAndShadedFullMoonIsNeither) {
  struct Case {
    double elongation;
    double phase;
    double rotation;
  };
  // The phase angle is the elongation plus 180, wrapped to 0 up to 360: 90 gives 270, and 270
  // gives 450, so 90. The rotation is 180 for the elongations 0 and 90 and 0 for 180 and 270. The
  // last two cases check the wrapping: -90 must act as 270 and 540 as 180.
  for (const Case c : {Case{0, 180, 180}, Case{180, 0, 0}, Case{90, 270, 180}, Case{270, 90, 0},
                       Case{-90, 90, 0}, Case{540, 0, 0}}) {
    const common::SkySymbol symbol = moonPhaseGlyphSymbol(c.elongation, true);
    ASSERT_TRUE(symbol.phase);
    EXPECT_DOUBLE_EQ(symbol.phase->phaseAngle, c.phase) << c.elongation;
    EXPECT_DOUBLE_EQ(symbol.rotation, c.rotation) << c.elongation;
    EXPECT_EQ(symbol.size, 28);
    EXPECT_EQ(symbol.phase->radiusFactor, 0.475);
    EXPECT_EQ(symbol.phase->brightLimbAngle, 0);
    EXPECT_EQ(symbol.phase->shadowColor.value, 0xC2070707u);
  }
  EXPECT_EQ(moonPhaseGlyphSymbol(30, true).opacity, 1.0);
  EXPECT_EQ(moonPhaseGlyphSymbol(30, false).opacity, 0.38);
}

TEST(MoonPhaseGlyph, GlyphsAndMarkerLabelsLookRight) {
  QWidget host;
  platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
  QPalette palette = host.palette();
  palette.setColor(QPalette::Window, QColor(0x10, 0x14, 0x30));
  host.setPalette(palette);
  host.setAutoFillBackground(true);
  auto* row = new QHBoxLayout(&host);
  for (const double elongation : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0}) {
    row->addWidget(new MoonPhaseGlyph(elongation, true, &host));
  }
  row->addWidget(new MoonPhaseGlyph(180, false, &host));
  auto* moon = new SkyMarkerLabel("Moon", QColor::fromRgba(0xFFE8E8F6u), &host);
  row->addWidget(moon);
  auto* longer = new SkyMarkerLabel("A much longer marker name that needs more than two lines to be shown whole",
                                    QColor::fromRgba(0xFFE8E8F6u), &host);
  row->addWidget(longer);
  host.show();
  // Activating the layout and running the events gives the widgets their final geometry before the
  // grab.
  row->activate();
  QCoreApplication::processEvents();
  EXPECT_EQ(moon->shownText(100), "Moon");
  const QString shown = longer->shownText(100);
  // One line break means two lines, and the ellipsis at the end shows that the rest of the name
  // was cut.
  EXPECT_EQ(shown.count('\n'), 1) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(longer->sizeHint().width(), 160 + 10);
  EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/milky_way_moon_glyphs_and_marker_labels.png"));
}

}  // namespace
}  // namespace orvane::planning
