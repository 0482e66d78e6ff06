#include "aerospace/corridors/ui/corridor_marker_panel.h"

#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/ui/corridor_detail_panel.h"
#include "map/state/map_popup_overlay.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/overlay_host.h"

namespace orvane::aerospace {
namespace {

constexpr int kMaxPanelWidth = 640;
constexpr double kMaxPanelHeightShare = 0.65;

// The overlay entry of the corridor panel: a bottom-centred box holding the
// detail panel of the remembered corridor's current index, or nothing (and a
// close after the frame) once that corridor is gone or the layer is off.
class CorridorPanelEntry : public QWidget {
 public:
  CorridorPanelEntry(CorridorResultRef corridor, QWidget* host) : QWidget(host), corridor_(std::move(corridor)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    listener_ = AircraftCorridorController::instance().addListener([this] { rebuild(); });
    rebuild();
  }

  // The height is capped by the window (sizeHint): no height-for-width,
  // through which the overlay would pass by that cap.
  bool hasHeightForWidth() const override { return false; }

  QSize sizeHint() const override {
    const QWidget* host = parentWidget();
    if (host == nullptr || panel_ == nullptr) return {0, 0};
    const int width = std::min(kMaxPanelWidth, host->width());
    const int height = std::min(panel_->heightForWidth(width) > 0 ? panel_->heightForWidth(width)
                                                                  : panel_->sizeHint().height(),
                                static_cast<int>(kMaxPanelHeightShare * host->height()));
    return {width, height};
  }

 private:
  void rebuild();

  CorridorResultRef corridor_;
  QPointer<CorridorDetailPanel> panel_;
  platform::ListenerHandle listener_;
  bool closing_ = false;
};

struct OpenPanel {
  platform::ui::OverlayEntry entry{};
};

OpenPanel& openPanel() {
  static OpenPanel panel;
  return panel;
}

int indexOf(const DisplayedCorridorList& list, const CorridorResultRef& corridor) {
  const auto found = std::find(list->begin(), list->end(), corridor);
  return found == list->end() ? -1 : static_cast<int>(found - list->begin());
}

void CorridorPanelEntry::rebuild() {
  const AircraftCorridorController& controller = AircraftCorridorController::instance();
  const int index = indexOf(controller.displayedCorridors(), corridor_);
  if (index < 0 || !controller.enabled()) {
    if (panel_) panel_->deleteLater();
    panel_ = nullptr;
    hide();
    if (!closing_) {
      closing_ = true;
      // Not while the controller notifies: closing clears the selection.
      const QPointer<CorridorPanelEntry> self(this);
      platform::FrameScheduler::instance().addPostFrameCallback([self] {
        if (self && openPanel().entry.widget() == self) closeCorridorPanel();
      });
      platform::FrameScheduler::instance().scheduleFrame();
    }
    return;
  }
  if (panel_) {
    panel_->setIndex(index);
  } else {
    panel_ = new CorridorDetailPanel(index, this);
    layout()->addWidget(panel_);
  }
  show();
  // The body's new rows show once the loop turns (layouts show added widgets
  // queued); the entry is laid out again after them.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (openPanel().entry.widget() == this) openPanel().entry.rebuild();
      },
      Qt::QueuedConnection);
}

}  // namespace

void openCorridorPanelForMarker(int index, const QWidget* context) {
  AircraftCorridorController& controller = AircraftCorridorController::instance();
  const DisplayedCorridorList& list = controller.displayedCorridors();
  if (!controller.staffToolsEnabled() || index < 0 || index >= static_cast<int>(list->size())) return;
  const CorridorResultRef corridor = (*list)[static_cast<std::size_t>(index)];
  map::dismissOverlayFlow();
  closeCorridorPanel();
  controller.selectCorridor(index);
  platform::ui::OverlayHost* host = context != nullptr ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  if (host == nullptr) {
    platform::logLine("[aircraft corridors] no overlay to show the corridor panel in");
    return;
  }
  openPanel().entry = host->insert(new CorridorPanelEntry(corridor, host),
                                   platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
}

bool closeCorridorPanel() {
  platform::ui::OverlayEntry entry = std::exchange(openPanel().entry, {});
  if (!entry.isMounted()) return false;
  entry.remove();
  AircraftCorridorController::instance().clearCorridorSelection();
  return true;
}

bool corridorPanelOpen() { return openPanel().entry.isMounted(); }

}  // namespace orvane::aerospace
