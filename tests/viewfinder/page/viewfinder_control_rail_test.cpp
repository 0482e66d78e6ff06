/*
 * Checks which buttons the viewfinder's control rail shows, in what order and state, both as the
 * full page's side column and as the compact rail of a workspace pane. Tests built on the fixture
 * open a real page over a home page, wait for its scene, then act through mouse clicks, page
 * updates or changed pins, and read the result from the buttons, the page state and the stored
 * settings. Pins, settings, camera pin and terrain cache live outside the page, so the fixture
 * resets them before and after. The rail is rebuilt on changes, so buttons are looked up again by
 * name.
 */
#include "viewfinder/page/ui/viewfinder_control_rail.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/control_rail.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// A tile with a mountain north-east of (46.5, 8.45).
void rememberMountainTile() {
  // The tile covers one degree from its south-west corner (46, 8), so the camera pin at (46.5,
  // 8.45) lies inside it and the scene finds its ground in memory.
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  // 240 intervals need 241 samples a side, since both edges are stored. The index row * 241 + col
  // below relies on this size.
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Rows run from north to south and columns from west to east: row 0 is latitude 47, row 240
      // is latitude 46. Swapping the direction would put the mountain south of the camera.
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Degrees become kilometres here, about 111 to a degree of latitude and 76 to a degree of
      // longitude at this latitude, so the hill comes out round and not stretched.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      // The height is a bell on a 900 m plain: 3100 m at the centre, about 2234 m at 2 km from it
      // (exp(-4/8) is 0.607). That stays well within the 16-bit range of a sample.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  // The name is formed from the same corner as the tile's latitude and longitude; a different pair
  // would file the samples under another square.
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

// Opens the page in a real window and gives the tests handles on its rail. The `page` and `rail`
// pointers are set by open() and belong to the widget tree, so they are of no use once their route
// is popped.
class ViewfinderControlRailTest : public ::testing::Test {
 protected:
  ViewfinderControlRailTest() {
    // The texts are provided on the window before any page exists, so the labels, tooltips and
    // accessible names compared below are the English ones.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(&window);
    // The page opens over a home page, as in the app.
    navigator->push(
        std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    resetViewfinderSettingValuesForTesting();
    viewfinderSettingValues().pinnedSettings.setValue(defaultPinnedSettings());
    // The cache is emptied before the mountain goes in; the other way round the tile would be lost
    // again.
    geodata::clearHgtMemoryCaches();
    rememberMountainTile();
    // The pin is set before a page opens, so the page starts with a place. The compact rail's
    // camera position button depends on that.
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  }
  ~ViewfinderControlRailTest() override {
    // The navigator goes first, with its pages, and settle() lets their deferred deletions run, so
    // no page is left to react when the shared values are reset below.
    delete navigator;
    settle();
    map::cameraPinLocation().setValue(std::nullopt);
    resetViewfinderSettingValuesForTesting();
    geodata::clearHgtMemoryCaches();
  }

  // Pushes a new page with this key and waits until it has loaded and drawn. The key decides the
  // form of the rail: "vr" gives the side column, "workspace-vr" the compact one. The waits use
  // EXPECT because ASSERT cannot stand in a function that returns a value, and so callers check
  // the returned rail with ASSERT_NE.
  ViewfinderControlRail* open(std::string key, QSize size = {960, 600}) {
    window.resize(size);
    navigator->resize(size);
    page = new ViewfinderPage({.key = std::move(key)});
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "vr"}));
    window.show();
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    settle();
    // The scene being loaded does not mean it is drawn: the canvas may still have a render
    // pending, and a snapshot would then show an unfinished picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
    // The lookup goes by object name over plain widgets and the cast then checks the type, so a
    // missing rail and a widget of another class both end as null.
    rail = dynamic_cast<ViewfinderControlRail*>(page->findChild<QWidget*>("viewfinderControlRail"));
    return rail;
  }
  void settle() {
    // One round is not enough, since finishing an animation can queue microtasks, and these can
    // post events or deletions that start further work. Three rounds let such chains run out.
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      // processEvents() does not reliably deliver deferred deletions outside the event loop that
      // posted them, so they are sent by hand. Otherwise replaced rails would still be found among
      // the children.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Finds the button afresh, clicks its centre and settles, so the caller sees the rebuilt rail. A
  // button pointer taken before the call may be gone afterwards. Running animations are finished
  // too, which is why the test of the growing section clicks by hand.
  void tap(const QString& name) {
    QWidget* button = rail->button(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
  }
  // The button of a control id; "background" may stand as the first of
  // its group's quick switches.
  QWidget* controlButton(std::string_view id) const {
    QWidget* button = rail->button(QStringLiteral("vr.control.") + QString::fromUtf8(id.data(), id.size()));
    if (button == nullptr && id == "background") button = rail->button("vr.background.background");
    return button;
  }
  // The control ids with a button on the rail.
  std::vector<std::string> shownControls() const {
    // The result follows the order of viewfinderControlIds(), not the order on screen, so it
    // answers what is shown but not where.
    std::vector<std::string> out;
    for (const std::string_view id : viewfinderControlIds()) {
      // Visibility is asked relative to the rail, so a button counts as shown even if something
      // above the rail is hidden.
      if (QWidget* button = controlButton(id); button != nullptr && button->isVisibleTo(rail)) {
        out.emplace_back(id);
      }
    }
    return out;
  }
  QImage snapshot(const char* name) {
    const QImage image = window.grab().toImage();
    image.save(common::testing::snapshotDir() + "/" + name + ".png");
    return image;
  }

  // Declared before the window, the clock is constructed first and destroyed last, so it is there
  // for as long as the widgets are.
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  platform::ui::Navigator* navigator = nullptr;
  ViewfinderPage* page = nullptr;
  ViewfinderControlRail* rail = nullptr;
};

TEST_F(ViewfinderControlRailTest, TheFullPageShowsTheSideColumnWithTheDefaultPins) {
  ASSERT_NE(open("vr"), nullptr);
  EXPECT_FALSE(rail->compact());
  EXPECT_NE(rail->button("vr.settings_button"), nullptr);
  // "search" is pinned: its own button, never one of the groups'.
  EXPECT_NE(rail->button("vr.sky_search"), nullptr);
  // Pinned and available, in group order; "rotationMode" lives under the
  // overlay items, "fullscreen" is not pinned.
  EXPECT_EQ(shownControls(), (std::vector<std::string>{"background", "play", "sharpen", "aimScene", "skyDrag",
                                                       "cameraHeight", "panoramaSimulation", "aerialSimulation"}));
  // The screen order differs from the catalogue order checked above: sharpen comes third there and
  // last here.
  const std::vector<std::string> groupOrder{
      "background", "play", "aimScene", "skyDrag", "cameraHeight", "aerialSimulation", "panoramaSimulation", "sharpen"};
  // Starting at -1 lets a first button at height 0 pass, and the strict comparison after it also
  // rejects two buttons at the same height.
  int lastTop = -1;
  for (const std::string& id : groupOrder) {
    QWidget* button = controlButton(id);
    ASSERT_NE(button, nullptr) << id;
    const int top = button->mapTo(rail, QPoint(0, 0)).y();
    EXPECT_GT(top, lastTop) << id;
    lastTop = top;
  }
  // The ids whose tap opens a choice sheet have no tooltip.
  EXPECT_EQ(rail->button("vr.control.play")->toolTip(), "Play");
  // The synthetic view's terrain light makes "background" a group of quick
  // switches, each named by its tooltip.
  EXPECT_EQ(controlButton("background")->toolTip(), "Background");
  for (const char* id : {"panoramaSimulation", "aerialSimulation"}) {
    EXPECT_TRUE(rail->button(QStringLiteral("vr.control.") + id)->toolTip().isEmpty()) << id;
  }
  EXPECT_EQ(rail->button("vr.settings_button")->toolTip(), "Layers");
  // The rail stands at the page's right edge, inside it, as the page's
  // control column, whose rectangle the page keeps.
  const QRect column = rail->parentWidget()->geometry();
  EXPECT_EQ(rail->parentWidget()->parentWidget(), page);
  // QRect::right() is the last pixel inside, one less than left plus width. A gap of kEdge on the
  // 960 px page therefore ends the column at 960 - kEdge - 1.
  EXPECT_EQ(column.right(), page->width() - ViewfinderControlRail::kEdge - 1);
  EXPECT_LE(column.bottom(), page->height());
  EXPECT_EQ(rail->size(), column.size());
  // The kept rectangle stores its edges, while a QRect stores its last pixels. Comparing both as
  // QRectF by position and size avoids being one pixel off at the right and bottom.
  const BodyRect kept = page->state().panels.controlColumnRect;
  EXPECT_EQ(QRectF(QPointF(kept.left, kept.top), QPointF(kept.right, kept.bottom)), QRectF(column));
  snapshot("viewfinder_rail_side_column");
}

TEST_F(ViewfinderControlRailTest, WhatShowsFollowsThePinsAndTheModes) {
  ASSERT_NE(open("vr"), nullptr);
  // "capture" pinned still gets no button; "terrainMode" pinned gets one.
  std::vector<std::string> pins = defaultPinnedSettings();
  // The default pins stay in the list, so the new ids are tested as additions. A count of exactly
  // 1 below also rules out a second button for the same control.
  pins.insert(pins.end(), {"capture", "terrainMode", "peaks"});
  viewfinderSettingValues().pinnedSettings.setValue(pins);
  settle();
  std::vector<std::string> shown = shownControls();
  EXPECT_EQ(std::ranges::count(shown, "capture"), 0);
  EXPECT_EQ(std::ranges::count(shown, "terrainMode"), 1);
  EXPECT_EQ(std::ranges::count(shown, "peaks"), 1);

  // Unpinned, the aerial simulation shows only while it runs, and its camera
  // height control goes while it does.
  pins = {"cameraHeight"};
  viewfinderSettingValues().pinnedSettings.setValue(pins);
  settle();
  EXPECT_EQ(shownControls(), (std::vector<std::string>{"cameraHeight"}));
  // The running mode alone changes the rail here; the pins are still only cameraHeight. So a
  // control can show without being pinned, and a pinned one can be left out.
  page->update([](ViewfinderPageState& state) { state.aerialMode = true; });
  settle();
  EXPECT_EQ(shownControls(), (std::vector<std::string>{"aerialSimulation"}));
  // Looked up after settle(), because the button appeared with the rebuild. The cast relies on
  // controls with this name prefix being round icon buttons.
  auto* aerial = static_cast<common::RoundIconButton*>(rail->button("vr.control.aerialSimulation"));
  EXPECT_TRUE(aerial->isSelected()) << "drawn in the active colour while on";
  snapshot("viewfinder_rail_aerial");
  page->update([](ViewfinderPageState& state) { state.aerialMode = false; });
  settle();
  EXPECT_EQ(shownControls(), (std::vector<std::string>{"cameraHeight"}));
}

TEST_F(ViewfinderControlRailTest, TheTerrainButtonOpensTheTerrainModeSheet) {
  std::vector<std::string> pins = defaultPinnedSettings();
  pins.push_back("terrainMode");
  // Set before the page opens, the pin is there when the rail is first built, unlike in the test
  // above, which changes the pins of an open page.
  viewfinderSettingValues().pinnedSettings.setValue(pins);
  ASSERT_NE(open("vr"), nullptr);
  tap("vr.control.terrainMode");
  EXPECT_NE(dynamic_cast<platform::ui::BottomSheetRoute*>(navigator->currentRoute()), nullptr);
  const QList<QWidget*> views = window.findChildren<QWidget*>();
  // The sheet is recognised by its type and must also be visible, so one that is built but not
  // shown does not count.
  const auto sheet = std::ranges::find_if(views, [](QWidget* view) {
    return dynamic_cast<common::SingleChoiceSheet*>(view) != nullptr && view->isVisible();
  });
  EXPECT_NE(sheet, views.end()) << "the terrain mode choices show";
}

TEST_F(ViewfinderControlRailTest, ALayerSwitchChangesThePageAndItsStoredToggle) {
  std::vector<std::string> pins = defaultPinnedSettings();
  pins.push_back("peaks");
  viewfinderSettingValues().pinnedSettings.setValue(pins);
  ASSERT_NE(open("vr"), nullptr);
  // The test only means something from the off state: with the layer already on, the first tap
  // would turn it off.
  ASSERT_FALSE(page->state().showPeaks);
  tap("vr.control.peaks");
  EXPECT_TRUE(page->state().showPeaks);
  // One tap has to change two places, the open page and the stored toggle, and the second tap has
  // to take both back. A change to only one of them fails here.
  EXPECT_TRUE(viewfinderSettingValues().layerToggles.value().showPeaks);
  auto* peaks = static_cast<common::RoundIconButton*>(rail->button("vr.control.peaks"));
  ASSERT_NE(peaks, nullptr) << "the rail is built again after the tap";
  EXPECT_TRUE(peaks->isSelected());
  tap("vr.control.peaks");
  EXPECT_FALSE(page->state().showPeaks);
  EXPECT_FALSE(viewfinderSettingValues().layerToggles.value().showPeaks);
}

TEST_F(ViewfinderControlRailTest, TheToggleHidesAndShowsTheControls) {
  ASSERT_NE(open("vr"), nullptr);
  QWidget* toggle = rail->button("vr.controls_toggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->width(), 30);
  EXPECT_EQ(toggle->accessibleName(), "Hide Buttons");
  tap("vr.controls_toggle");
  EXPECT_TRUE(page->state().controlsCollapsed);
  EXPECT_TRUE(shownControls().empty());
  EXPECT_EQ(rail->button("vr.sky_search"), nullptr);
  // The old pointer is replaced before use, since the tap has rebuilt the rail and the wider
  // toggle is a new widget.
  toggle = rail->button("vr.controls_toggle");
  EXPECT_EQ(toggle->width(), 42);
  EXPECT_EQ(toggle->accessibleName(), "Show Buttons");
  // The Layers button stays; the toggle sits right under it.
  QWidget* layers = rail->button("vr.settings_button");
  ASSERT_NE(layers, nullptr);
  // Measures from the bottom edge of the Layers button to the top of the toggle, both in the
  // rail's coordinates, so the value is the empty space between them.
  EXPECT_LE(toggle->mapTo(rail, QPoint(0, 0)).y() - layers->mapTo(rail, QPoint(0, layers->height())).y(),
            2 * ViewfinderControlRail::kGap);
  snapshot("viewfinder_rail_collapsed");

  // Shown again, the section between them grows over 240 ms, eased in and out.
  const auto toggleTop = [&] { return rail->button("vr.controls_toggle")->mapTo(rail, QPoint(0, 0)).y(); };
  const int collapsedTop = toggleTop();
  // Clicked directly and not through tap(), which would settle the clock and finish the growth
  // before its halfway point could be measured.
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
  EXPECT_FALSE(page->state().controlsCollapsed);
  // 120 of 240 ms is half the time, and an ease that is symmetrical in and out is then at half the
  // distance. With tops of 60 and 460, say, the toggle would stand at 260, give or take 2 px for
  // rounding.
  clock.advance(std::chrono::milliseconds(120));
  QApplication::processEvents();
  const int halfwayTop = toggleTop();
  settle();
  const int shownTop = toggleTop();
  EXPECT_NEAR(halfwayTop, (collapsedTop + shownTop) / 2.0, 2);
  // The growth must be a large one, otherwise the halfway check would also pass for a toggle that
  // hardly moves.
  EXPECT_GT(shownTop, collapsedTop + 300);
  EXPECT_EQ(shownControls().size(), 8u);
}

TEST_F(ViewfinderControlRailTest, TheWorkspacePaneGetsTheCompactRailWithItsOverflow) {
  // The pane height is the only input; `more` lists the labels that no longer fit and move to the
  // overflow menu, in menu order.
  struct Case {
    int height;
    std::vector<QString> more;
  };
  // 720 px hold the head, the map panel's entry and both groups; 450 px only
  // the Background group (its two quick switches).
  const Case cases[] = {
      {720, {"Composition", "Celestial objects", "Conditions", "Man-made objects"}},
      {450, {"Controls", "Composition", "Celestial objects", "Conditions", "Man-made objects"}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(open("workspace-vr", {700, c.height}), nullptr);
    ASSERT_TRUE(rail->compact());
    common::ControlRail* compact = rail->compactRail();
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(compact->moreLabels(), c.more) << c.height;
    const std::vector<QWidget*>& shown = compact->shownElements();
    // Guards the five fixed positions read below, which would otherwise be read past the end of a
    // shorter list.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0]->objectName(), "vr.back");
    EXPECT_EQ(shown[1]->objectName(), "vr.sky_search");
    EXPECT_EQ(shown[2]->objectName(), "vr.settings_button");
    EXPECT_EQ(shown[3]->objectName(), "vr.adjust_camera_position") << "the page shows a place";
    EXPECT_EQ(shown[4]->objectName(), "vr.group.Background");
    EXPECT_LE(rail->parentWidget()->geometry().bottom(), page->height());
    // In the tall pane Controls is the sixth element on the rail. In the short one it is the first
    // label of the overflow, so only there is the menu opened to look inside.
    if (c.height == 720) {
      ASSERT_EQ(shown.size(), 6u);
      EXPECT_EQ(shown[5]->objectName(), "vr.group.Controls");
      snapshot("viewfinder_rail_compact");
    } else {
      compact->openMoreMenu();
      settle();
      ASSERT_NE(compact->moreMenu(), nullptr);
      const QList<QAction*> actions = compact->moreMenu()->actions();
      ASSERT_FALSE(actions.isEmpty());
      // The Controls group's ids are a submenu of its own.
      ASSERT_NE(actions.front()->menu(), nullptr);
      // Seven entries, as many as the eight default buttons of the side column without background,
      // which has its own group on the rail.
      EXPECT_EQ(actions.front()->menu()->actions().size(), 7);
      compact->moreMenu()->grab().save(common::testing::snapshotDir() + "/viewfinder_rail_more_menu.png");
      // The menu is closed and settled before the page goes, so it does not outlive the rail that
      // opened it.
      compact->moreMenu()->close();
      settle();
    }
    // Takes the page off again, so the next height starts from the home page with a new page and
    // rail and no earlier one beneath it.
    navigator->pop();
    settle();
  }
}

TEST_F(ViewfinderControlRailTest, TheCompactRailNamesItsBackActionAndCollapsesToTheShowButtonsToggle) {
  ASSERT_NE(open("workspace-vr", {700, 600}), nullptr);
  EXPECT_EQ(rail->button("vr.back")->toolTip(), "Back");
  // The back button keeps its name but changes its meaning: in aerial mode its tooltip says that
  // it leaves the mode.
  page->update([](ViewfinderPageState& state) { state.aerialMode = true; });
  settle();
  EXPECT_EQ(rail->button("vr.back")->toolTip(), "Exit aerial mode");
  page->update([](ViewfinderPageState& state) { state.controlsCollapsed = true; });
  settle();
  // Collapsed, the compact form goes completely and compactRail() is null, so callers must check
  // it. The Layers button goes with it, while the side column keeps its own.
  EXPECT_EQ(rail->compactRail(), nullptr);
  QWidget* toggle = rail->button("vr.controls_toggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->size(), QSize(42, 42));
  EXPECT_EQ(rail->button("vr.settings_button"), nullptr);
  tap("vr.controls_toggle");
  EXPECT_FALSE(page->state().controlsCollapsed);
  EXPECT_NE(rail->compactRail(), nullptr);
}

TEST(ViewfinderControlRailIconsTest, EveryIconTheRailNamesExists) {
  // The list is kept by hand next to the rail's use of these names, so an icon changed in the rail
  // has to be changed here as well. Only the font lookup runs, which is why no fixture or window
  // is needed.
  for (const char* name : {"tune", "layers", "saved_search", "chevron_left", "keyboard_double_arrow_up",
                           "keyboard_double_arrow_down", "more_horiz"}) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
