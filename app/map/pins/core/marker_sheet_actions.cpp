/*
 * Builds a marker sheet's action list by appending in bar order, so the order of the statements is
 * the order shown. The pin kind comes from markerPinKind, the other choices from the flags in the
 * facts.
 */
#include "map/pins/core/marker_sheet_actions.h"

#include "map/pins/core/marker_pin_kind.h"

namespace orvane::map {

std::vector<MarkerSheetAction> markerSheetActions(const MarkerSheetFacts& facts) {
  using Action = MarkerSheetAction;
  std::vector<Action> actions;
  const auto pinKind = markerPinKind(facts.iconId);
  if (pinKind == common::HomeMapPinKind::camera && !facts.cameraPinAtMarker) actions.push_back(Action::pinCamera);
  if (pinKind == common::HomeMapPinKind::scene && !facts.scenePinAtMarker) actions.push_back(Action::pinScene);
  if (facts.canReview) actions.push_back(Action::review);
  if (facts.canOverride) actions.push_back(Action::override);
  actions.push_back(Action::edit);
  actions.push_back(Action::model);
  if (facts.hasSid) actions.push_back(Action::move);
  actions.push_back(Action::copy);
  // An online marker with a sid still gets move and remove, but neither selectAll nor publish.
  const bool canSelect = facts.hasSid && !facts.onlineMarker;
  if (canSelect) {
    actions.push_back(Action::selectAll);
    actions.push_back(Action::publish);
  }
  if (facts.hasSid) actions.push_back(Action::remove);
  return actions;
}

// The trailing space belongs to each prefix: "kml_lines" would still count as a model.
bool hasPlacedModel(const std::string& modelText) {
  return !modelText.empty() && !modelText.starts_with("kml_line ") && !modelText.starts_with("kml_circle ");
}

}  // namespace orvane::map
