#pragma once

#include <qcoro/qcorotask.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <semaphore>
#include <string>
#include <vector>

#include "astronomy/sky/sun_event_day.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/l10n/app_localizations.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"

namespace orvane::astro::sky {

// Event types print by name in test failures.
inline void PrintTo(const EventType& type, std::ostream* os) { *os << eventTypeName(type); }

}  // namespace orvane::astro::sky

namespace orvane::common {

// The day computation's types, as the tests of the planning context name them.
using astro::sky::MilkyWayEventRecord;
using astro::sky::SunEventDay;
using astro::sky::SunEventDayRequest;

}  // namespace orvane::common

namespace orvane::common::testing {

// Messages that answer each key with the key itself.
class KeyMessages : public AppLocalizations {
 public:
  std::string_view messageNamespace() const override { return kCardsNamespace; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override { return std::string(key); }
  std::string formatMessage(std::string_view key, const MessageArguments&) const override { return std::string(key); }
};

// Selects a display zone (an IANA name) or a fixed offset for the life of the
// object; the device's zone again after.
class ScopedDisplayZone {
 public:
  explicit ScopedDisplayZone(const std::string& zoneName) {
    platform::SelectedTimeZone::instance().applyDisplayZone(zoneName,
                                                            platform::EphemerisTimezoneStatus::mapperConfirmed);
  }
  explicit ScopedDisplayZone(base::Duration fixedOffset) {
    platform::SelectedTimeZone::instance().applyFixedOffsetZone(fixedOffset);
  }
  ~ScopedDisplayZone() { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }
  ScopedDisplayZone(const ScopedDisplayZone&) = delete;
  ScopedDisplayZone& operator=(const ScopedDisplayZone&) = delete;
};

// A day as the day computation would deliver it, with recognisable values:
// the Sun list holds the fractions given (a polar day is sixteen −1 values).
inline SunEventDay dayWith(std::vector<double> sun, std::vector<double> moon = {0.3, 0.8},
                           std::vector<double> nextSun = std::vector<double>(16, -1)) {
  SunEventDay day;
  day.daySamples.assign(145 * 4, 0.0);
  day.sunFractions = std::move(sun);
  day.moonFractions = std::move(moon);
  day.nextDaySunFractions = std::move(nextSun);
  day.coreSamples.assign(145 * 2, 0.0);
  return day;
}

// An ordinary mid-latitude day: astronomical dawn 03:00 … dusk 22:00 (fractions of the day).
inline std::vector<double> ordinarySunList() {
  return {3 / 24.0,  3.5 / 24.0, 4 / 24.0,  4.25 / 24.0, 4.5 / 24.0, 5 / 24.0,   6 / 24.0,  19 / 24.0,
          20 / 24.0, 20.5 / 24.0, 20.75 / 24.0, 21 / 24.0, 21.5 / 24.0, 22 / 24.0, 4.5 / 24.0, 20.5 / 24.0};
}

// A day computation for a timeline under test: each call (on a worker
// thread) is recorded and, while gated, waits until the test releases it.
class FakeDayComputer {
 public:
  using Answer = std::function<SunEventDay(const SunEventDayRequest& request, std::size_t call)>;

  explicit FakeDayComputer(Answer answer, bool gated = false) : shared_(std::make_shared<Shared>()) {
    shared_->answer = std::move(answer);
    shared_->gated = gated;
  }
  ~FakeDayComputer() { releaseAll(); }
  FakeDayComputer(const FakeDayComputer&) = delete;
  FakeDayComputer& operator=(const FakeDayComputer&) = delete;

  // The computation to give the timeline; it may outlive this object.
  SunEventDayComputer computer() const {
    return [shared = shared_](const SunEventDayRequest& request) {
      std::shared_ptr<std::binary_semaphore> gate;
      std::size_t call = 0;
      {
        std::lock_guard lock(shared->mutex);
        call = shared->requests.size();
        shared->requests.push_back(request);
        if (shared->gated) {
          gate = std::make_shared<std::binary_semaphore>(0);
          shared->gates.push_back(gate);
        }
      }
      shared->calls.fetch_add(1);
      if (gate) gate->acquire();
      return shared->answer(request, call);
    };
  }

