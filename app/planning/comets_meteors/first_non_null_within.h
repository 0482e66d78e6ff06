#pragma once

#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/async.h"
#include "platform/core/completer.h"

namespace orvane::planning {

namespace detail {

// Hands one source's answer to the shared wait: a value wins when nothing has
// won yet; the last source to finish without a value ends the wait empty.
template <typename T>
QCoro::Task<> offerFirstNonNull(QCoro::Task<std::optional<T>> source, platform::Completer<std::optional<T>> outcome,
                                std::shared_ptr<int> pending) {
  std::optional<T> value = co_await source;
  --*pending;
  if (outcome.isCompleted()) co_return;
  if (value) {
    outcome.complete(std::move(value));
  } else if (*pending == 0) {
    outcome.complete(std::nullopt);
  }
}

}  // namespace detail

// The first value that one of `sources` yields within `budget`, or none when
// each has yielded none or the budget passes first. The sources never fail
// (each turns its failure into none); one still running when the wait ends
// goes on unawaited and its late answer is dropped.
template <typename T>
QCoro::Task<std::optional<T>> firstNonNullWithin(std::vector<QCoro::Task<std::optional<T>>> sources,
                                                 std::chrono::milliseconds budget = std::chrono::milliseconds(2000)) {
  platform::Completer<std::optional<T>> outcome;
  if (sources.empty()) co_return std::nullopt;
  auto pending = std::make_shared<int>(static_cast<int>(sources.size()));
  for (QCoro::Task<std::optional<T>>& source : sources) {
    platform::runDetached(detail::offerFirstNonNull(std::move(source), outcome, pending));
  }
  // The timer lives in this frame, so it ends with the wait whichever side wins.
  QTimer timer;
  timer.setSingleShot(true);
  // A coarse timer may fire 5 % early, which would cut the budget short.
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [outcome] {
    if (!outcome.isCompleted()) outcome.complete(std::nullopt);
  });
  if (!outcome.isCompleted()) timer.start(budget);
  co_return co_await outcome;
}

}  // namespace orvane::planning
