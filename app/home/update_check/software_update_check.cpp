/*
 * Talks to the host's updater over a method channel and shares a single availability answer among
 * its callers. The first isSoftwareUpdateAvailable call queues a completer and starts askOnce
 * detached; calls made meanwhile queue as well, and later ones read the stored value or rethrow
 * the stored failure. checkForSoftwareUpdates passes through that same answer before it calls the
 * host.
 */
#include "home/update_check/software_update_check.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::home {

namespace {

// The one availability answer of the run: pending while the first question
// waits, then kept (its value or its failure) for every later caller.
struct KeptAvailability {
  bool asked = false;
  std::optional<bool> value{};
  std::exception_ptr failure{};
  std::vector<platform::Completer<bool>> waiting{};
};

KeptAvailability& kept() {
  static KeptAvailability availability;
  return availability;
}

platform::MethodChannel updateChannel() { return platform::MethodChannel(platform::kSoftwareUpdateChannel); }

QCoro::Task<> askOnce() {
  KeptAvailability& state = kept();
  try {
    auto answer = querySoftwareUpdateAvailable();
    state.value = co_await answer;
  } catch (...) {
    state.failure = std::current_exception();
  }
  std::vector<platform::Completer<bool>> waiting;
  // The list is emptied before anyone is completed, so a caller that resumes and comes back to the
  // kept state cannot change the list being walked.
  waiting.swap(state.waiting);
  for (const auto& completer : waiting) {
    if (state.failure) {
      completer.completeError(state.failure);
    } else {
      completer.complete(*state.value);
    }
  }
}

}  // namespace

QCoro::Task<bool> querySoftwareUpdateAvailable() {
  try {
    auto call = updateChannel().invokeMethod("isAvailable");
    const nlohmann::json answer = co_await call;
    // A reply that is not a boolean, null included, counts as no service.
    co_return answer.is_boolean() && answer.get<bool>();
  } catch (const platform::MissingPluginError&) {
    co_return false;
  } catch (const platform::PlatformError&) {
    co_return false;
  }
}

QCoro::Task<bool> isSoftwareUpdateAvailable() {
  KeptAvailability& state = kept();
  if (state.value) co_return std::as_const(*state.value);
  if (state.failure) std::rethrow_exception(state.failure);
  platform::Completer<bool> mine;
  // Queued before askOnce starts, as an answer that came without suspending would otherwise miss
  // this caller. The queued copy must share its state with `mine`, because askOnce completes the
  // one while this coroutine awaits the other.
  state.waiting.push_back(mine);
  if (!state.asked) {
    state.asked = true;
    platform::runDetached(askOnce());
  }
  co_return co_await mine;
}

QCoro::Task<bool> checkForSoftwareUpdates() {
  auto available = isSoftwareUpdateAvailable();
  if (!co_await available) co_return false;
  try {
    auto call = updateChannel().invokeMethod("checkForUpdates");
    co_await call;
  } catch (const platform::PlatformError&) {
    co_return false;
  }
  co_return true;
}

void resetSoftwareUpdateAvailabilityForTesting() {
  // Callers still waiting for a question in flight keep waiting for its
  // answer: dropping them would leave their tasks suspended for ever.
  KeptAvailability& state = kept();
  std::vector<platform::Completer<bool>> waiting = std::move(state.waiting);
  state = KeptAvailability{};
  // With callers still waiting, the question stays marked as asked, so a new caller joins them
  // instead of starting a second one.
  state.asked = !waiting.empty();
  state.waiting = std::move(waiting);
}

}  // namespace orvane::home
