/*
 * Checks the title and the optional second line that a found sky object gets for a German user.
 * The hits are built by hand with the fields that their kind needs, and one table runs both text
 * functions over them, using name lookups that know just a few German words.
 */
#include "home/search/sky_objects/core/sky_hit_text.h"

#include <gtest/gtest.h>

#include "home/search/sky_objects/core/sky_object_finder.h"

namespace orvane::home {
namespace {

SkySearchNames germanNames() {
  SkySearchNames names;
  names.constellationName = [](std::string_view locale, std::string_view key, std::string_view fallback) {
    // A constellation is looked up by its lower-case abbreviation, an asteroid by number and name.
    // Other keys come back as the fallback.
    if (locale == "de" && key == "constellation_ori") return std::string("Orion (Sternbild)");
    if (locale == "de" && key == "asteroid_4_vesta") return std::string("Vesta (de)");
    return std::string(fallback);
  };
  names.planetDisplayName = [](std::string_view locale, std::string_view body) {
    return std::string(locale == "de" && body == "Moon" ? "Mond" : body);
  };
  return names;
}

SkyObjectHit deepSkyHit(DeepSkyObject object) {
  SkyObjectHit hit;
  // The id and label are copied before the object is moved from; the other order would read an
  // emptied id.
  hit.id = "deepSky:" + object.id;
  hit.label = object.id;
  hit.deepSkyObject = std::move(object);
  return hit;
}

TEST(SkyHitTextTest, TitlesAndSubtitlesOfEachKind) {
  SkyObjectHit moon{"body:Moon", "Moon", AlignmentTarget::moon, {}, {}, {}, {}, {}, {}};
  SkyObjectHit orion;
  orion.id = "constellation:Ori";
  orion.label = "Orion";
  orion.constellation = ConstellationEntry{"Ori", "Orion", 5.24, -8.2, 0.18};
  SkyObjectHit vesta;
  vesta.id = "asteroid:4";
  vesta.label = "(4) Vesta";
  vesta.asteroid = SmallBodyElements{.id = "4", .name = "Vesta"};
  SkyObjectHit unnamed;
  unnamed.id = "asteroid:99942";
  unnamed.asteroid = SmallBodyElements{.id = "99942", .provisionalDesignation = "2004 MN4"};
  SkyObjectHit perseids;
  perseids.id = "meteor:PER";
  perseids.label = "Perseids";
  // Relies on the table's order: entry 5 has to be the shower with code PER.
  perseids.meteorShower = planning::meteorShowerTable()[5];
  // The title is the first proper name, although M31 stands before it in the list.
  const SkyObjectHit m31 = deepSkyHit({"NGC224", 0, 0, "And", {"M31", "Andromeda Galaxy", "PGC 2557", "UGC 454"}, 3.4});
  // "IC 05067" is shown as IC5067, without the blank and the leading zero.
  const SkyObjectHit ngc = deepSkyHit({"NGC7000", 0, 0, "Cyg", {"North America Nebula", "IC 05067"}, 4.0});
  const SkyObjectHit bare = deepSkyHit({"NGC315", 0, 0, "Psc", {}, 11.2});

  const struct {
    const SkyObjectHit& hit;
    std::string title;
    std::optional<std::string> subtitle;
  } cases[] = {
      {moon, "Mond", "Moon"},
      {orion, "Orion (Sternbild)", "Ori"},
      {vesta, "(4) Vesta (de)", "(4) Vesta"},
      {unnamed, "(99942) 2004 MN4", std::nullopt},  // an empty label gives no second line
      {perseids, "Perseids", "PER"},
      {m31, "Andromeda Galaxy", "M31 · NGC224"},  // survey numbers are left out
      {ngc, "North America Nebula", "NGC7000 · IC5067"},
      {bare, "NGC315", std::nullopt},  // the designation is the title already
  };
  const SkySearchNames names = germanNames();
  for (const auto& c : cases) {
    EXPECT_EQ(skyTargetDisplayName(c.hit, "de", names), c.title) << c.hit.id;
    EXPECT_EQ(skyHitSubtitle(c.hit, "de", names), c.subtitle) << c.hit.id;
  }
}

}  // namespace
}  // namespace orvane::home
