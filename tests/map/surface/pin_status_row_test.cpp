/*
 * Drives the row that holds the zoom control and the pin alert chip with synthetic mouse events
 * and alert changes, then checks what it shows and what it asks of the camera. makeRow() wires the
 * row to the fixture: taps reach the host callbacks, which count frames and record zoom steps,
 * while drags leave a pending move on the camera. setAlert() must come after makeRow() in tests
 * that follow the chip, as the row reacts to the change notice.
 */
#include "map/state/home_map_controller.h"
#include "map/state/map_preferences.h"
#include "map/surface/pin_status_row.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "geodata/imagery/home_map_provider.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/surface/pin_alert_chip.h"
#include "map/surface/home_scale_bar.h"
#include "support/solid_widget.h"

namespace orvane::map {
namespace {

void sendMouse(QWidget* target, QEvent::Type type, QPointF at) {
  // For a release, the buttons still held no longer include the left one. sendEvent() delivers at
  // once, so callers can check the result on the next line.
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

class PinStatusRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The drag tests count on the height of 700 px: a drag of 175 px is a quarter of it.
    window.resize(480, 700);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    controller.camera().setCameraTarget(common::GeoPoint{47.0, 8.0});
    controller.camera().setCameraZoom(10);
    // The provider is process-wide, so it is put back in TearDown() after a test has switched it.
    savedProvider = geodata::homeMapProviderNotifier().value();
  }
  void TearDown() override { geodata::homeMapProviderNotifier().setValue(savedProvider); }

  PinStatusRow& makeRow() {
    PinStatusRowHost host;
    host.cameraPinAlert = [this] { return alert; };
    host.zoom.frame = [this] { ++frames; };
    host.zoom.zoomBy = [this](double delta) { zoomSteps.push_back(delta); };
    host.changes = {&alertChanges};
    // The window is the parent and deletes the row, so the raw pointer in the fixture does not own
    // it.
    row = new PinStatusRow(controller.camera(), quickZoom, std::move(host), &window);
    row->placeAt(QPoint(window.width() - 10, window.height() - 10));
    window.show();
    return *row;
  }

  void setAlert(common::HomeMapPinAlert value) {
    // Set before the notice goes out, because the row reads the alert through cameraPinAlert while
    // it handles the change.
    alert = value;
    alertChanges.setValue(alertChanges.value() + 1);
  }

  // Drags the thumb by `dy` in steps of 25 px and keeps the button down.
  void dragThumb(double dy) {
    MapZoomControl* zoom = row->zoomControl();
    const QPointF start = zoom->thumbRect().center();
    sendMouse(zoom, QEvent::MouseButtonPress, start);
    // 175 px make 7 moves, the last one exactly `dy` from the start. Less than 25 px makes none,
    // so just the press is sent.
    const int steps = static_cast<int>(std::abs(dy) / 25);
    for (int i = 1; i <= steps; ++i) sendMouse(zoom, QEvent::MouseMove, start + QPointF(0, dy * i / steps));
  }

  static void save(QWidget& widget, const char* name) {
    const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    // The picture is written beside the test program and compared with nothing; the check fails
    // only if it cannot be saved.
    EXPECT_TRUE(widget.grab().toImage().save(path)) << path.toStdString();
  }

