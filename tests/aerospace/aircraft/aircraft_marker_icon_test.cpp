// The marker silhouettes of the live aircraft layer: every icon of the set
// paints something inside its box.
#include "aerospace/aircraft/aircraft_marker_icon.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace orvane::aerospace {
namespace {

TEST(AircraftMarkerIcon, EveryIconPaintsInsideItsBox) {
  const std::vector<std::string> icons{"airliner", "heavy_2e", "heavy_4e", "jet_swept", "jet_nonswept", "hi_perf",
                                       "f35",      "a10",      "b1",       "ah64",      "v22",          "f18",
                                       "b2",       "cessna",   "twin_small", "twin_large", "glider",    "helicopter",
                                       "balloon",  "uav",      "skydiver", "spacecraft", "unknown"};
  const int cell = 54;
  // Six columns by four rows give 24 cells for the 23 icons, so the last cell stays empty. A
  // longer icon list needs a larger sheet, or the extra icons land outside it.
  QImage sheet(cell * 6, cell * 4, QImage::Format_ARGB32);
  sheet.fill(QColor(30, 34, 48));
  QPainter painter(&sheet);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    QImage one(cell, cell, QImage::Format_ARGB32);
    one.fill(Qt::transparent);
    {
      // The inner scope destroys this painter before the pixels are read, so its drawing on the
      // image is finished.
      QPainter p(&one);
      paintAircraftIcon(p, QRectF(0, 0, cell, cell), icons[i], 0xFF39B54Au);
    }
    int painted = 0;
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) painted += qAlpha(one.pixel(x, y)) > 0 ? 1 : 0;
    }
    // With a cell of 54 the bound is 2916 / 40, or 72 in integer division, so an icon needs at
    // least 73 pixels that are not fully transparent.
    EXPECT_GT(painted, cell * cell / 40) << icons[i];
    EXPECT_EQ(qAlpha(one.pixel(0, 0)), 0) << icons[i] << ": corners stay clear";
    // The index becomes a column and a row: icon 7, "a10", goes to column 1, row 1, at pixel (54,
    // 54).
    painter.drawImage(static_cast<int>(i % 6) * cell, static_cast<int>(i / 6) * cell, one);
    const std::string png = aircraftMarkerPng(icons[i], 0xFFFF0000u, 2);
    ASSERT_GT(png.size(), 8u);
    // A PNG file starts with one non-ASCII byte followed by the letters PNG, hence the offset of
    // 1. The size assertion above keeps substr in range.
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
  // The painter must let go of the sheet before the image is saved.
  painter.end();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/aerospace_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(sheet.save(dir + "/aircraft_marker_icons.png"));
}

}  // namespace
}  // namespace orvane::aerospace
