#pragma once

#include <exception>

#include "common/l10n/app_localizations.h"
#include "common/net/issue_log.h"

namespace orvane::weather {

// The messages of one page's forecast requests, shown by its source footer:
// a good answer clears them (leaving the offline warning when the answer came
// from the card cache); a failed one adds its error (quota, no coverage,
// time-out, unreachable, bad data or unknown). UI thread only.
class ForecastRequestStatus {
 public:
  ForecastRequestStatus() = default;
  ForecastRequestStatus(const ForecastRequestStatus&) = delete;
  ForecastRequestStatus& operator=(const ForecastRequestStatus&) = delete;

  void reportLoaded(const common::AppLocalizations& messages, bool fromCache);
  // An archive load counts a missing model coverage as unknown.
  void reportFailure(const common::AppLocalizations& messages, const std::exception_ptr& error, bool archive = false);

  common::IssueLog& issues() { return issues_; }
  const common::IssueLog& issues() const { return issues_; }

 private:
  common::IssueLog issues_;
};

}  // namespace orvane::weather
