/*
 * Two stateless policies answer the navigation requests of embedded map pages, one by the address
 * and one by the frame.
 */
#include "map/engines/map_page_navigation.h"

namespace orvane::map {

using platform::web::WebNavigationDecision;

WebNavigationDecision googlePageNavigationPolicy(const platform::web::WebNavigationRequest& request) {
  // Web addresses are settled here, so the shared helper sees only the others.
  if (platform::web::isWebAddress(request.url)) return WebNavigationDecision::cancel;
  return platform::web::offWebNavigationDecision(request, "[gmap]");
}

WebNavigationDecision koreaPageNavigationPolicy(const platform::web::WebNavigationRequest& request) {
  return request.mainFrame ? WebNavigationDecision::cancel : WebNavigationDecision::allow;
}

}  // namespace orvane::map
