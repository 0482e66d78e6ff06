#include "user_data/account_page/ui/password_reset_sheet.h"

#include <QEvent>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/account_page/ui/widget_action_view.h"
#include "user_data/account_sheet/account_sheet_actions.h"

namespace orvane::user_data {
namespace {

AccountFieldSheet::Submit resetSubmit(std::shared_ptr<AccountActionView> view, AccountSheetBackend& backend,
                                      std::string uiLocale) {
  return [view = std::move(view), &backend, uiLocale = std::move(uiLocale)](std::shared_ptr<AccountFieldDialog> sheet) {
    platform::runDetached(submitPasswordReset(std::move(sheet), view, backend, uiLocale));
  };
}

// The sheet's content for a route opened by name: built once the host is
// placed under the application's messages.
class PasswordResetSheetHost : public QWidget {
 public:
  explicit PasswordResetSheetHost(AccountSheetBackend& backend) : backend_(backend) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  bool event(QEvent* event) override {
    if (!built_ && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
        common::LocalizationScope::nearest(this) != nullptr) {
      built_ = true;
      const AccountPageConfig config = buildAccountPageConfig(this);
      // Messages outlive the sheet: they show on the navigator below it.
      auto view = std::make_shared<WidgetActionView>(platform::ui::Navigator::of(this));
      layout()->addWidget(
          new AccountFieldSheet(config, passwordResetSheetContent(config), resetSubmit(view, backend_, config.uiLocale)));
    }
    return QWidget::event(event);
  }

 private:
  AccountSheetBackend& backend_;
  bool built_ = false;
};

}  // namespace

AccountFieldSheetContent passwordResetSheetContent(const AccountPageConfig& config) {
  const AccountStrings& s = config.strings;
  return AccountFieldSheetContent{.title = s.forgotPassword,
                               .fieldLabel = s.resetIdentifierLabel,
                               .hintAbove = s.resetIdentifierHint,
                               .action = s.sendReset,
                               .identifier = true,
                               .emailKeyboard = true,
                               .sentHint = s.resetSignInHint,
                               .doneAction = s.done,
                               .sentText = [sentTo = s.resetSentTo](const PasswordResetTarget& target) {
                                 return sentTo(target.username, target.email);
                               }};
}

QCoro::Task<> openPasswordResetSheet(const QWidget* context, AccountSheetBackend& backend) {
  AccountPageConfig config = buildAccountPageConfig(context);
  auto view = std::make_shared<WidgetActionView>(context);
  AccountFieldSheetContent content = passwordResetSheetContent(config);
  AccountFieldSheet::Submit submit = resetSubmit(std::move(view), backend, config.uiLocale);
  QCoro::Task<> shown = showAccountFieldSheet(context, std::move(config), std::move(content), std::move(submit));
  co_await std::move(shown);
}

std::unique_ptr<platform::ui::Route> buildPasswordResetSheetRoute(AccountSheetBackend& backend) {
  platform::ui::BottomSheetRoute::Options options;
  options.background = platform::ui::Theme::application().colors().background;
  options.maxHeightFraction = 1.0;
  return std::make_unique<platform::ui::BottomSheetRoute>(new PasswordResetSheetHost(backend),
                                                          platform::ui::RouteSettings{}, options);
}

}  // namespace orvane::user_data
