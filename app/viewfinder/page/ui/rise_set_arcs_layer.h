#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "viewfinder/page/core/sky_framing_geometry.h"
#include "viewfinder/page/ui/rise_set_arc_painter.h"
#include "viewfinder/scene/core/sweep_paths.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// Along the page's horizon, where the Sun and the Moon rise and set over the
// sweep's years: one coloured arc per body and direction with its icon,
// drawn from the page's shown view over the sky overlay. Takes no input and
// draws nothing on the sky-only page or while the sweep switch is off.
class RiseSetArcsLayer : public QWidget {
 public:
  explicit RiseSetArcsLayer(const ViewfinderPage& page, QWidget* parent = nullptr);

  // The arcs for the page's shown view at the layer's size.
  std::vector<RiseSetArc> layerArcs() const;
  // The painter of the arcs drawn last.
  const RiseSetArcPainter& arcPainter() const { return painter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The layer as an overlay over the shown view.
  SkyFrameOverlay overlay() const;
  // A painter of the arcs for the layer's current inputs.
  RiseSetArcPainter currentPainter() const;
  // Replaces the painter by a new one, repainting when it differs.
  void rebuild();

  const ViewfinderPage& page_;
  RiseSetArcPainter painter_;
  // The overlay's inputs the painter's arcs were made for.
  std::optional<std::string> builtFor_;
  std::vector<platform::ListenerHandle> listening_;
};

// Puts the layer over the page's sky overlay, as large as it. Called once
// by the page.
void installRiseSetArcs(ViewfinderPage& page);

}  // namespace orvane::viewfinder
