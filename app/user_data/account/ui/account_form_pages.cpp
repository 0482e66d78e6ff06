/*
 * Builds the account forms either bare, for a host page that brings its own column, or wrapped in
 * a page that adds title bar, scrolling and a width limit. The wrapper takes the form at
 * construction but lays it out at the first show or polish under a localization scope, because the
 * title can't be looked up before that. The sign-in form reaches password reset and QR sign-in
 * through hooks, which keeps the navigation here and out of the form.
 */
#include "user_data/account/ui/account_form_pages.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "user_data/account/account_service.h"
#include "user_data/account/login_channel_client.h"
#include "user_data/account/ui/desktop_qr_login_dialog.h"
#include "user_data/account/ui/registration_form.h"
#include "user_data/account/ui/sign_in_form.h"

namespace orvane::user_data {
namespace {

constexpr int kMaxContentWidth = 640;

// The form in a scrolling column under the page's title (none without a
// title key); the title is read once the page is placed under the messages.
class FormPage : public QWidget {
 public:
  // The form stays without a parent until event() places it in the column; the empty layout made
  // here later receives the scaffold.
  FormPage(const char* titleKey, QWidget* form) : titleKey_(titleKey), form_(form) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
  }

 protected:
  bool event(QEvent* event) override {
    // A polish or show may arrive before the page sits under a localization scope; built_ then
    // stays false and a later event tries again. Once set, it keeps the form from being wrapped
    // twice.
    if (!built_ && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
        common::LocalizationScope::nearest(this) != nullptr) {
      built_ = true;
      auto* content = new QWidget;
      auto* column = new QVBoxLayout(content);
      column->setContentsMargins(18, 10, 18, 28);
      column->addWidget(form_);
      column->addStretch(1);
      content->setMaximumWidth(kMaxContentWidth);
      auto* centring = new QWidget;
      auto* row = new QHBoxLayout(centring);
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(content);
      auto* scroll = new QScrollArea;
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setWidget(centring);
      const QString title = titleKey_ != nullptr ? common::viewMessage(this, titleKey_) : QString();
      layout()->addWidget(new common::ToolPageScaffold(common::ToolPageScaffoldParams{.title = title, .body = scroll}));
    }
    return QWidget::event(event);
  }

 private:
  const char* titleKey_;
  QWidget* form_;
  bool built_ = false;
};

}  // namespace

QWidget* buildSignInPage(bool embedded) {
  // Each hook gets a widget of the form at the time of the call and starts from there, so nothing
  // about the navigator has to be known while the page is being built.
  SignInFormHooks hooks{
      .forgotPassword =
          [](const QWidget* context) {
            if (auto* navigator = common::appNavigatorOf(context)) {
              platform::runDetached(navigator->pushNamed(kPasswordResetRouteName));
            }
          },
      .qrLogin = [](const QWidget* context) { platform::runDetached(openQrLogin(context)); },
  };
  auto* form = new SignInForm(accountService(), std::move(hooks));
  if (embedded) return form;
  return new FormPage("account_login_action", form);
}

QWidget* buildRegistrationPage(bool embedded) {
  auto* form = new RegistrationForm(accountService());
  if (embedded) return form;
  return new FormPage("account_register_action", form);
}

QWidget* buildQrLoginPage() {
  // The dialog shows its own title.
  return new FormPage(nullptr, new DesktopQrLoginDialog(applicationLoginChannelClient(), accountService()));
}

}  // namespace orvane::user_data
