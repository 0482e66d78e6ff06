#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/engines/offline_download_controller.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/offline_region_history.h"
#include "user_data/offline_regions/offline_summary_sheet_height.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"
#include "platform/core/preferences.h"

namespace orvane::user_data::testing {

// A map view whose projection is a plain grid: `pixelsPerDegree` pixels a
// degree from the north-west corner (`north`, `west`) of its widget.
class GridMapView : public map::MapEngineView {
 public:
  explicit GridMapView(QWidget* widget, double north, double west, double pixelsPerDegree)
      : widget_(widget), north_(north), west_(west), k_(pixelsPerDegree) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return common::GeoPoint{north_, west_}; }
  std::optional<double> cameraZoom() const override { return 10; }
  void moveCamera(const map::HomeMapCamera::CameraMove& move) override { moves.push_back(move); }
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override {
    if (pointGate) {
      const platform::Completer<void> gate = *std::exchange(pointGate, std::nullopt);
      co_await gate;
    }
    const QPointF global = widget_->mapToGlobal(QPointF((point.longitude - west_) * k_, (north_ - point.latitude) * k_));
    co_return common::PlanePoint{global.x(), global.y()};
  }
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) override {
    const QPointF local = widget_->mapFromGlobal(QPointF(point.x, point.y));
    co_return common::GeoPoint{north_ - local.y() / k_, west_ + local.x() / k_};
  }
  void resetCameraOrientation() override {}
  // Pans the grid by whole degrees.
  void pan(double dNorth, double dWest) {
    north_ += dNorth;
    west_ += dWest;
  }
  std::vector<map::HomeMapCamera::CameraMove> moves;
  // When set, the next screen point is answered once it completes.
  std::optional<platform::Completer<void>> pointGate;

 private:
  QWidget* widget_;
  double north_;
  double west_;
  double k_;
};

// A window with the English messages and a root navigator showing an empty
// home page; transitions run on a manual clock. The flow's state, the
// download progress and the history start empty.
class OfflineFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(900, 700);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    home = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    platform::Preferences::instance().remove(kOfflineRegionHistoryKey);
    settle();
  }

  void TearDown() override {
    closeOfflineFlow();
    map::offlineDownloadJob().setValue(std::nullopt);
    OfflineFlowState::instance().resetForTesting();
    // A dragged summary height is remembered for the process.
    resetSummarySheetHeightForTesting();
    map::HomeMapController::instance().resetForTesting();
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // For views with endless spinners that settle() would wait on forever.
  void pump() {
    platform::FrameScheduler::instance().pumpFrame();
    clock.advance(std::chrono::milliseconds(500));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QString snapshotPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/offline_regions_snapshots");
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
  }
  void snapshot(const QString& name) { window->grab().save(snapshotPath(name)); }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  OfflineFlowState& flow = OfflineFlowState::instance();
};

}  // namespace orvane::user_data::testing
