#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "user_data/offline_regions/core/offline_flow_step.h"
#include "user_data/offline_regions/core/offline_region.h"

class QVBoxLayout;

namespace orvane::platform::ui {
class OverlayHost;
}

namespace orvane::user_data {

// The bottom sheet of the offline flow, above the home map: a drag handle and
// the view of the current step (select area, summary, downloading). At most
// 640 wide; its height follows the step and the user's drag within 0.18..0.9
// of the host's height. It follows the flow's step, and removes itself when
// the step becomes none. UI loop.
class OfflineFlowSheet : public QWidget {
 public:
  explicit OfflineFlowSheet(QWidget* parent = nullptr);
  ~OfflineFlowSheet() override;

  QSize sizeHint() const override;
  // The step's height bounds the sheet, not its view's wishes.
  QSize minimumSizeHint() const override { return {0, 0}; }
  bool hasHeightForWidth() const override { return false; }
  // The view of the current step, or null.
  QWidget* stepView() const { return stepView_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  platform::ui::Animation& animation() { return animation_; }
  // A drag of the handle by `dy` (down is positive), then its end.
  void dragHandle(double dy);
  void endHandleDrag();

  // The steps' actions.
  void startOfflineDownload(bool overviewMaps, bool detailMaps, bool detailMarkersOnly, bool elevation,
                            bool lightPollution, bool markers);
  void stopAndReturnToSummary();
  void showOfflineSummary(const OfflineRegion& region);
  void openHistoryEntry(const OfflineRegionHistoryEntry& entry);
  QCoro::Task<> confirmFramedArea();
  QCoro::Task<> minimiseOfflineFlow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onStep();
  void rebuild();
  void relayout();
  void updateSelectedRegionOverlay();
  double hostHeight() const;
  QCoro::Task<> runDownload(OfflineRegion region, bool overviewMaps, bool detailMaps, bool detailMarkersOnly,
                            bool elevation, bool lightPollution, bool markers);

  platform::ui::Animation animation_;
  std::optional<double> draggedHeight_;
  std::optional<QString> errorText_;
  std::optional<OfflineRegionHistoryEntry> historyEntry_;
  std::optional<OfflineFlowStep> builtStep_;
  QWidget* stepView_ = nullptr;
  QVBoxLayout* layout_;
  std::optional<double> dragStartY_;
  platform::ListenerHandle stepListener_;
  platform::ListenerHandle animationListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The flow's entry: from the home map's offline entry, framing starts with the
// coverage shown and the sheet opened on the window's overlay of `context`.
void enterOfflineFlow(const QWidget* context);
// Step none, no selected area, coverage, selected-area overlay, sheet and chip gone.
void closeOfflineFlow();
// The download goes on behind the chip: step none, coverage, overlay and sheet gone.
void collapseOfflineFlowToChip();
// Opens the sheet on `overlay` when none is open; the open sheet.
OfflineFlowSheet* openOfflineFlowSheet(platform::ui::OverlayHost* overlay);
void removeOfflineFlowSheet();
OfflineFlowSheet* currentOfflineFlowSheet();
void hideOfflineDownloadChip();
// From the chip: back to the downloading step, the coverage shown and the
// sheet opened (sliding in) on the overlay of `context` when none is open.
void reopenOfflineDownload(const QWidget* context);

// The confirmed area on the home map ("offline_selected_region").
void drawSelectedRegionOverlay(const OfflineRegion& region);
void removeSelectedRegionOverlay();
// Into the area frame when one is shown, else the camera flies to it.
QCoro::Task<> focusOfflineRegion(OfflineRegion region);
QCoro::Task<> flyToOfflineRegion(OfflineRegion region);

}  // namespace orvane::user_data
