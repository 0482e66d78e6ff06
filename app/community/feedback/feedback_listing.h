#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "community/feedback/core/feedback_post.h"
#include "platform/core/http_client.h"

namespace orvane::community {

// Who the feedback is from, as the feedback functions are told.
struct FeedbackIdentity {
  std::string packageName{};
  std::string versionName{};
  std::string versionCode{};
  std::string deviceModel{};  // empty: the desktop does not tell
  std::string osVersion{};    // likewise
  friend bool operator==(const FeedbackIdentity&, const FeedbackIdentity&) = default;
};

// The package information's name, version name and version code, and two
// empty texts; the installed override instead, while there is one.
FeedbackIdentity feedbackAuthorIdentity();
// Installs (or with none removes) the identity that feedbackAuthorIdentity answers.
void setFeedbackAuthorIdentityOverride(std::optional<FeedbackIdentity> identity);

// The listing's failure: the backend answered with a status outside 200..299.
class FeedbackListingError : public std::runtime_error {
 public:
  explicit FeedbackListingError(int status);
  int status() const noexcept { return status_; }

 private:
  int status_;
};

// The user's own feedback posts of this application, at most `limit`, in the
// backend's order: signed in, with the session token; signed out, as this
// device's guest. Throws FeedbackListingError for an error status, HttpError
// for a failed request (12 s) and FeedbackReplyFormatError for a reply that
// is not JSON.
QCoro::Task<std::vector<FeedbackPost>> listFeedbackSubmissions(int limit = 50, platform::HttpClient http = {});

}  // namespace orvane::community
