// The app awaits calls whose arguments are temporaries built in the co_await
// expression itself: capturing lambdas handed to sheets and workers, option
// aggregates. GCC 12 destroys such a temporary once more than it constructs
// it, which frees a captured vector twice. These cases fail under that
// compiler, so a build with it cannot pass the suite.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/async.h"
#include "support/task_runner.h"

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;
using testing::runTask;

// Counts every construction (copies and moves too) and destruction, and owns
// heap data so that a second destruction is a double free under ASan.
struct Probe {
  static inline int constructed = 0;
  static inline int destroyed = 0;

  std::vector<std::string> names;

  explicit Probe(std::vector<std::string> values) : names(std::move(values)) { ++constructed; }
  Probe(const Probe& other) : names(other.names) { ++constructed; }
  Probe(Probe&& other) noexcept : names(std::move(other.names)) { ++constructed; }
  Probe& operator=(const Probe&) = default;
  Probe& operator=(Probe&&) = default;
  ~Probe() { ++destroyed; }

  static void reset() { constructed = destroyed = 0; }
};

Probe makeProbe() { return Probe({"Vega, alpha Lyrae, a long enough name", "Deneb", "Altair"}); }

struct Holder {
  Probe probe;
};

struct Options {
  Probe probe;
  int count = 0;
};

// Every callee really suspends, so the temporary lives across a suspension
// point of the awaiting coroutine's frame.
QCoro::Task<std::size_t> callLater(std::function<std::size_t()> fn) {
  co_await delay(0ms);
  co_return fn();
}

QCoro::Task<std::size_t> takeHolder(Holder holder) {
  co_await delay(0ms);
  co_return holder.probe.names.size();
}

QCoro::Task<std::size_t> takeOptions(Options options) {
  co_await delay(0ms);
  co_return options.probe.names.size() + static_cast<std::size_t>(options.count);
}

QCoro::Task<std::size_t> readHolder(const Holder& holder) {
  co_await delay(0ms);
  co_return holder.probe.names.size();
}

QCoro::Task<std::size_t> awaitCapturingLambda() {
  Probe probe = makeProbe();
  co_return co_await callLater([probe] { return probe.names.size(); });
}

QCoro::Task<std::size_t> awaitAggregateTemporary() {
  Probe probe = makeProbe();
  co_return co_await takeHolder(Holder{probe});
}

QCoro::Task<std::size_t> awaitDesignatedInitialiser() {
  Probe probe = makeProbe();
  co_return co_await takeOptions({.probe = probe, .count = 1});
}

QCoro::Task<std::size_t> awaitAggregateBoundToReference() {
  Probe probe = makeProbe();
  co_return co_await readHolder(Holder{probe});
}

QCoro::Task<std::size_t> awaitTwoTemporariesInOneExpression() {
  Probe probe = makeProbe();
  const std::size_t first = co_await callLater([probe] { return probe.names.size(); }) +
                            co_await takeHolder(Holder{probe});
  co_return first;
}

struct Case {
  const char* name;
  QCoro::Task<std::size_t> (*run)();
  std::size_t expected;
};

TEST(CoroutineTemporaries, EveryTemporaryInsideCoAwaitIsDestroyedExactlyAsOftenAsItIsBuilt) {
  const Case cases[] = {
      {"capturing lambda", awaitCapturingLambda, 3},
      {"aggregate temporary", awaitAggregateTemporary, 3},
      {"designated initialiser", awaitDesignatedInitialiser, 4},
      {"aggregate bound to const&", awaitAggregateBoundToReference, 3},
      {"two temporaries in one expression", awaitTwoTemporariesInOneExpression, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe::reset();
    EXPECT_EQ(runTask(c.run()), c.expected);
    EXPECT_GT(Probe::constructed, 1);
    EXPECT_EQ(Probe::destroyed, Probe::constructed);
  }
}

}  // namespace
}  // namespace orvane::platform
