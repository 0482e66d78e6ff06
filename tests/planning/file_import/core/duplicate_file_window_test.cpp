/*
 * Plays short sequences of timed file arrivals into a DuplicateFileWindow and checks which of them
 * it admits.
 */
#include <gtest/gtest.h>

#include "planning/file_import/core/duplicate_file_window.h"

namespace orvane::planning {
namespace {

TEST(DuplicateFileWindowTest, ARepeatIsDroppedOnlyWithinThreeSecondsOfTheLastAcceptedFile) {
  struct Arrival {
    const char* key;
    // The caller supplies the time, so the limit can be tested to the microsecond without waiting.
    std::int64_t atMicros;
    bool admitted;
  };
  struct Case {
    const char* what;
    std::vector<Arrival> arrivals;
  };
  // In the 2 s case the third file comes 4 s after the accepted one, though only 2 s after the
  // dropped one, and is admitted.
  for (const Case& c : {
           Case{"a repeat 1 s later", {{"a.csv:10", 0, true}, {"a.csv:10", 1'000'000, false}}},
           Case{"just inside and at the window's end",
                {{"a", 0, true}, {"a", 2'999'999, false}, {"a", 3'000'000, true}}},
           // A dropped repeat does not renew the window.
           Case{"every 2 s", {{"a", 0, true}, {"a", 2'000'000, false}, {"a", 4'000'000, true}}},
           // Only the last accepted key counts.
           Case{"A, B, A", {{"a", 0, true}, {"b", 500'000, true}, {"a", 1'000'000, true}}},
       }) {
    // The window remembers its last accepted file, so each case starts with a new one.
    DuplicateFileWindow window;
    for (const Arrival& arrival : c.arrivals) {
      EXPECT_EQ(window.admit(arrival.key, arrival.atMicros), arrival.admitted) << c.what << " at " << arrival.atMicros;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
