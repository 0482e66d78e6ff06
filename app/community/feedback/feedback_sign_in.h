#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::community {

// Opens the account page over the screen of `context`: the sign-in form
// while nobody is signed in, the profile otherwise. Completes when the page
// has closed; a failure to push it is passed on (std::runtime_error "Account
// page not available" while the application provides none).
QCoro::Task<> openSignInFromFeedback(const QWidget* context);

}  // namespace orvane::community
