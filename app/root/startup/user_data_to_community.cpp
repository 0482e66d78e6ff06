#include "root/startup/user_data_to_community.h"

#include <utility>

#include "community/feedback/ports.h"
#include "map/overlays/controller/ui/app_route.h"
#include "user_data/account_page/ui/account_page.h"
#include "user_data/account_sheet/account_sheet_backend.h"

namespace orvane::root {

void connectUserDataToCommunity() {
  community::feedbackAccountPagePort.fill({.pushAccountPage = [](const QWidget* context) -> QCoro::Task<> {
    QCoro::Task<nlohmann::json> shown =
        map::pushAppRoute(context, new user_data::AccountPage(user_data::applicationAccountSheetBackend()));
    co_await std::move(shown);
  }});
}

}  // namespace orvane::root
