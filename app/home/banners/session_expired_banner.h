#pragma once

#include <functional>

#include "home/banners/home_banner.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::user_data {
class AccountService;
}

namespace orvane::home {

class HomeBannerCenter;

inline constexpr const char* kSessionExpiredBannerId = "session_expired";

// Opens the account page, where the user signs in, on the root navigator of
// `context`.
void openSignInPage(QWidget* context);

// The banner that asks the user to sign in again after the backend ended the
// session: "Sign in again", with a "Sign in" action that dismisses it and
// runs `openSignIn`. Priority 1, dismissible.
HomeBanner sessionExpiredBanner(std::function<void(QWidget*)> openSignIn = openSignInPage);

// Turns the account service's count of sessions the backend ended into the
// home banner: whenever the account service notifies, a count grown past the
// one last seen while nobody is signed in posts the banner; a user signed in
// again takes it away. The count at construction counts as seen. UI thread.
class SessionExpiredBannerWatcher {
 public:
  SessionExpiredBannerWatcher(user_data::AccountService& account, HomeBannerCenter& center,
                              std::function<void(QWidget*)> openSignIn = openSignInPage);
  SessionExpiredBannerWatcher(const SessionExpiredBannerWatcher&) = delete;
  SessionExpiredBannerWatcher& operator=(const SessionExpiredBannerWatcher&) = delete;

 private:
  void accountChanged();

  user_data::AccountService& account_;
  HomeBannerCenter& center_;
  std::function<void(QWidget*)> openSignIn_;
  int seenExpiredCount_;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::home
