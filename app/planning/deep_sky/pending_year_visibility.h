#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/year_visibility_cache.h"
#include "platform/core/completer.h"

namespace orvane::planning {

// The year-visibility computations running in the process by request key: a
// request whose key is here joins that computation instead of starting
// another. UI loop only.
class PendingYearVisibility {
 public:
  using Start = std::function<QCoro::Task<YearVisibilityPtr>()>;

  // The result of the computation running for `key`, or of `start()` begun
  // now and shared with every request for that key until it settles; the key
  // leaves the map before anyone resumes. A failure reaches every request.
  QCoro::Task<YearVisibilityPtr> join(std::string key, Start start);

  bool contains(const std::string& key) const { return running_.contains(key); }

 private:
  struct Running {
    std::vector<platform::Completer<YearVisibilityPtr>> joiners;
  };
  std::map<std::string, std::shared_ptr<Running>, std::less<>> running_;
};

// The process's map, empty when first used.
PendingYearVisibility& pendingYearVisibility();

}  // namespace orvane::planning
