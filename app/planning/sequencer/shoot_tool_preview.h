#pragma once

#include <functional>

#include "planning/sequencer/core/shoot_tool_selection.h"

namespace orvane::planning {

// Publishes the selection's preview request in its slot and clears the slot
// it must not share the viewfinder with: the sequence and multi-day previews
// exclude each other, a timelapse clears both, a panorama both too. The
// timelapse and panorama slots are never cleared. `docked` is true for a
// panel docked beside the home map, false for a stand-alone tool page.
void publishShootToolPreview(const ShootToolSelection& selection, bool docked = false);

// A stand-alone tool page's preview: publishes the selection, moves the
// planning time to its anchor (else its start; a panorama keeps the time),
// then turns the viewfinder to its aim when it has one and clears the pin
// selections so that the viewfinder shows the target.
void applyShootToolSelection(const ShootToolSelection& selection);

// What the tool pages' "Preview in VR" buttons hand their selection to;
// start-up fills it with applyShootToolSelection. While it is empty the
// buttons take no space.
using ToolSelectionHandler = std::function<void(const ShootToolSelection&)>;
ToolSelectionHandler& toolSelectionSlot();

}  // namespace orvane::planning
