/*
 * Checks that the diagnostic log holds at most 800 lines, dropping the oldest first, and that
 * appendDiagnosticLine writes to the one shared log.
 */
#include "aerospace/aircraft/core/capture_diagnostic_log.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::aerospace {
namespace {

TEST(CaptureDiagnosticLog, KeepsTheNewest800LinesOldestFirst) {
  CaptureDiagnosticLog log;
  for (int i = 0; i < 799; ++i) log.append("line " + std::to_string(i));
  EXPECT_EQ(log.size(), 799u);
  log.append("line 799");
  EXPECT_EQ(log.size(), 800u);
  EXPECT_EQ(log.lines().front(), "line 0");
  log.append("line 800");
  log.append("line 801");
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 800u);
  // 802 lines went in, numbered 0 to 801, so the two oldest are gone.
  EXPECT_EQ(lines.front(), "line 2");
  EXPECT_EQ(lines.back(), "line 801");
}

TEST(CaptureDiagnosticLog, TheSharedLogTakesAppendedLines) {
  // The shared log outlives a test, so it is emptied before and after.
  captureDiagnosticLog().clear();
  appendDiagnosticLine("ae: exposure 1/4000");
  ASSERT_EQ(captureDiagnosticLog().lines().size(), 1u);
  EXPECT_EQ(captureDiagnosticLog().lines().front(), "ae: exposure 1/4000");
  captureDiagnosticLog().clear();
}

}  // namespace
}  // namespace orvane::aerospace
