#include "map/engines/map_page_navigation.h"

namespace orvane::map {

using platform::web::WebNavigationDecision;

WebNavigationDecision googlePageNavigationPolicy(const platform::web::WebNavigationRequest& request) {
  const QString scheme = request.url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? WebNavigationDecision::cancel
                                                                             : WebNavigationDecision::allow;
}

WebNavigationDecision koreaPageNavigationPolicy(const platform::web::WebNavigationRequest& request) {
  return request.mainFrame ? WebNavigationDecision::cancel : WebNavigationDecision::allow;
}

}  // namespace orvane::map
