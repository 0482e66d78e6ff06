#include "common/sky/core/star_name_key.h"

#include <gtest/gtest.h>

namespace orvane::common::inline sky {
namespace {

TEST(StarNameKey, LowerCasesTheNamedStarsAndJoinsWordsWithUnderscores) {
  struct Case {
    const char* name;
    const char* key;
  };
  const Case cases[] = {{"Vega", "star_vega"},
                        {"Cor Caroli", "star_cor_caroli"},
                        {"Ras Elased Australis", "star_ras_elased_australis"},
                        {"Tiaki", "star_tiaki"},
                        {"Acamar", "star_acamar"}};
  for (const Case& c : cases) EXPECT_EQ(starNameKey(c.name), c.key) << c.name;
}

TEST(StarNameKey, HasNoKeyForOtherNames) {
  for (const char* name : {"vega", "Barnard's Star", "", "Cor  Caroli", "M31"}) {
    EXPECT_FALSE(starNameKey(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace orvane::common::inline sky
