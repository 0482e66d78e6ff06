#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::platform {

// The bytes of a packaged resource (":/…") or a file; none, with the reason
// in `failure`, when it cannot be opened. Any thread.
std::optional<std::string> readPackagedFile(const std::string& path, std::string& failure);

// A file packaged with the app, read and parsed once per process in the
// background. Every caller waits for the one load the first call started; a
// load that failed fails every later call with the same error (the file is
// not read again in this process). `Error` is what a file that cannot be
// opened throws; the parser throws its own. UI loop.
template <class T, class Error = std::runtime_error>
class PackagedAsset {
 public:
  using Parse = T (*)(std::string_view text, std::string_view source);

  // `name` names the file in messages ("star list"), `logTag` the topic of
  // the log lines ("sky").
  PackagedAsset(std::string assetPath, std::string name, std::string logTag, Parse parse)
      : assetPath_(std::move(assetPath)), name_(std::move(name)), logTag_(std::move(logTag)), parse_(parse) {}

  // The parsed file: at once when it is loaded, otherwise after the load.
  QCoro::Task<std::shared_ptr<const T>> load() {
    if (state_ == State::failed) std::rethrow_exception(failure_);
    if (state_ != State::loaded) {
      Completer<void> done;
      waiters_.push_back(done);
      if (state_ == State::idle) {
        state_ = State::loading;
        runDetached(runLoad(generation_, assetPath_));
      }
      co_await done;
    }
    // A copy: the task would move a named value out of the member.
    co_return std::shared_ptr<const T>(loaded_);
  }

  // Null before a load completed.
  std::shared_ptr<const T> loaded() const { return loaded_; }

  // Reads another resource or file from now on and forgets any load; a load
  // still running is dropped when it ends (tests).
  void resetForTesting(std::string assetPath) {
    assetPath_ = std::move(assetPath);
    state_ = State::idle;
    failure_ = nullptr;
    waiters_.clear();
    loaded_.reset();
    ++generation_;
  }

 private:
  enum class State { idle, loading, loaded, failed };

  QCoro::Task<> runLoad(int generation, std::string path) {
    std::shared_ptr<const T> loaded;
    std::exception_ptr failure;
    // The task is made outside the co_await expression: GCC 12 destroys a
    // lambda temporary inside one twice.
    auto read = [path, name = name_, parse = parse_] {
      std::string reason;
      const std::optional<std::string> bytes = readPackagedFile(path, reason);
      if (!bytes) throw Error(name + " " + path + ": cannot be opened (" + reason + ")");
      return std::make_shared<const T>(parse(*bytes, path));
    };
    QCoro::Task<std::shared_ptr<const T>> reading = runInBackground(std::move(read));
    try {
      loaded = co_await std::move(reading);
    } catch (const std::exception& error) {
      logLine("[" + logTag_ + "] the " + name_ + " could not be loaded: " + error.what());
      failure = std::current_exception();
    }
    if (generation_ != generation) co_return;
    if (failure) {
      failure_ = failure;
      state_ = State::failed;
    } else {
      loaded_ = std::move(loaded);
      state_ = State::loaded;
    }
    for (const auto& waiter : std::exchange(waiters_, {})) {
      if (failure_) {
        waiter.completeError(failure_);
      } else {
        waiter.complete();
      }
    }
  }

  std::string assetPath_;
  const std::string name_;
  const std::string logTag_;
  const Parse parse_;
  State state_ = State::idle;
  std::exception_ptr failure_;
  std::vector<Completer<void>> waiters_;
  std::shared_ptr<const T> loaded_;
  int generation_ = 0;  // a reset during a load drops that load's outcome
};

}  // namespace orvane::platform
