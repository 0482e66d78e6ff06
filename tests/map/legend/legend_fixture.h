/*
 * Gives the legend's widget tests a visible English window and a clean state. SetUp and TearDown
 * both call reset, because the layer flags, camera state, preferences and legend height are shared
 * by the whole process and would leak into the next test. Tests switch overlays on, build a legend
 * with makeLegend, act through click, and read the outcome once settle or pumpFrame has run the
 * pending work.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/legend/map_legend.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::map::testing {

// An English window with a map legend in it; every switch, pin and stored
// key back to a fresh installation before and after each test.
class LegendWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    window = std::make_unique<QWidget>();
    window->resize(480, 700);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x30, 0x40));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->show();
  }
  void TearDown() override {
    // The window and its legend go first, so that no widget is left to react when reset changes
    // the shared state.
    window.reset();
    reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void reset() {
    resetHomeMapLayerFlagsForTesting();
    map::HomeMapCameraState& camera = map::homeMapCameraState();
    camera.cameraPinPoint.setValue(std::nullopt);
    camera.scenePinPoint.setValue(std::nullopt);
    camera.selectedPinKind.setValue(std::nullopt);
    camera.cameraHeightM.setValue(1.5);
    camera.cameraSurfaceHeightM.setValue(0);
    platform::Preferences& store = platform::Preferences::instance();
    // The stored keys are cleared after the setters above, so a value that one of them stores does
    // not survive.
    for (const std::string& key : store.keys()) store.remove(key);
    legendHeight().setValue(0);
    platform::drainMicrotasks();
  }
  MapLegend* makeLegend() {
    // The window owns the legend as its Qt parent, so tests must not delete it or use it after
    // TearDown.
    auto* legend = new MapLegend(window.get());
    legend->move(10, 10);
    legend->setAvailableWidth(400);
    legend->show();
    settle();
    return legend;
  }
  void settle() {
    // Several rounds, since a microtask can post events and an event can queue microtasks.
    // Deferred deletions are sent explicitly because processEvents does not carry them out when no
    // event loop is running.
    for (int round = 0; round < 3; ++round) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  void pumpFrame() {
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }
  template <typename T = QWidget>
  T* find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  void click(QWidget* widget, QPoint at = {}) {
    ASSERT_NE(widget, nullptr);
    // QPoint(0, 0) counts as null in Qt, so passing it clicks the centre and not the corner.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    settle();
  }
  void snapshot(QWidget* widget, const char* name) {
    EXPECT_TRUE(widget->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  static std::vector<std::string> ids(const std::vector<LegendRow>& rows) {
    std::vector<std::string> result;
    // A row without an id appears as its label in brackets, for example "(Center line)".
    for (const LegendRow& row : rows) result.push_back(row.id.value_or("(" + row.label.toStdString() + ")"));
    return result;
  }

  std::unique_ptr<QWidget> window;
};

}  // namespace orvane::map::testing
