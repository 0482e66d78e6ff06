#pragma once

#include <QCoro/QCoroTask>
#include <string>
#include <vector>

namespace orvane::root {

// The crash-report key "live_webviews": the identifiers of the open web views,
// sorted and joined with "+", or "none".
std::string liveWebViewsValue(std::vector<std::string> openWebViews);

// Initialises crash reporting: marks it ready and sets its first keys. A
// failure is logged ("Crash reporting could not be initialised: ...") and the
// start goes on without it. Never throws.
void setUpCrashReporting();

// Everything between the entry and the root view's first frame, once per
// process: crash reporting, the error hooks, then bootstrapApp.
QCoro::Task<> runAppBody();

// Restores and starts the long-lived services in a fixed order. It waits only
// for the theme, the glass look, the interface language and the translation
// overrides, so that the first frame already shows them; the stored session
// and the other restores run on by themselves. Ends by showing the root view.
QCoro::Task<> bootstrapApp();

}  // namespace orvane::root
