#include "community/feedback/ui/routes.h"

#include <memory>

#include "community/feedback/community_list_state.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/ui/community_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::community {

void registerCommunityRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kCommunityPageRoute, [](const nlohmann::json&) {
    auto* page = new CommunityPage(std::make_unique<CommunityListState>(applicationCommunityListSources()),
                                   replyTracker());
    return std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kCommunityPageRoute});
  });
}

}  // namespace orvane::community
