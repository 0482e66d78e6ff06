// The moment frame of the Sun page state: one past frame for a chosen time.
#include <exception>

#include "common/net/fetch_outcome.h"
#include "platform/core/log.h"
#include "weather/sun_imagery/live_sun_page_state.h"

namespace orvane::weather {
namespace {

std::string failureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

QCoro::Task<void> LiveSunPageState::loadSunMomentFrame(base::DateTime moment) {
  const std::int64_t generation = ++momentGeneration;
  clearSunTimelapse();
  change([&] {
    momentLoading = true;
    momentFrame.reset();
  });
  const SunImageryChannel selected = channel();
  const std::weak_ptr<int> alive = alive_;
  SunFrameResult result = co_await services_.fetchFrameAt(selected, moment);
  if (alive.expired() || momentGeneration != generation || !isShown_()) co_return;
  if (!result) {
    change([&] { momentLoading = false; });
    const common::FetchOutcome kind = result.error().outcome();
    reportSunFetchError(kind);
    services_.showShortMessage(common::describeFetchOutcome(services_.messages, kind));
    co_return;
  }
  // The viewer then finds the picture in the cache; a failed preload shows
  // the frame anyway, which draws its own broken-image box.
  std::exception_ptr failure;
  try {
    co_await services_.preloadFrame(result->value, selected.tinted, imageReloadCounter);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) platform::logLine("precache sun image failed: " + failureText(failure));
  if (alive.expired() || momentGeneration != generation || !isShown_()) co_return;
  change([&] {
    momentFrame = std::move(result->value);
    momentLoading = false;
  });
}

void LiveSunPageState::closeSunMoment() {
  ++momentGeneration;
  change([&] {
    momentFrame.reset();
    momentLoading = false;
  });
  refreshGongLiveFrame();
}

}  // namespace orvane::weather
