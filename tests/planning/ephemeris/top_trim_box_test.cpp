/*
 * Checks a box that hides the top strip of its child widget, and the lookups that give an embed
 * kind its name, title key, group and trim. The box's height is the child's height less the trim,
 * held at zero, and the child sits at a negative y so that the strip falls outside the box.
 */
#include "planning/ephemeris/ui/top_trim_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVBoxLayout>

#include "planning/ephemeris/embed_kind.h"

namespace orvane::planning {
namespace {

TEST(TopTrimBox, HidesTheTrimmedTopOfItsChild) {
  // A child 100 high with a trim of 14 leaves 86. A child 10 high would leave -4, which is held at
  // 0.
  const struct {
    int childHeight;
    double trim;
    int boxHeight;
  } cases[] = {{10, 14, 0}, {100, 14, 86}, {100, 0, 100}, {14, 14, 0}};
  for (const auto& c : cases) {
    auto* child = new QWidget;
    child->setFixedHeight(c.childHeight);
    TopTrimBox box(child, c.trim);
    EXPECT_EQ(box.heightForWidth(200), c.boxHeight) << c.childHeight << " " << c.trim;
    box.resize(200, c.boxHeight);
    box.show();
    EXPECT_EQ(child->y(), -static_cast<int>(c.trim));
    // The trim only moves the child up; its own height stays whole, even in a box of height 0.
    EXPECT_EQ(child->height(), c.childHeight);
  }
}

TEST(TopTrimBox, AChildWhoseContentGrowsIsGivenItsNewHeight) {
  auto* child = new QWidget;
  auto* column = new QVBoxLayout(child);
  column->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(child);
  content->setFixedHeight(50);
  column->addWidget(content);
  TopTrimBox box(child, 14);
  box.resize(200, box.heightForWidth(200));
  box.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(child->height(), 50);
  content->setFixedHeight(120);
  // The new fixed height travels up through posted layout events, so the child's height is right
  // only after they have run. The second pass takes what the first may have posted.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(child->height(), 120);
  EXPECT_EQ(box.heightForWidth(200), 106);
}

TEST(TopTrimBox, WithoutAChildTakesNoRoom) {
  TopTrimBox box(nullptr, 14);
  EXPECT_EQ(box.heightForWidth(100), 0);
  EXPECT_EQ(box.sizeHint(), QSize(0, 0));
}

TEST(EmbedKind, NamesGroupsAndTrimsOfEveryMember) {
  // The cast needs the kinds numbered from 0 to kEmbedKindCount - 1 without gaps. Two kinds
  // sharing a name would break the round trip for one of them.
  for (int i = 0; i < kEmbedKindCount; ++i) {
    const auto kind = static_cast<EmbedKind>(i);
    EXPECT_EQ(embedKindNamed(embedKindName(kind)), kind);
    EXPECT_FALSE(embedTitleKey(kind).empty());
  }
  EXPECT_FALSE(embedKindNamed("nothing"));
  EXPECT_EQ(embedGroup(EmbedKind::eclipse), EmbedGroup::list);
  EXPECT_EQ(embedGroup(EmbedKind::weatherForecast), EmbedGroup::forecast);
  EXPECT_EQ(embedGroup(EmbedKind::multiDay), EmbedGroup::shoot);
  EXPECT_EQ(embedGroup(EmbedKind::tideSearch), EmbedGroup::tide);
  EXPECT_EQ(embedGroup(EmbedKind::panorama), EmbedGroup::direct);
  EXPECT_EQ(embedTopTrim(EmbedKind::meteors), 14);
  EXPECT_EQ(embedTopTrim(EmbedKind::cloudProfile), 14);
  for (EmbedKind untrimmed : {EmbedKind::track, EmbedKind::panorama, EmbedKind::alignmentResults,
                              EmbedKind::weatherForecast, EmbedKind::sequence, EmbedKind::multiDay,
                              EmbedKind::timelapse, EmbedKind::tideStation, EmbedKind::tideSearch,
                              EmbedKind::tideModel}) {
    EXPECT_EQ(embedTopTrim(untrimmed), 0) << embedKindName(untrimmed);
  }
  EXPECT_EQ(fullscreenTool(EphemerisFullscreenKind::rocket), EmbedKind::rocketLaunches);
  EXPECT_EQ(fullscreenTool(EphemerisFullscreenKind::transits), EmbedKind::stationTransits);
}

}  // namespace
}  // namespace orvane::planning