  std::size_t calls() const { return shared_->calls.load(); }
  bool waitForCalls(std::size_t count) const {
    return orvane::testing::runLoopUntil([&] { return calls() >= count; });
  }
  SunEventDayRequest request(std::size_t call) const {
    std::lock_guard lock(shared_->mutex);
    return shared_->requests.at(call);
  }
  // Lets the gated call finish.
  void release(std::size_t call) {
    std::lock_guard lock(shared_->mutex);
    shared_->gates.at(call)->release();
  }
  void releaseAll() {
    std::lock_guard lock(shared_->mutex);
    releaseWaiting();
  }
  // Holds the calls that start from now on until released (true), or lets
  // every waiting and later call through (false).
  void setGated(bool gated) {
    std::lock_guard lock(shared_->mutex);
    shared_->gated = gated;
    if (!gated) releaseWaiting();
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::vector<SunEventDayRequest> requests;
    std::vector<std::shared_ptr<std::binary_semaphore>> gates;
    std::size_t released = 0;
    std::atomic<std::size_t> calls{0};
    Answer answer;
    bool gated = false;
  };
  // With the mutex held.
  void releaseWaiting() {
    for (std::size_t i = shared_->released; i < shared_->gates.size(); ++i) shared_->gates[i]->release();
    shared_->released = shared_->gates.size();
  }

  std::shared_ptr<Shared> shared_;
};

// A sky-body computation for positions under test: each call waits until the
// test answers it (or is answered at once when immediate). It must outlive
// the positions it is given to.
class FakeSkyComputer {
 public:
  struct Call {
    astro::sky::SkyBodyRequest request;
    platform::Completer<astro::sky::SkyBodyComputation> answer;
  };

  explicit FakeSkyComputer(bool immediate = false) : immediate_(immediate) {}
  FakeSkyComputer(const FakeSkyComputer&) = delete;
  FakeSkyComputer& operator=(const FakeSkyComputer&) = delete;

  SkyBodyComputer computer() {
    return [this](astro::sky::SkyBodyRequest request) {
      platform::Completer<astro::sky::SkyBodyComputation> answer;
      calls_.push_back(Call{request, answer});
      if (immediate_) answer.complete(resultFor(calls_.size() - 1));
      return awaitAnswer(answer);
    };
  }

  const std::vector<Call>& calls() const { return calls_; }
  // A result whose Sun altitude is the call's index.
  static astro::sky::SkyBodyComputation resultFor(std::size_t call) {
    astro::sky::SkyBodyComputation result;
    result.numbers.sunAltitude = static_cast<double>(call);
    result.numbers.moonPhaseAngle = 60;  // 75 % lit
    result.numbers.coreAltitude = 12;
    result.bandCoarse.assign(144, 1.0);
    result.bandFine.assign(360, 2.0);
    return result;
  }
  // Copies of the completer: completing resumes the refresh loop, which may
  // call again and grow the list.
  void answer(std::size_t call) {
    const platform::Completer<astro::sky::SkyBodyComputation> answer = calls_.at(call).answer;
    answer.complete(resultFor(call));
  }
  void fail(std::size_t call, std::exception_ptr error) {
    const platform::Completer<astro::sky::SkyBodyComputation> answer = calls_.at(call).answer;
    answer.completeError(std::move(error));
  }

 private:
  static QCoro::Task<astro::sky::SkyBodyComputation> awaitAnswer(
      platform::Completer<astro::sky::SkyBodyComputation> answer) {
    co_return co_await answer;
  }

  bool immediate_;
  std::vector<Call> calls_;
};

// The computations of a planning context under test.
inline PlanningComputations fakeComputations(FakeSkyComputer& sky, const FakeDayComputer& days) {
  return {sky.computer(), days.computer()};
}

}  // namespace orvane::common::testing
