/*
 * Drives the shot navigator, a title over a row slider and a photo slider, with real mouse clicks
 * and checks what it shows and reports. The fixture gives each test a fresh window with English
 * messages and places the navigator in it. Clicks go to the position the slider itself reports for
 * a value, so the tests do not depend on its layout across. Callbacks write into locals of the
 * test, and an owner that wants the display to follow a change has to hand back a new config.
 */
#include "viewfinder/panorama/ui/panorama_shot_navigator.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "root/locales/message_classes.h"

namespace orvane::viewfinder {
namespace {

class PanoramaShotNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    const auto english = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(english),
                                       root::lookupAppLocalizations(english));
    window->resize(420, 120);
  }

  // The window owns the navigator as its parent, so tests must not delete it. Waiting for exposure
  // makes sure the window is on screen before it is clicked or grabbed. EXPECT is used because
  // ASSERT cannot stand in a function that returns a value.
  PanoramaShotNavigator* show(PanoramaShotNavigatorConfig config) {
    auto* navigator = new PanoramaShotNavigator(std::move(config), window.get());
    navigator->setGeometry(window->rect());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return navigator;
  }

  void snapshot(const QString& name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Rows and photos are chosen by numbers from 1, the lists are indexed from 0. Row 2 therefore
  // reads 8 shots, a step of 22.46 shown as 22.5, altitude 30 and sky, and photo 3 reads azimuth
  // 90. The eight azimuths belong to that row's 8 shots.
  static PanoramaNavigatorInputs plan() {
    return {.rowCount = 3,
            .rowShotCounts = {12, 8, 1},
            .rowAltitudesDeg = {0, 30, 90},
            .rowContents = {PanoramaRowContent::landscape, PanoramaRowContent::sky, PanoramaRowContent::sky},
            .rowStepsDeg = {30, 22.46, 0},
            .selectedRow = 2,
            .simulationOff = false,
            .photoAzimuthsDeg = {0, 45, 90, 135, 180, 225, 270, 315},
            .selectedPhoto = 3};
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(PanoramaShotNavigatorTest, ShowsTheChosenRowAndPhotoAndReportsSliderChanges) {
  std::vector<std::optional<int>> rows, photos;
  int offs = 0;
  PanoramaShotNavigator* navigator = show({.inputs = plan(),
                                           .onRowChanged = [&](std::optional<int> row) { rows.push_back(row); },
                                           .onSimulationOff = [&] { ++offs; },
                                           .onPhotoChanged = [&](std::optional<int> p) { photos.push_back(p); }});
  EXPECT_EQ(navigator->title()->shownText(),
            QStringLiteral("Row 2 · 8 shots · 22.5°/shot ·\nPhoto 3 · Az 90° · Alt 30° · Sky"))
      << "too long for one line: the subtitle goes to the second";
  // The count is the highest position, not the number of positions: three rows give 0 for all, 1
  // to 3 for the rows and 4 for off.
  EXPECT_EQ(navigator->rowSlider()->config().count, 4);
  EXPECT_EQ(navigator->rowSlider()->config().value, 2);
  EXPECT_EQ(navigator->rowSlider()->config().labelFor(0), QStringLiteral("All"));
  EXPECT_EQ(navigator->rowSlider()->config().labelFor(4), QStringLiteral("Off"));
  EXPECT_EQ(navigator->rowSlider()->config().labelFor(1), QStringLiteral("1"));
  EXPECT_TRUE(navigator->photoSlider()->isSliderEnabled());
  snapshot("panorama_shot_navigator");

  StepSlider* rowSlider = navigator->rowSlider();
  const int y = 16;
  QTest::mouseClick(rowSlider, Qt::LeftButton, {}, QPoint(qRound(rowSlider->positionX(4)), y));
  EXPECT_EQ(offs, 1) << "the last position switches the simulation off";
  QTest::mouseClick(rowSlider, Qt::LeftButton, {}, QPoint(qRound(rowSlider->positionX(0)), y));
  QTest::mouseClick(rowSlider, Qt::LeftButton, {}, QPoint(qRound(rowSlider->positionX(3)), y));
  // The click on the off position left no entry here, as it has its own callback. Position 0 is
  // reported as no value rather than as row 0, and the photo slider does the same.
  EXPECT_EQ(rows, (std::vector<std::optional<int>>{std::nullopt, 3}));
  StepSlider* photoSlider = navigator->photoSlider();
  QTest::mouseClick(photoSlider, Qt::LeftButton, {}, QPoint(qRound(photoSlider->positionX(0)), y));
  EXPECT_EQ(photos, (std::vector<std::optional<int>>{std::nullopt}));
}

TEST_F(PanoramaShotNavigatorTest, AnOwnerThatAnswersAChangeWithANewConfigKeepsRunningItsCallback) {
  // The usual owner: a change updates its state and hands the navigator a new
  // config, which replaces the callback that is running.
  std::vector<std::string> seen;
  PanoramaShotNavigator* navigator = nullptr;
  std::function<PanoramaShotNavigatorConfig(std::optional<int>, std::optional<int>)> build;
  // Declared before it is assigned, because the callbacks it creates call it again for the next
  // config. Each callback keeps the other slider's choice by value, so changing the row leaves the
  // photo as it was.
  build = [&](std::optional<int> row, std::optional<int> photo) {
    PanoramaNavigatorInputs inputs = plan();
    inputs.selectedRow = row;
    inputs.selectedPhoto = photo;
    const std::string tag = "row/photo answered with a long enough tag to live on the heap";
    return PanoramaShotNavigatorConfig{.inputs = inputs,
                                       .onRowChanged = [&, tag, photo](std::optional<int> chosen) {
                                         navigator->setConfig(build(chosen, photo));
                                         // Reads the callback's own copy of the tag after
                                         // setConfig has replaced that callback. This works only
                                         // if the navigator keeps the running callback alive until
                                         // it returns.
                                         seen.push_back(tag);
                                       },
                                       .onPhotoChanged = [&, tag, row](std::optional<int> chosen) {
                                         navigator->setConfig(build(row, chosen));
                                         seen.push_back(tag);
                                       }};
  };
  navigator = show(build(2, 3));
  const int y = 16;
  StepSlider* rowSlider = navigator->rowSlider();
  QTest::mouseClick(rowSlider, Qt::LeftButton, {}, QPoint(qRound(rowSlider->positionX(1)), y));
  EXPECT_EQ(navigator->rowSlider()->config().value, 1);
  StepSlider* photoSlider = navigator->photoSlider();
  // This runs the photo callback from the config built by the row click, so row 1 is kept while
  // the photo goes back to none, shown as position 0.
  QTest::mouseClick(photoSlider, Qt::LeftButton, {}, QPoint(qRound(photoSlider->positionX(0)), y));
  EXPECT_EQ(navigator->photoSlider()->config().value, 0);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PanoramaShotNavigatorTest, WithTheSimulationOffOnlyTheOffTitleInTheDimColourAndAFadedPhotoSlider) {
  PanoramaNavigatorInputs inputs = plan();
  // Row 2 and photo 3 stay selected in the inputs; the off flag overrides both in the title and
  // moves the row slider to 4.
  inputs.simulationOff = true;
  int photoChanges = 0;
  PanoramaShotNavigator* navigator =
      show({.inputs = inputs, .onPhotoChanged = [&](std::optional<int>) { ++photoChanges; }});
  EXPECT_EQ(navigator->title()->shownText(), QStringLiteral("Off"));
  EXPECT_EQ(navigator->rowSlider()->config().value, 4);
  EXPECT_FALSE(navigator->photoSlider()->isSliderEnabled());
  QTest::mouseClick(navigator->photoSlider(), Qt::LeftButton, {}, QPoint(40, 16));
  EXPECT_EQ(photoChanges, 0) << "a disabled slider reports nothing";
  snapshot("panorama_shot_navigator_off");
}

TEST_F(PanoramaShotNavigatorTest, AllRowsSumTheirShotsWithoutASubtitle) {
  PanoramaNavigatorInputs inputs = plan();
  inputs.selectedRow.reset();
  // No row chosen means all of them: 12 + 8 + 1 = 21. With no azimuths there is nothing to pick,
  // yet the slider keeps a count of 1 instead of 0.
  inputs.photoAzimuthsDeg.clear();
  inputs.selectedPhoto.reset();
  PanoramaShotNavigator* navigator = show({.inputs = inputs});
  EXPECT_EQ(navigator->title()->shownText(), QStringLiteral("All · 21 photos"));
  EXPECT_FALSE(navigator->photoSlider()->isSliderEnabled());
  EXPECT_EQ(navigator->photoSlider()->config().count, 1);
  snapshot("panorama_shot_navigator_empty");
}

}  // namespace
}  // namespace orvane::viewfinder
