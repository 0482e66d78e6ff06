#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "map/surface/core/layer_sheet_geometry.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::map {

inline constexpr const char* kPrefHomeMapLayerSheetSize = "PREF_HOME_MAP_LAYER_SHEET_SIZE";
// The size a sheet opens at when none was stored or remembered.
inline constexpr double kDefaultLayerSheetSize = 0.5;
// At most this wide, logical pixels.
inline constexpr int kLayerSheetMaxWidth = 640;

// The size at which the next layers sheet opens, for the process; seeded
// from "PREF_HOME_MAP_LAYER_SHEET_SIZE" (clamped) on first use.
double& layerSheetSessionSize();

// The home map's floating panel of base maps and layers: a grip and the title
// bar, which resize the sheet or pull it down to close, over a scrolling list
// of the providers, the map type or style section and the overlay switches.
// Its height is a fraction of the overlay it sits in; on closing it keeps
// that fraction for the next sheet and stores it.
class HomeMapLayersSheet : public QWidget {
  Q_OBJECT

 public:
  explicit HomeMapLayersSheet(QWidget* parent = nullptr);
  ~HomeMapLayersSheet() override;

  // The overlay entry that holds the sheet, laid out again when it resizes.
  void setEntry(platform::ui::OverlayEntry entry) { entry_ = std::move(entry); }

  const LayerSheetGeometry& sheetGeometry() const { return geometry_; }
  QScrollArea* contentList() const { return list_; }
  QWidget* handle() const { return handle_; }

  // The handle's drags (pixels, positive downward) and their end with the
  // downward velocity (pixels per second).
  void dragHandle(double delta);
  void endHandleDrag(std::optional<double> velocity);
  void cancelHandleDrag();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The title row under the grip, in the current messages.
  void rebuildTitle(const QWidget* messages);
  double screenHeight() const;
  void scheduleRebuild();
  void rebuildContent();
  void fitToContent();
  void relayout();

  LayerSheetGeometry geometry_;
  platform::ui::OverlayEntry entry_;
  QWidget* handle_ = nullptr;
  QWidget* title_ = nullptr;
  QScrollArea* list_ = nullptr;
  QPointer<QWidget> content_;
  bool rebuildScheduled_ = false;
  std::vector<platform::ListenerHandle> listeners_;
  // The handle drag: last pointer position and time, and the velocity.
  std::optional<double> dragY_;
  qint64 dragTime_ = 0;
  double dragVelocity_ = 0;
};

// Opens the layers sheet over the nearest overlay of `context` as the map's
// floating panel, or, when a floating panel is open, only closes it. Settles
// the base-map choice first.
void showLayersSheet(const QWidget* context);

}  // namespace orvane::map
