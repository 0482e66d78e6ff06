#pragma once

#include "platform/web/web_page_host.h"

namespace orvane::map {

// The Google page (and the other app pages built the same way) stays on its
// own document: every navigation to an http or https address is cancelled,
// any other scheme goes ahead.
platform::web::WebNavigationDecision googlePageNavigationPolicy(const platform::web::WebNavigationRequest& request);

// The Korea page keeps its main frame; navigations of frames inside it go
// ahead.
platform::web::WebNavigationDecision koreaPageNavigationPolicy(const platform::web::WebNavigationRequest& request);

}  // namespace orvane::map
