/*
 * Turns a session ended by the backend into a home banner that leads back to signing in. The
 * watcher hears each account notification, compares the count of ended sessions with the last one
 * it saw, and posts or removes the banner under one fixed id.
 */
#include "home/banners/session_expired_banner.h"

#include <QString>
#include <QWidget>
#include <string>

#include "common/l10n/message_lookup.h"
#include "home/banners/home_banner_center.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "user_data/account/account_service.h"

namespace orvane::home {
namespace {

// The account page, opened by its route name.
constexpr const char* kAccountRoute = "account.page";

// The key is looked up only when a widget asks for the text, so a card that reads its texts again
// follows a change of language.
std::function<QString(const QWidget*)> accountText(std::string key) {
  return [key = std::move(key)](const QWidget* context) {
    return QString::fromStdString(common::appMessagesOf(context)->message(key));
  };
}

}  // namespace

void openSignInPage(QWidget* context) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr) {
    platform::logLine("[account] sign-in page: no navigator to open it on");
    return;
  }
  platform::runDetached(navigator->pushNamed(kAccountRoute));
}

HomeBanner sessionExpiredBanner(std::function<void(QWidget*)> openSignIn) {
  return {
      .id = kSessionExpiredBannerId,
      .icon = "lock_clock",
      .title = accountText("account_session_expired_title"),
      .message = accountText("account_session_expired_body"),
      .actions = {{.label = accountText("account_login_action"),
                   .icon = "login",
                   .run = bannerActionStep(std::move(openSignIn)),
                   .dismissesBanner = true}},
      .priority = 1,
      .rememberDismissal = true,
      .transient = false,
  };
}

// The listener is the last member initialised, so a notification finds the baseline count already
// set. Both services are held by reference and must outlive the watcher.
SessionExpiredBannerWatcher::SessionExpiredBannerWatcher(user_data::AccountService& account, HomeBannerCenter& center,
                                                         std::function<void(QWidget*)> openSignIn)
    : account_(account),
      center_(center),
      openSignIn_(std::move(openSignIn)),
      seenExpiredCount_(account.sessionExpiredCount()),
      listening_(account.listeners().addListener([this] { accountChanged(); })) {}

void SessionExpiredBannerWatcher::accountChanged() {
  if (account_.currentUser()) {
    // Signing in moves the baseline up, so endings counted until now do not post a banner later.
    seenExpiredCount_ = account_.sessionExpiredCount();
    center_.remove(kSessionExpiredBannerId);
    return;
  }
  if (account_.sessionExpiredCount() <= seenExpiredCount_) return;
  // Recorded before posting: with 2 seen, a count of 3 posts once, and further notifications at 3
  // return above, even after the user dismissed the banner.
  seenExpiredCount_ = account_.sessionExpiredCount();
  center_.post(sessionExpiredBanner(openSignIn_));
}

}  // namespace orvane::home