  testing::SolidWidget window{QColor(0xcf, 0xdc, 0xc4), nullptr};
  HomeMapController controller;
  MapPreference quickZoom{"PREF_MAP_QUICK_ZOOM_BUTTONS", true};
  common::HomeMapPinAlert alert = common::HomeMapPinAlert::none;
  platform::ValueNotifier<int> alertChanges{0};
  geodata::HomeMapProvider savedProvider{};
  PinStatusRow* row = nullptr;
  int frames = 0;
  std::vector<double> zoomSteps;
};

TEST_F(PinStatusRowTest, TheFarAwayChipShowsForTwoSecondsAndReturnsOnlyAfterAnotherAlert) {
  PinStatusRow& r = makeRow();
  EXPECT_EQ(r.chip(), nullptr);
  setAlert(common::HomeMapPinAlert::farAway);
  ASSERT_NE(r.chip(), nullptr);
  EXPECT_EQ(r.chip()->text(), QStringLiteral("Camera pin is far from the visible map area"));
  EXPECT_TRUE(r.chipTimer().isActive());
  EXPECT_EQ(r.chipTimer().interval(), 2000);
  EXPECT_EQ(r.zoomControl()->pinAlert(), common::HomeMapPinAlert::farAway);
  // The chip stands left of the zoom control, 8 apart.
  EXPECT_EQ(r.zoomControl()->x() - (r.chip()->x() + r.chip()->width()), PinStatusRow::kGap);
  // A camera move rebuilds the row but keeps the running timer.
  controller.camera().bumpCameraMoveRevision();
  EXPECT_TRUE(r.chipTimer().isActive());

  // Emits the timer's signal directly, so the test need not wait the two seconds.
  QMetaObject::invokeMethod(&r.chipTimer(), "timeout");
  EXPECT_EQ(r.chip(), nullptr);
  EXPECT_TRUE(r.state().chipDismissed);
  // Still far away: it stays closed, and the thumb keeps the colour.
  controller.camera().bumpCameraMoveRevision();
  EXPECT_EQ(r.chip(), nullptr);
  EXPECT_EQ(r.zoomControl()->pinAlert(), common::HomeMapPinAlert::farAway);

  // Leaving farAway lifts the dismissal, which is why the chip can return at the next farAway.
  setAlert(common::HomeMapPinAlert::outsideView);
  EXPECT_EQ(r.chip(), nullptr);
  EXPECT_FALSE(r.chipTimer().isActive());
  setAlert(common::HomeMapPinAlert::farAway);
  EXPECT_NE(r.chip(), nullptr);
}

TEST_F(PinStatusRowTest, ClosingTheChipStopsItsTimer) {
  PinStatusRow& r = makeRow();
  setAlert(common::HomeMapPinAlert::farAway);
  ASSERT_NE(r.chip(), nullptr);
  sendMouse(r.chip(), QEvent::MouseButtonPress, QPointF(5, 5));
  // The chip is asked for again here, so the press alone must not close it; the release does.
  sendMouse(r.chip(), QEvent::MouseButtonRelease, QPointF(5, 5));
  EXPECT_EQ(r.chip(), nullptr);
  EXPECT_FALSE(r.chipTimer().isActive());
}

TEST_F(PinStatusRowTest, TheTooltipNamesThePinStatus) {
  PinStatusRow& r = makeRow();
  EXPECT_EQ(r.zoomControl()->toolTip(), QStringLiteral("Drag to zoom. Tap to frame the pins."));
  setAlert(common::HomeMapPinAlert::outsideView);
  EXPECT_EQ(r.zoomControl()->toolTip(),
            QStringLiteral("Drag to zoom. Tap to frame the pins. Camera pin is outside the visible map area."));
}

TEST_F(PinStatusRowTest, TheQuickZoomPreferenceChoosesTheCompactThumb) {
  PinStatusRow& r = makeRow();
  EXPECT_EQ(r.zoomControl()->size(), QSize(42, 128));
  quickZoom.setValue(false);
  EXPECT_TRUE(r.zoomControl()->compact());
  EXPECT_EQ(r.zoomControl()->size(), QSize(42, 42));
  // The row keeps its bottom right corner.
  EXPECT_EQ(r.geometry().bottomRight(), QPoint(window.width() - 11, window.height() - 11));
}

TEST_F(PinStatusRowTest, DraggingTheThumbZoomsAndTheThumbTravelsAtMostItsLimit) {
  makeRow();
  // 700 px window: 175 px down from zoom 10 is 3 levels out.
  dragThumb(175);
  ASSERT_TRUE(controller.camera().pendingCameraMove());
  EXPECT_DOUBLE_EQ(*controller.camera().pendingCameraMove()->zoom, 7);
  EXPECT_FALSE(controller.camera().pendingCameraMove()->animate);
  // The pointer went 175 px, but the drawn thumb stops at 35 while the zoom follows the whole
  // distance.
  EXPECT_EQ(row->zoomControl()->drawnThumbOffset(), 35);
  // The point lies below the control, which is 128 px high, and the release still ends the drag.
  sendMouse(row->zoomControl(), QEvent::MouseButtonRelease, QPointF(21, 200));
  EXPECT_FALSE(row->zoomControl()->drag().active());
  // The thumb glides back from where it was let go; no frame on a drag.
  EXPECT_EQ(frames, 0);
}

TEST_F(PinStatusRowTest, WindyStopsTheDragAtItsLimit) {
  geodata::homeMapProviderNotifier().setValue(geodata::HomeMapProvider::windy);
  controller.camera().setCameraZoom(17);
  makeRow();
  // At 3 levels for 175 px, the drag would go from 17 to 20; the limit for this provider holds it
  // at 18.
  dragThumb(-175);
  ASSERT_TRUE(controller.camera().pendingCameraMove());
  EXPECT_EQ(controller.camera().pendingCameraMove()->zoom, 18);
}

TEST_F(PinStatusRowTest, TapsFrameThePinsAndTheButtonsStepTheZoom) {
  makeRow();
  MapZoomControl* zoom = row->zoomControl();
  // The three points are the thumb, the upper button and the lower button. Each press and release
  // without a move is a tap: the thumb frames the pins, the buttons step by 1 and -1, and none of
  // them leaves a pending camera move.
  for (QPointF at : {zoom->thumbRect().center(), QPointF(21, 10), QPointF(21, 120)}) {
    sendMouse(zoom, QEvent::MouseButtonPress, at);
    sendMouse(zoom, QEvent::MouseButtonRelease, at);
  }
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(zoomSteps, (std::vector<double>{1, -1}));
  EXPECT_FALSE(controller.camera().pendingCameraMove());
}

TEST_F(PinStatusRowTest, MapCornerSnapshots) {
  MapPreference scaleBarShown{"PREF_MAP_SCALE_BAR", true};
  window.resize(420, 300);
  auto* bar = new HomeScaleBar(controller.camera(), scaleBarShown, common::DisplaySettings::instance(), &window);
  bar->setGeometry(10, 300 - 10 - HomeScaleBar::kHeight, 160, HomeScaleBar::kHeight);
  PinStatusRow& r = makeRow();
  r.placeAt(QPoint(410, 290));
  save(window, "map_corner_normal");
  setAlert(common::HomeMapPinAlert::farAway);
  save(window, "map_corner_far_chip");
  // Closes the chip while the alert stays farAway, so the last picture shows the compact thumb
  // under that alert without the chip.
  QMetaObject::invokeMethod(&r.chipTimer(), "timeout");
  quickZoom.setValue(false);
  save(window, "map_corner_compact");
}

}  // namespace
}  // namespace orvane::map
