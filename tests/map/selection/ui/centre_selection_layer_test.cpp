
/*
 * Checks the layer that shows a crosshair at the centre of the map while the centre is selected or
 * paste mode is on. The fixture stacks the layer over a plain widget that counts presses, and the
 * tests switch global state to make the crosshair come and go. They also check that clicks pass
 * through to the map and that presses near the crosshair are recorded as aimed at it. Because that
 * state is global, it is reset before or after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "map/selection/crosshair_press_record.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/centre_selection_layer.h"
#include "map/selection/ui/crosshair_press_recorder.h"

namespace orvane::map {
namespace {

// A stand-in for the map under the layer: counts the presses it gets.
class PressCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;

 protected:
  // The base class would ignore the event and let it travel on to the window; without that call
  // the press ends here and is counted once.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void paintEvent(QPaintEvent*) override {}
};

class CentreSelectionLayerTest : public ::testing::Test {
 protected:
  // The layer is created after the map, so as the later sibling it lies on top. The wait matters
  // because visibility and hit testing need a window that is really shown.
  void SetUp() override {
    mapCentreSelected().setValue(false);
    window.resize(400, 300);
    window.setStyleSheet("background: #CFE3C8;");
    map = new PressCounter(&window);
    map->setGeometry(window.rect());
    layer = new CentreSelectionLayer(&window);
    layer->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The window is a member and outlives this call, so the layer is still there to react when the
  // values are reset.
  void TearDown() override {
    pasteModeActive().setValue(false);
    resetHomeSelectionForTesting();
    mapCentreSelected().setValue(false);
  }

  void save(const char* name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + "/" + name + ".png"));
  }

  // Owns the map and the layer as child widgets, so the raw pointers below are never deleted by
  // hand.
  QWidget window;
  PressCounter* map = nullptr;
  CentreSelectionLayer* layer = nullptr;
};

TEST_F(CentreSelectionLayerTest, TheCrosshairStandsAtTheCentreOnlyWhileTheCentreIsSelected) {
  EXPECT_EQ(layer->crosshair(), nullptr);
  save("centre_selection_layer_off");

  mapCentreSelected().setValue(true);
  CrosshairPressRecorder* shown = layer->crosshair();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->geometry().center(), layer->rect().center());
  save("centre_selection_layer_on");

  // The same value again keeps the same crosshair; a new size re-centres it.
  mapCentreSelected().setValue(true);
  // Compares pointers: setting an unchanged value must not rebuild the crosshair.
  EXPECT_EQ(layer->crosshair(), shown);
  window.resize(600, 500);
  // No layout ties the layer to the window, so its new size is set by hand.
  layer->setGeometry(window.rect());
  EXPECT_EQ(layer->crosshair()->geometry().center(), layer->rect().center());

  mapCentreSelected().setValue(false);
  EXPECT_EQ(layer->crosshair(), nullptr);
}

TEST_F(CentreSelectionLayerTest, TapsOnTheCrosshairReachTheMapUnderIt) {
  mapCentreSelected().setValue(true);
  ASSERT_NE(layer->crosshair(), nullptr);
  const QPoint centre = layer->rect().center();
  // childAt() skips widgets that are transparent to the mouse. This is the real check, since QTest
  // delivers a click straight to the widget it is given.
  EXPECT_EQ(window.childAt(centre), map) << "no part of the layer takes the pointer";
  QTest::mouseClick(window.childAt(centre), Qt::LeftButton, {}, map->mapFrom(&window, centre));
  EXPECT_EQ(map->presses, 1);
}

TEST_F(CentreSelectionLayerTest, PasteModeAndTheSelectedCentreShowItAndPressesBesideItAreRecorded) {
  resetCrosshairPressForTesting();
  struct Case {
    const char* what;
    std::function<void()> enter;
    std::function<void()> leave;
  };
  // Each case has to leave its mode before the next begins; otherwise a crosshair left by paste
  // mode would let the map centre case pass.
  for (const Case& c : {Case{"paste mode", [] { enterPasteMode(); }, [] { pasteModeActive().setValue(false); }},
                        Case{"map centre", [] { selectMapCentre(); }, [] { resetHomeSelectionForTesting(); }}}) {
    c.enter();
    // Gives the new crosshair a turn of the event loop to be laid out and to record its box.
    QCoreApplication::processEvents();
    ASSERT_NE(layer->crosshair(), nullptr) << c.what;
    ASSERT_TRUE(crosshairBox()) << c.what;
    // A press 10 px beside the crosshair counts as aimed at it; one 40 px off does not.
    const QPoint centre = layer->mapToGlobal(layer->rect().center());
    // Presses are recorded in global coordinates, hence the mapped centre. Each press replaces the
    // previous verdict, so the one 40 px away turns it back to false.
    recordPointerPress(centre.x() + 10, centre.y());
    EXPECT_TRUE(wasCrosshairPressed()) << c.what;
    recordPointerPress(centre.x() + 40, centre.y());
    EXPECT_FALSE(wasCrosshairPressed()) << c.what;
    c.leave();
    QCoreApplication::processEvents();
    EXPECT_EQ(layer->crosshair(), nullptr) << c.what;
    // The recorded box must go with the crosshair, or later presses there would still count as
    // aimed at it.
    EXPECT_FALSE(crosshairBox()) << c.what;
  }
}

}  // namespace
}  // namespace orvane::map
