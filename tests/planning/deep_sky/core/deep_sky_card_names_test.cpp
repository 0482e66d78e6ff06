/*
 * Checks deepSkyCardNames, which turns an object and an optional locale into one card title and an
 * ordered list of further names, by running a table of objects through it and comparing the whole
 * result.
 */
#include "planning/deep_sky/core/deep_sky_card_names.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// The type is the same for each object, so the cases differ just in id, aliases and locale.
common::DeepSkyObject objectWith(std::string id, std::vector<std::string> aliases) {
  common::DeepSkyObject object;
  object.id = std::move(id);
  object.type = "HII";
  object.aliases = std::move(aliases);
  return object;
}

TEST(DeepSkyCardNames, TitleAndAliasesInOrderWithoutRepeats) {
  const SkyNameLocale english{"en", "", ""};
  const SkyNameLocale chinese{"zh", "Hans", "CN"};
  // In the first case the padded name is trimmed into the title, \"NGC 7000\" and \"ngc7000\" fold
  // into the id NGC7000, and the empty alias vanishes, which leaves two aliases out of five.
  const struct {
    const char* what;
    std::optional<SkyNameLocale> locale;
    common::DeepSkyObject object;
    DeepSkyCardNames expected;
  } cases[] = {
      {"a table name, then the common name, designation and aliases; repeats with other spacing or case once",
       english,
       objectWith("NGC7000", {" North America Nebula ", "NGC 7000", "ngc7000", "Caldwell 20", ""}),
       {"North America Nebula", {"NGC7000", "Caldwell 20"}}},
      {"the table name in Chinese leads, the English names follow",
       chinese,
       objectWith("NGC7000", {"North America Nebula", "Caldwell 20"}),
       {"北美洲星云", {"North America Nebula", "NGC7000", "Caldwell 20"}}},
      {"no locale: the table falls back to the common name", std::nullopt,
       objectWith("NGC7000", {"North America Nebula"}), {"North America Nebula", {"NGC7000"}}},
      {"a Messier designation before the id", english, objectWith("NGC6611", {"m16", "Eagle Nebula"}),
       {"Eagle Nebula", {"M16", "NGC6611"}}},
      {"only an id: that id and no aliases", english, objectWith("IC4756", {}), {"IC4756", {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(deepSkyCardNames(c.locale, c.object), c.expected) << c.what;
}

}  // namespace
}  // namespace orvane::planning
