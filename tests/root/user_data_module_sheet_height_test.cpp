/*
 * Stores a height of 356, registers the user data module and checks that the module has loaded it;
 * the reset beforehand means the value must come from the preferences.
 */
#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "user_data/offline_regions/offline_summary_sheet_height.h"
#include "user_data/user_data_module.h"

namespace orvane::root {
namespace {

TEST(UserDataModuleSheetHeightTest, StartUpLoadsTheOfflineSummarySheetHeight) {
  platform::Preferences::reopenForTesting();
  user_data::resetSummarySheetHeightForTesting();
  platform::Preferences::instance().setDouble(user_data::kOfflineSummarySheetHeightKey, 356);
  user_data::registerUserDataModule();
  EXPECT_EQ(user_data::savedSummarySheetHeight(), 356.0);
  user_data::resetSummarySheetHeightForTesting();
}

}  // namespace
}  // namespace orvane::root
