#pragma once

#include <QString>
#include <optional>
#include <string>

#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"
#include "planning/ephemeris/timelapse/ui/key_frame_sheet.h"
#include "planning/sequencer/core/shoot_tool_selection.h"
#include "planning/sequencer/sequence_timelapse_state.h"
#include "planning/sequencer/ui/sequence_panel.h"

class QWidget;

namespace orvane::planning {

// The shoot window of a shoot tool's arguments as instants: the start the
// display zone's clocks read, and the length up to the end they read.
KeyFrameWindow shootWindowOf(const EmbedArguments& arguments);

// The title of the tool's Auto Shoot plan: the label of the timelapse tab's
// preset (by member name), " · " and the tool's title; none without a preset.
// Texts from the catalogues above `context`.
std::optional<std::string> shootPlanTitle(EmbedKind tool, const std::optional<std::string>& preset,
                                          const QWidget* context);
// What the sequence shows after its key frame for the preset whose event it
// marks (by member name): "max eclipse" for the eclipses, the preset's own
// label for the rises and sets; none for the others.
std::optional<QString> keyFrameLabelOf(const std::optional<std::string>& preset, const QWidget* context);

// The compact panels' inputs from the page's arguments of the tool. The
// sequence picks its key frame on the page's key-frame sheet over `context`;
// both hand their results to the docked viewfinder preview.
SequencePanelInputs ephemerisSequenceInputs(const EmbedArguments& arguments, QWidget* context);
TimelapseHostInputs ephemerisTimelapseInputs(const EmbedArguments& arguments, const QWidget* context);

// A published sequence as the viewfinder previews it: its frames from the
// first to the last, the interval in seconds, the body and the key frame.
ShootToolSelection sequenceSelectionOf(const SequenceChange& change);

// Makes the panels the views of the page's timelapse and sequence tools.
void registerEphemerisShootPanels();

}  // namespace orvane::planning
