/*
 * Checks how the remembered height of the summary sheet is read from the preferences. Loading
 * copies the stored number into a value kept for the process, and savedSummarySheetHeight returns
 * that value without looking at the preferences again. Later loads do nothing until the reset for
 * tests, so a test must store its value first, then load, then read.
 */
#include "user_data/offline_regions/offline_summary_sheet_height.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

class OfflineSummarySheetHeightTest : public ::testing::Test {
 protected:
  // Both the preferences and the height read from them outlast a test, so both start afresh here.
  void SetUp() override {
    platform::Preferences::reopenForTesting();
    resetSummarySheetHeightForTesting();
  }
  void TearDown() override { resetSummarySheetHeightForTesting(); }
  platform::Preferences& prefs() { return platform::Preferences::instance(); }
};

TEST_F(OfflineSummarySheetHeightTest, ReadsAStoredNumberAndNothingElse) {
  // Each case stores its value through a callback, because the type it is stored with is what is
  // being tested. An empty expectation means that no height is remembered.
  struct Case {
    const char* name;
    std::function<void(platform::Preferences&)> store;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"double", [](auto& p) { p.setDouble(kOfflineSummarySheetHeightKey, 312.5); }, 312.5},
      {"integer", [](auto& p) { p.setInt(kOfflineSummarySheetHeightKey, 280); }, 280.0},
      {"absent", [](auto&) {}, std::nullopt},
      {"text", [](auto& p) { p.setString(kOfflineSummarySheetHeightKey, "300"); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: remove the value of the case before, forget the height already read so
    // that the next load reads again, and store before loading.
    prefs().remove(kOfflineSummarySheetHeightKey);
    resetSummarySheetHeightForTesting();
    c.store(prefs());
    loadSummarySheetHeight();
    EXPECT_EQ(savedSummarySheetHeight(), c.expected);
  }
}

TEST_F(OfflineSummarySheetHeightTest, OnlyTheFirstCallReads) {
  EXPECT_EQ(savedSummarySheetHeight(), std::nullopt) << "nothing before the load";
  prefs().setDouble(kOfflineSummarySheetHeightKey, 240);
  loadSummarySheetHeight();
  // Changed after the first load, so the second load must leave 240 in place.
  prefs().setDouble(kOfflineSummarySheetHeightKey, 400);
  loadSummarySheetHeight();
  EXPECT_EQ(savedSummarySheetHeight(), 240.0);
}

}  // namespace
}  // namespace orvane::user_data
