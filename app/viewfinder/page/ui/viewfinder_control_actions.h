#pragma once

#include <functional>
#include <string_view>

#include "viewfinder/page/core/viewfinder_controls.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The page values the control rules read, with the application-wide ones.
ViewfinderControlState controlStateOf(const ViewfinderPage& page);

// Applies a control of the rail or the settings sheet by its id;
// `sheetRefresh` is the asking sheet's rebuild (none from the rail).
void applyControl(ViewfinderPage& page, std::string_view id, const std::function<void()>& sheetRefresh = {});

// Runs a control tapped on the rail: the page's actions for the ids whose
// settings-sheet row only pins them (play, search, aimScene, skyDrag,
// cameraHeight, capture, fullscreen, sharpen), else applyControl.
void runViewfinderControl(ViewfinderPage& page, std::string_view id);

// The layer switches of the page written to the shared defaults and their
// preferences; nothing on a sky-only page.
void persistLayerSwitches(const ViewfinderPage& page);

// The terrain mode (0 off, 1 relief, 2 satellite, 3 flat) with what the
// change asks of the scene; another value changes nothing.
void applyTerrainModeChoice(ViewfinderPage& page, int mode);
// The elevation source of the terrain; the current one changes nothing.
void applyDemSource(ViewfinderPage& page, geodata::TerrainDemSource source);

// The rotation control: landscape when the frame stands upright, else
// portrait, keeping the focal length of a rectilinear view.
void toggleRotationMode(ViewfinderPage& page);

}  // namespace orvane::viewfinder
