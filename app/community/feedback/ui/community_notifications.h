#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

class QWidget;

namespace orvane::community {

class FeedbackPushService;

// The maker whose background-activity settings keep notices from arriving;
// this system has none to point at.
QCoro::Task<std::optional<std::string>> backgroundSettingsVendor();
// Opens those settings; answers whether they opened (never here).
QCoro::Task<bool> openBackgroundSettings();

// Turns remote notices on for the view `context` and tells the user how it
// went: unavailable, turned off in the system, the background-activity help
// where the maker needs it, or a failure (every failure ends as
// "feedback_push_unavailable"). `forModelReview` asks for model-review
// results rather than community replies.
QCoro::Task<> requestCommunityNotifications(FeedbackPushService& service, QWidget* context,
                                            bool forModelReview = false);

// The community notifications button's press: confirms, then turns the
// community opt-in off or asks for it. `busy` is the button's state, set
// while the change runs; the button is shown only where push exists.
QCoro::Task<> toggleCommunityNotifications(FeedbackPushService& service, QWidget* button, bool& busy);

}  // namespace orvane::community
