#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "home/sky_search/sky_search_service.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"

namespace orvane::home::testing {

inline base::ZonedDateTime utc(int year, int month, int day, int hour = 0) {
  return base::ZonedDateTime::fromWallClock({year, month, day, hour}, 0);
}

inline SkySearchResult resultAt(const base::ZonedDateTime& best, const std::string& name = "Moon") {
  return SkySearchResult{name, best, base::ZonedDateTime(best.microsecondsSinceEpoch() + 600'000'000, 0), best, 180, 20};
}

// A sky search engine whose years finish when the test says so.
struct ControlledEngine {
  struct Call {
    SkyRegionSearchRequest request;
    platform::Completer<std::vector<SkySearchResult>> done;
  };
  std::vector<std::shared_ptr<Call>> calls;

  QCoro::Task<std::vector<SkySearchResult>> search(SkyRegionSearchRequest request) {
    auto call = std::make_shared<Call>(Call{std::move(request), {}});
    calls.push_back(call);
    co_return co_await call->done;
  }
  void finish(std::size_t call, std::vector<SkySearchResult> results) {
    calls.at(call)->done.complete(std::move(results));
    orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  }
  // Years still running end with nothing, so that their searches end too.
  void finishAll() {
    for (const auto& call : calls) {
      if (!call->done.isCompleted()) call->done.complete({});
    }
    orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  }
};

}  // namespace orvane::home::testing
