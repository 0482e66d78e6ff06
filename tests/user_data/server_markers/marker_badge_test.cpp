#include "user_data/server_markers/marker_badge.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/widgets/painters/marker_badge_painter.h"
#include "common/widgets/view_test_support.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/server_markers/ports.h"

namespace orvane::user_data {
namespace {

QImage decoded(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

// Icon 205 uses the test picture (a dark "T" from the fixtures), 206 a file
// that is not a picture; every other id has none.
class MarkerBadgeTest : public ::testing::Test {
 protected:
  testing::ScopedPortFill<ServerMarkerLayerPort> port{serverMarkerLayerPort, [](ServerMarkerLayerPort& p) {
    p.markerIconAssetName = [](int iconId) -> std::optional<std::string> {
      if (iconId == 205) return "test_mark";
      if (iconId == 206) return "broken_mark";
      return std::nullopt;
    };
  }};
};

TEST_F(MarkerBadgeTest, ABadgeFillsTwentyLogicalPixelsAndIsKept) {
  const QByteArray first = testing::runTask(renderMarkerBadge(205, 3));
  const QImage badge = decoded(first);
  EXPECT_EQ(badge.size(), QSize(60, 60));
  // Kept, also after it was handed out more than once.
  EXPECT_EQ(testing::runTask(renderMarkerBadge(205, 3)), first);
  EXPECT_EQ(testing::runTask(renderMarkerBadge(205, 3)), first);
  EXPECT_FALSE(testing::runTask(loadMarkerIconImage("test_mark")).isNull());
  EXPECT_FALSE(testing::runTask(loadMarkerIconImage("test_mark")).isNull());
  EXPECT_EQ(decoded(testing::runTask(renderMarkerBadge(205, 2.5))).size(), QSize(50, 50));
  // The ring at the badge's edge is the category colour; the corner is empty.
  EXPECT_EQ(QColor(badge.pixel(30, 11)), QColor(0xC2, 0x18, 0x5B));
  EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
}

TEST_F(MarkerBadgeTest, TheIconIsTintedByState) {
  // The stem of the "T" runs through the badge's centre.
  const auto centre = [](const QByteArray& png) { return QColor(decoded(png).pixel(30, 27)); };
  EXPECT_EQ(centre(testing::runTask(renderMarkerBadge(205, 3))), QColor(0xC2, 0x18, 0x5B));
  EXPECT_EQ(centre(testing::runTask(renderMarkerBadge(205, 3, {.active = false}))), QColor(0xDD, 0x22, 0x22));
  EXPECT_EQ(centre(testing::runTask(renderMarkerBadge(205, 3, {.highlighted = true}))), QColor(Qt::white));
  // Without a picture the inside stays plain white.
  EXPECT_EQ(centre(testing::runTask(renderMarkerBadge(300, 3))), QColor(Qt::white));
}

TEST_F(MarkerBadgeTest, AFadedBadgeIsTranslucent) {
  const QImage faded = decoded(testing::runTask(renderMarkerBadge(205, 3, {.opacity = 0.42})));
  EXPECT_NEAR(qAlpha(faded.pixel(30, 11)), 0.42 * 255, 2);
}

TEST_F(MarkerBadgeTest, AnUnreadablePictureFailsTheBadge) {
  try {
    testing::runTask(renderMarkerBadge(206, 3));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(":/assets/markers/broken_mark.png"), std::string::npos) << error.what();
  }
  EXPECT_THROW(testing::runTask(loadMarkerIconImage("no_such_mark")), std::runtime_error);
}

TEST_F(MarkerBadgeTest, Snapshot) {
  // Looked at: plain, highlighted, with a model, inactive, faded, no picture, and the arrow.
  const MarkerBadgeOptions variants[] = {
      {}, {.highlighted = true}, {.hasModel = true}, {.active = false}, {.opacity = 0.42},
  };
  QImage sheet(7 * 70, 70, QImage::Format_ARGB32);
  sheet.fill(QColor(120, 160, 120));
  QPainter painter(&sheet);
  int column = 0;
  for (const MarkerBadgeOptions& options : variants) {
    painter.drawImage(QPoint(5 + 70 * column++, 5), decoded(testing::runTask(renderMarkerBadge(205, 3, options))));
  }
  painter.drawImage(QPoint(5 + 70 * column++, 5), decoded(testing::runTask(renderMarkerBadge(450, 3))));
  painter.drawImage(QPoint(5 + 70 * column, 5), common::paintOverrideArrow(3));
  painter.end();
  EXPECT_TRUE(sheet.save(common::testing::snapshotDir() + "/marker_badges.png"));
}

}  // namespace
}  // namespace orvane::user_data
