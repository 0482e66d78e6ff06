#pragma once

#include <exception>

namespace orvane::user_data {

// A sync run stopped because the sync service moved on (sync switched off,
// the service disposed): its run generation is no longer current. Ends a run
// silently.
class SyncCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the user-data sync run was cancelled"; }
};

}  // namespace orvane::user_data
