#include <gtest/gtest.h>

#include "user_data/store/core/user_data_kind.h"

namespace orvane::user_data {
namespace {

// The codes are stored in every row, so they must never move.
TEST(UserDataKindTest, CodesAreTheStoredNumbers) {
  const std::pair<OrvaneUserDataKind, std::int64_t> expected[] = {
      {OrvaneUserDataKind::plan, 0},        {OrvaneUserDataKind::marker, 1},
      {OrvaneUserDataKind::legacyShot, 2},  {OrvaneUserDataKind::track, 3},
      {OrvaneUserDataKind::markerOverride, 4}, {OrvaneUserDataKind::settings, 5},
      {OrvaneUserDataKind::credentials, 6}, {OrvaneUserDataKind::cameraElevation, 7},
  };
  for (const auto& [kind, code] : expected) {
    EXPECT_EQ(kindCode(kind), code) << kindName(kind);
    EXPECT_EQ(kindFromCode(code), kind) << code;
  }
}

TEST(UserDataKindTest, CodesOfNoKindGiveNone) {
  for (const std::int64_t code : {-1LL, 8LL, 255LL, 4294967296LL}) EXPECT_FALSE(kindFromCode(code)) << code;
}

}  // namespace
}  // namespace orvane::user_data
