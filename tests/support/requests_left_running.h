#pragma once

#include <cstdint>

namespace orvane::testing {

// The end of a test's web requests, run by the shared test main after each
// test: the requests sent on the main thread after `sentAfter` get a moment to
// end (an answer already on its way), then every one still running fails the
// running test by its URL and is cancelled, so that the next test starts
// with none of them.
void endRequestsLeftRunning(std::uint64_t sentAfter);

}  // namespace orvane::testing
