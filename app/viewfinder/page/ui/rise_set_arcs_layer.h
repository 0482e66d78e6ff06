#pragma once

#include <QWidget>
#include <vector>

#include "platform/core/listener_handle.h"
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ViewfinderPage& page_;
  std::vector<platform::ListenerHandle> listening_;
};

// Puts the layer over the page's sky overlay, as large as it. Called once
// by the page.
void installRiseSetArcs(ViewfinderPage& page);

}  // namespace orvane::viewfinder
