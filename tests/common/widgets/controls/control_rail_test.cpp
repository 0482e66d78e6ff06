/*
 * Checks how a rail of round buttons shares out a fixed height: entries are shown in order while
 * they fit, and the rest go to a More menu. The fixture builds rails under one host widget that
 * carries the theme, and the tests read back the tooltips of the shown elements, the labels in the
 * menu and the taps that ran. Buttons are 42 px high with 8 px gaps, so n of them need 50n - 8.
 */
#include "common/widgets/controls/control_rail.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

class ControlRailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(300, 600);
    platform::ui::provideScope(&host, &theme);
    host.show();
  }

  // Five plain entries "A".."E"; a tap records the label.
  std::vector<RailButton> fiveEntries() {
    std::vector<RailButton> out;
    const char* icons[] = {"layers", "tune", "terrain", "public", "grid_3x3"};
    for (int i = 0; i < 5; ++i) {
      const QString label(QChar('A' + i));
      out.push_back({.label = label, .icon = icons[i], .onTap = [this, label] { tapped.push_back(label); }});
    }
    return out;
  }

  ControlRail* rail(ControlRail::Options options) {
    auto* made = new ControlRail(std::move(options), &host);
    made->adjustSize();
    made->show();
    return made;
  }

  static std::vector<QString> tooltips(const ControlRail& rail) {
    std::vector<QString> out;
    for (QWidget* element : rail.shownElements()) out.push_back(element->toolTip());
    return out;
  }

  // Members are destroyed in reverse order, so the host and its rails go before the theme, which
  // the host was given by pointer, and before the clock. Keep both above the host.
  platform::ui::ManualAnimationClock clock;
  platform::ui::Theme theme;
  QWidget host;
  std::vector<QString> tapped;
};

TEST_F(ControlRailTest, EntriesThatFitAreRoundButtonsWithTheirLabelAsTooltip) {
  std::vector<RailButton> entries = fiveEntries();
  entries[1].selected = true;
  entries[2].showTooltip = false;
  ControlRail* shown = rail({.availableHeight = 5 * 42 + 4 * 8, .entries = entries, .moreText = "More"});
  EXPECT_EQ(tooltips(*shown), (std::vector<QString>{"A", "B", "", "D", "E"}));
  EXPECT_EQ(shown->moreButton(), nullptr);
  EXPECT_TRUE(shown->moreLabels().empty());
  auto* second = dynamic_cast<RoundIconButton*>(shown->shownElements()[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isSelected());
  EXPECT_EQ(second->size(), QSize(42, 42));
  second->click();
  EXPECT_EQ(tapped, (std::vector<QString>{"B"}));
}

TEST_F(ControlRailTest, WhatDoesNotFitGoesToTheMoreMenuWhoseButtonTakesTheLastPlace) {
  struct Case {
    int height;
    std::vector<QString> shown;
  };
  // Five entries need 242 px. One px less: the More button (50 px with its gap) replaces the last two.
  const Case cases[] = {
      {242, {"A", "B", "C", "D", "E"}},
      {241, {"A", "B", "C"}},
      {192, {"A", "B", "C"}},
      {191, {"A", "B"}},
      {42, {}},
  };
  // More takes its 50 px first: 192 - 50 = 142 holds three buttons (3 * 42 + 2 * 8), while 191 -
  // 50 = 141 holds two. At 42 px only More itself fits, so no entry is shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ControlRail* shown = rail({.availableHeight = c.height, .entries = fiveEntries(), .moreText = "More"});
    EXPECT_EQ(tooltips(*shown), c.shown);
    std::vector<QString> rest;
    for (std::size_t i = c.shown.size(); i < 5; ++i) rest.push_back(QString(QChar('A' + static_cast<int>(i))));
    EXPECT_EQ(shown->moreLabels(), rest);
    EXPECT_EQ(shown->moreButton() != nullptr, !rest.empty());
    if (shown->moreButton()) EXPECT_EQ(shown->moreButton()->toolTip(), "More");
    delete shown;
  }
  // Under one button's height nothing shows, not even More.
  ControlRail* none = rail({.availableHeight = 41, .entries = fiveEntries(), .moreText = "More"});
  EXPECT_TRUE(none->shownElements().empty());
  EXPECT_EQ(none->moreButton(), nullptr);
}

