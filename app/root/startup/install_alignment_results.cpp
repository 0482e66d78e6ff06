/*
 * Registers a factory for the alignmentResults kind of the ephemeris tool views; each call builds
 * a new results pane under the given parent and ignores the embed arguments.
 */
#include "root/startup/install_alignment_results.h"

#include "planning/alignment/ui/alignment_results_pane.h"
#include "planning/ephemeris/ephemeris_tool_views.h"

namespace orvane::root {

void installAlignmentResultsPorts() {
  planning::ephemerisToolView(planning::EmbedKind::alignmentResults) = [](const planning::EmbedArguments&,
                                                                            QWidget* parent) -> QWidget* {
    return new planning::AlignmentResultsPane(parent);
  };
}

}  // namespace orvane::root
