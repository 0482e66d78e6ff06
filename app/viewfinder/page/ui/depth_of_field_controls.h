#pragma once

#include <QWidget>

namespace orvane::viewfinder {

class ViewfinderFocusSlider;
class ViewfinderPage;

// The page's focus set by the focus slider: the focus mode becomes custom and
// the focus target a copy at `metres` (kept within 0.05 m to 1000 km) labelled
// as a custom focus, not at infinity, applied with feedback. Nothing without
// a focus target.
void setFocusDistance(ViewfinderPage& page, double metres);

// The open depth-of-field panel's content: the focus readout over the
// aperture card for the view's lens.
QWidget* buildFocusPanelContent(const ViewfinderPage& page, double focalLength35, QWidget* parent);

// The focus slider at the viewport's left edge (8 px in, centred over the
// page's height) while the layer plan shows it (a custom focus with the
// bokeh preview on); it follows the focus target's distance.
void installViewfinderFocusSlider(ViewfinderPage& page);
ViewfinderFocusSlider* viewfinderFocusSliderOf(const ViewfinderPage& page);

}  // namespace orvane::viewfinder
