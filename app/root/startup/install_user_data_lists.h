#pragma once

namespace orvane::root {

// The user's list pages measure from where the home map looks.
void installListMapServices();

// The home menu's plan library and the plan pill's shot list open the
// folder and plan list, whose row actions reach the home shell and the
// selection sheets' priority picker.
void installPlanListPage();

}  // namespace orvane::root
