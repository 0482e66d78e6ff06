#include "user_data/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/ui/account_sheet_page.h"

namespace orvane::user_data {

void registerUserDataRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kAccountSheetRouteName, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new AccountSheetPage(applicationAccountSheetBackend()));
  });
}

}  // namespace orvane::user_data
