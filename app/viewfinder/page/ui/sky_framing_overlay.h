#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "common/format/format_context.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/page/core/sky_framing_geometry.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/sky_frame_painter.h"

namespace orvane::viewfinder {

class SkySearchFrameHandle;
class ViewfinderPage;

// How a drag on the sky frame changes it.
enum class FramingDragMode { none, move, resize };

// The frame's label: the centre altitude, " / ", the centre azimuth, " · ",
// the height "° × " the width "°", one decimal (+12.5° / 245.0° · 8.4° × 12.0°).
std::string skyFramingLabel(const common::FormatContext& context, const SkyFraming& framing);

// The run's one remembered frame, shared by every finder the page opens.
StoredSkyFrame& storedSkyFrame();

// The sky finder over the viewfinder while its sky search is open. Without a
// chosen target (picker mode) it shows the remembered frame, which a drag
// moves and a drag from its lower right corner resizes, and under it the
// target panel that starts a search of the framed sky. With a target
// (search mode) it shows the search's region as a frame and the results
// panel at the right; a drag edits a copy of that frame, which becomes the
// search's region when let go and is dropped when the drag is cancelled
// (Escape, or the window losing the pointer).
class SkyFramingOverlay : public QWidget {
 public:
  struct Settings {
    std::function<ViewCameraPose()> pose;
    std::function<double()> bottomInset;
    std::function<void()> onClose;
  };
  SkyFramingOverlay(Settings settings, QWidget* parent = nullptr);
  // The sweeps no longer follow the finder's framing.
  ~SkyFramingOverlay() override;

  // The overlay as the framing operations read it.
  SkyFrameOverlay overlay() const;
  bool searchMode() const;
  // The frame shown; none when the search's region is out of the view.
  std::optional<PlaneRect> frameRect() const { return frame_; }
  // The frame being dragged in search mode, until it is let go.
  std::optional<PlaneRect> editRect() const { return editRect_; }
  const SkyFramePainter& framePainter() const { return painter_; }
  FramingDragMode dragMode() const { return dragMode_; }
  QWidget* targetPanel() const { return targetPanel_.widget; }
  QWidget* resultsPanel() const { return results_; }
  SkySearchFrameHandle* frameHandle() const { return handle_; }
  // Lays the frame and the panels out again for the current state.
  void rebuild();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void resizeTo(QPointF point);
  void dragSearchFrame(QPointF point, QPointF delta);
  // A drag given up: the picked frame stays where it was taken to, a search's
  // frame returns to the search's region.
  void cancelDrag();
  // Hands the picked framing to the horizon's sweeps once it changed, after the current event.
  void reportFramingToSweep(const SkyFraming& framing);

  Settings settings_;
  FramingDragMode dragMode_ = FramingDragMode::none;
  std::optional<PlaneRect> frame_;
  std::optional<PlaneRect> editRect_;
  std::optional<SkyFraming> shown_;
  SkyFramePainter painter_;
  QPointF lastDrag_;
  std::optional<SkyFraming> lastReported_;
  bool sweepShown_ = false;
  SkySearchTargetPanelView targetPanel_;
  QPointer<QWidget> results_;
  SkySearchFrameHandle* handle_ = nullptr;
  platform::ListenerHandle listening_;
};

// Puts the finder on the page, shown while the page's sky search is open.
// Called once by the page.
void installSkyFramingOverlay(ViewfinderPage& page);

}  // namespace orvane::viewfinder
