#pragma once

#include <QWidget>

#include "viewfinder/page/core/focus_target.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The "dofBokeh" control: with the depth-of-field panel closed, turns the
// bokeh preview on, opens the panel and focuses at the view centre; with it
// open, closes the panel (closeBottomPanel).
void toggleDofBokeh(ViewfinderPage& page);

// What the page shows now as a focus search reads it: the pose and size of
// the scene on screen, its models, its terrain and the layer switches.
// `models` holds the scene's models for as long as the result is used.
FocusScene focusSceneOf(const ViewfinderPage& page, std::vector<FocusSceneModel>& models);

// Focuses at the view centre without feedback: the building model there,
// else the terrain near it, else the sky at infinity.
void pickFocusAtViewCentre(ViewfinderPage& page);

// Makes `target` the page's focus: its direction filled in, the focus mode
// infinity or subject unless `keepMode`, the focus distance; with
// `feedback` a double beep.
void applyFocusTarget(ViewfinderPage& page, const FocusTarget& target, bool keepMode = false, bool feedback = true);

// The "dofDetails" control: the depth-of-field readout on a transparent
// sheet of draggable height.
void openDofDetails(ViewfinderPage& page);

// The depth-of-field readout of the page: what the focus is on, its distance
// and the focal length (35 mm equivalent).
QWidget* buildDofReadout(const ViewfinderPage& page, double focalLength35, QWidget* parent = nullptr);

}  // namespace orvane::viewfinder
