#pragma once

namespace orvane::root {

// The user's list pages measure from where the home map looks.
void installListMapServices();

// The home menu's plan library and the plan pill's shot list open the
// folder and plan list, whose row actions reach the home shell and the
// selection sheets' priority picker.
void installPlanListPage();

// The marker list pages open from the home menu, show markers on the map
// and share them; the hidden marker tags are read from the preferences.
void installMarkerListPages();

}  // namespace orvane::root
