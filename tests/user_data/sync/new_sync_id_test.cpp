#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "user_data/sync/new_sync_id.h"

namespace orvane::user_data {
namespace {

TEST(NewSyncIdTest, IsTwentyTwoUrlSafeCharactersAndNeverRepeats) {
  const std::regex shape("[A-Za-z0-9_-]{21}[AQgw]");  // 128 bits: the last character holds 2 of them
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = newSyncId();
    EXPECT_TRUE(std::regex_match(id, shape)) << id;
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
}

}  // namespace
}  // namespace orvane::user_data
