#include "root/startup/install_planning_eclipse_catalogue.h"

#include "home/front_page/card_panel_hooks.h"
#include "map/overlays/eclipse/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_view.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/ui/ephemeris_header_chip.h"

namespace orvane::root {
namespace {

// Both inputs of the ephemeris tool's highlight notify through this.
platform::Listenable& highlightChanges() {
  static platform::ValueNotifier<int> changes{0};
  static const auto listeners = platform::listenToAll(
      {&map::EclipseOverlayInputs::instance().eclipsePathLayerEnabled,
       &map::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen},
      [] { changes.setValue(changes.value() + 1); });
  return changes;
}

planning::EclipseCatalogueView* ephemerisEclipseTool(QWidget* parent) {
  planning::EclipseCatalogueView::Options options;
  options.extraControl = [](QWidget* pane) -> QWidget* { return new planning::EclipsePathToggle(pane); };
  options.highlightSelection = [] {
    const map::EclipseOverlayInputs& inputs = map::EclipseOverlayInputs::instance();
    return inputs.eclipsePathLayerEnabled.value() || inputs.ephemerisEclipseSectionOpen.value();
  };
  options.highlightChanges = &highlightChanges();
  return new planning::EclipseCatalogueView(std::move(options), parent);
}

}  // namespace

void installPlanningEclipseCatalogue() {
  home::featureCardPageFactory("eclipse") = [] { return new planning::EclipseCatalogueView({}); };

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  planning::ephemerisToolView(planning::EmbedKind::eclipse) = [](const planning::EmbedArguments&, QWidget* parent) {
    return ephemerisEclipseTool(parent);
  };
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    // Closing or replacing the eclipse tool unpins its selection.
    if (tool == planning::EmbedKind::eclipse) map::EclipseOverlayInputs::instance().eclipseSelectionFlag.setValue(false);
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
