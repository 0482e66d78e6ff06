#pragma once

#include <QWidget>
#include <functional>

#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"

namespace orvane::planning {

// The views of the ephemeris page's embedded tools, by tool, which the areas
// that build them register at start-up: a tool's builder answers its view
// for the tool's arguments. While it is empty, or answers null, the tool's
// frame says "not available".
using EphemerisToolViewBuilder = std::function<QWidget*(const EmbedArguments& arguments, QWidget* parent)>;
EphemerisToolViewBuilder& ephemerisToolView(EmbedKind tool);

// What closing or replacing a tool leaves behind, registered by tool beside
// its view: the tool's map flags and choices cleared. Empty: nothing to clear.
using EphemerisToolCleanUp = std::function<void()>;
EphemerisToolCleanUp& ephemerisToolCleanUp(EmbedKind tool);

// Runs the tool's clean-up, if it has one.
void cleanUpEphemerisTool(EmbedKind tool);

}  // namespace orvane::planning
