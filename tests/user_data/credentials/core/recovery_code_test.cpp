#include <gtest/gtest.h>

#include <set>
#include <string>

#include "user_data/credentials/core/recovery_code.h"

namespace orvane::user_data {
namespace {

TEST(RecoveryCodeTest, FourGroupsOfTheUnambiguousAlphabet) {
  std::set<std::string> seen;
  std::set<char> used;
  for (int round = 0; round < 200; ++round) {
    const std::string code = newRecoveryCode();
    ASSERT_EQ(code.size(), 19U);
    for (std::size_t i = 0; i < code.size(); ++i) {
      if (i % 5 == 4) {
        EXPECT_EQ(code[i], '-') << code;
      } else {
        EXPECT_NE(kRecoveryCodeAlphabet.find(code[i]), std::string_view::npos) << code;
        used.insert(code[i]);
      }
    }
    for (const char ambiguous : {'I', 'O', '0', '1'}) EXPECT_EQ(code.find(ambiguous), std::string::npos) << code;
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 200U);
  // 3200 draws over 32 characters: a source stuck on part of the alphabet shows.
  EXPECT_EQ(used.size(), kRecoveryCodeAlphabet.size());
  EXPECT_EQ(kRecoveryCodeAlphabet.size(), 32U);
}

}  // namespace
}  // namespace orvane::user_data
