#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>

#include "platform/ui/route.h"
#include "user_data/account_page/account_page_config.h"
#include "user_data/account_page/ui/account_field_sheet.h"
#include "user_data/account_sheet/account_sheet_backend.h"

namespace orvane::user_data {

// The name the password reset sheet opens under.
inline constexpr const char* kPasswordResetSheetRouteName = "account.password_reset";

// The password reset sheet's texts: the form asking for a username or email
// and the view naming the account the link went to.
AccountFieldSheetContent passwordResetSheetContent(const AccountPageConfig& config);

// Opens the password reset sheet from `context` (the sign-in form); its
// "Password reset email sent." shows there. Completes when it has closed.
QCoro::Task<> openPasswordResetSheet(const QWidget* context, AccountSheetBackend& backend);

// The sheet as a route of its own, for opening it by name: its texts are read
// once it is placed, its messages shown on the navigator it opened on.
std::unique_ptr<platform::ui::Route> buildPasswordResetSheetRoute(AccountSheetBackend& backend);

}  // namespace orvane::user_data
