#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <functional>
#include <string_view>

#include "viewfinder/page/core/exposure_preview.h"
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

// The terrain mode and the elevation source pickers over the page: the
// page's single-choice sheets. A choice is applied, then `onChanged` (the
// asking settings sheet's refresh) runs and the picker closes. Complete when
// the sheet has closed.
QCoro::Task<> showTerrainModePicker(QPointer<ViewfinderPage> page, std::function<void()> onChanged = {});
QCoro::Task<> showElevationSourcePicker(QPointer<ViewfinderPage> page, std::function<void()> onChanged = {});

// The terrain mode (0 off, 1 relief, 2 satellite, 3 flat) with what the
// change asks of the scene; another value changes nothing.
void applyTerrainModeChoice(ViewfinderPage& page, int mode);
// The elevation source of the terrain; the current one changes nothing.
void applyDemSource(ViewfinderPage& page, geodata::TerrainDemSource source);

// The rotation control: landscape when the frame stands upright, else
// portrait, keeping the focal length of a rectilinear view.
void toggleRotationMode(ViewfinderPage& page);

// The exposure the page previews: the shared aperture, the page's shutter
// time and ISO.
ExposurePreviewValues currentExposure(const ViewfinderPage& page);
// Switches the exposure preview and its veil over the view, and stores the switch.
void toggleExposurePreview(ViewfinderPage& page);
// The exposure sheet over the page: a chosen aperture goes to the shared
// aperture, a shutter time and an ISO to the page and their settings.
// Completes when the sheet has closed.
QCoro::Task<> openExposureDetails(ViewfinderPage* page);

}  // namespace orvane::viewfinder
