#pragma once

#include "platform/web/web_page_host.h"

namespace orvane::map {

// The Google page stays on its own document and hands nothing to another
// application: every navigation to an http or https address is cancelled, a
// frame inside it may show about, data and blob addresses, and any other
// navigation is cancelled with a log line.
platform::web::WebNavigationDecision googlePageNavigationPolicy(const platform::web::WebNavigationRequest& request);

// The Korea page keeps its main frame; navigations of frames inside it go
// ahead.
platform::web::WebNavigationDecision koreaPageNavigationPolicy(const platform::web::WebNavigationRequest& request);

}  // namespace orvane::map
