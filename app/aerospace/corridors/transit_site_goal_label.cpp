/*
 * Picks the localized label of a search goal through an accessor built for the given localizations
 * on each call.
 */
#include "aerospace/corridors/transit_site_goal_label.h"

#include "l10n/generated/viviz_messages.h"

namespace orvane::aerospace {

std::string transitSiteGoalLabel(const common::AppLocalizations& messages, TransitSiteGoal goal) {
  const l10n::viviz::Messages viviz(messages);
  switch (goal) {
    case TransitSiteGoal::moreTransits: return viviz.aircraftSitesMore();
    case TransitSiteGoal::headOn: return viviz.aircraftSitesHeadOn();
    case TransitSiteGoal::turning: return viviz.aircraftSitesTurning();
    case TransitSiteGoal::doubleAircraft: return viviz.aircraftSitesDouble();
  }
  // Reached only by a value outside the four cases, which then gets the first goal's label.
  return viviz.aircraftSitesMore();
}

}  // namespace orvane::aerospace
