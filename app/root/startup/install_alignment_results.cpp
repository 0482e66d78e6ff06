#include "root/startup/install_alignment_results.h"

#include "planning/alignment/ui/alignment_results_pane.h"
#include "planning/ephemeris/ports.h"

namespace orvane::root {

void installAlignmentResultsPorts() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    if (tool == planning::EmbedKind::alignmentResults) return new planning::AlignmentResultsPane(parent);
    return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