TEST_F(ControlRailTest, GroupsDrawTheirOwnElementAndTheMoreMenuListsTheirOverflowAndRunsTheTaps) {
  int heightGiven = -1;
  RailButton group{.label = "Terrain", .icon = "filter_hdr", .group = true};
  group.entries = {{.label = "Far terrain", .icon = "terrain"}, {.label = "Peak names", .icon = "label"}};
  group.ownElement = [&heightGiven](int height) {
    heightGiven = height;
    auto* panel = new QLabel("panel");
    panel->setFixedSize(42, 100);
    return panel;
  };
  // Only what overflow returns reaches the More menu, so Far terrain, though one of the group's
  // entries, is absent from the expected labels.
  group.overflow = [this] {
    return std::vector<RailButton>{{.label = "Peak names", .icon = "label", .onTap = [this] { tapped.push_back("peaks"); }}};
  };
  RailButton cut{.label = "Map objects", .icon = "corporate_fare", .group = true};
  cut.entries = {{.label = "OSM buildings", .icon = "home_work", .onTap = [this] { tapped.push_back("osm"); }}};
  RailButton hide{.label = "Hide Buttons", .icon = "keyboard_double_arrow_up"};
  ControlRail* shown = rail({.availableHeight = 300,
                             .entries = {fiveEntries()[0], group, cut, fiveEntries()[1]},
                             .overflow = {hide},
                             .moreText = "More",
                             .bottom = RailButton{.label = "Show", .icon = "keyboard_double_arrow_down"}});
  // 300 less the bottom button and its gap leaves 250; A and the group take 150.
  EXPECT_EQ(heightGiven, 250 - 42 - 8);
  // The group's own panel has no tooltip, hence the empty second string. After the first 150 px,
  // Map objects takes 50 more and More the last 50 of the 250, so B no longer fits.
  EXPECT_EQ(tooltips(*shown), (std::vector<QString>{"A", "", "Map objects"}));
  // Menu order: entries that did not fit, then the overflow of the shown group, then the rail's
  // own overflow. The action index triggered further down depends on it.
  EXPECT_EQ(shown->moreLabels(), (std::vector<QString>{"B", "Peak names", "Hide Buttons"}));

  shown->openMoreMenu();
  QMenu* menu = shown->moreMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  menu->actions()[1]->trigger();
  EXPECT_EQ(tapped, (std::vector<QString>{"peaks"}));
  menu->close();

  // A group that does not fit becomes a submenu of its entries.
  ControlRail* narrow = rail({.availableHeight = 60, .entries = {cut, fiveEntries()[0]}, .moreText = "More"});
  narrow->openMoreMenu();
  ASSERT_NE(narrow->moreMenu(), nullptr);
  QMenu* sub = narrow->moreMenu()->actions()[0]->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(narrow->moreMenu()->actions()[0]->text(), "Map objects");
  sub->actions()[0]->trigger();
  EXPECT_EQ(tapped.back(), "osm");
}

TEST_F(ControlRailTest, TheGlassToolbarSpacesItsButtonsByItsGap) {
  auto* toolbar = new GlassToolbar(Qt::Vertical, &host, 22);
  auto* first = new RoundIconButton("play_arrow", {}, {});
  auto* second = new RoundIconButton("pause", {}, {});
  toolbar->addButton(first);
  toolbar->addButton(second);
  toolbar->adjustSize();
  toolbar->show();
  EXPECT_EQ(toolbar->width(), 42);
  // QRect::bottom() is the last row inside the button, hence the extra 1: a button on rows 0 to 41
  // followed by one from row 64 gives 64 - 41 - 1 = 22.
  EXPECT_EQ(second->geometry().top() - first->geometry().bottom() - 1, 22);
}

TEST_F(ControlRailTest, Snapshot) {
  std::vector<RailButton> entries = fiveEntries();
  entries[1].selected = true;
  // 240 px is 2 short of what five entries need, so the picture shows A to C and the More button,
  // with D, E and Hide Buttons in the menu.
  ControlRail* shown = rail({.availableHeight = 240,
                             .entries = entries,
                             .overflow = {{.label = "Hide Buttons", .icon = "keyboard_double_arrow_up"}},
                             .moreText = "More"});
  shown->move(10, 10);
  shown->openMoreMenu();
  ASSERT_NE(shown->moreMenu(), nullptr);
  QMenu* menu = shown->moreMenu();
  menu->adjustSize();
  QPixmap picture = host.grab();
  QPainter painter(&picture);
  // A QMenu is a window of its own and is not part of the host's grab, so its picture is painted
  // in to the right of the rail.
  painter.drawPixmap(70, 10, menu->grab());
  painter.end();
  EXPECT_TRUE(picture.save(QStringLiteral("control_rail.png")));
}

}  // namespace
}  // namespace orvane::common
