/*
 * Checks which provider serves 3D tiles, given stored keys, on/off switches and an optional stored
 * choice. A plain struct holds the credentials and hands them out through reader callbacks; the
 * code under test first settles on a preferred id, then picks that provider if it is active or
 * else the other one.
 */
#include "map/engines/providers/core/three_d_tiles_provider_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvane::map {
namespace {

// Keys, switches and a stored choice as the credentials store would hold them.
struct Credentials {
  // The transparent comparison lets the callbacks look up a string_view without building a string.
  std::map<std::string, std::string, std::less<>> keys;
  std::set<std::string, std::less<>> enabled;
  std::string choice;

  // The callbacks point into this object, so it must outlive the reader.
  ThreeDTilesCredentialReader reader() const {
    return {.providerChoice = [this](std::string_view, std::string_view fallback) {
              // An empty choice stands for none stored and yields the fallback supplied by the
              // caller.
              return choice.empty() ? std::string(fallback) : choice;
            },
            .hasProviderKey = [this](std::string_view id) {
              const auto found = keys.find(id);
              return found != keys.end() && !found->second.empty();
            },
            .providerEnabledFlag = [this](std::string_view id) { return enabled.contains(id); },
            .credentialFor = [this](std::string_view id) {
              const auto found = keys.find(id);
              return found == keys.end() ? std::string() : found->second;
            }};
  }
};

// Being active takes both a switch and a non-empty key. The preferred id may name a provider that
// is switched off, or be an unknown text such as auto; the chosen one then comes from what is
// active, with Google first for the unknown text. With nothing active there is still a preferred
// id but no chosen provider.
TEST(ThreeDTilesProviderChoiceTest, PreferredFirstThenTheOther) {
  struct Case {
    const char* what;
    Credentials credentials;
    std::string preferred;
    std::optional<ThreeDTilesProvider> chosen;
  };
  const Case cases[] = {
      {"nothing", {}, "google_3d_tiles", std::nullopt},
      {"both active, no choice", {{{"google_3d_tiles", "g"}, {"cesium_ion", "i"}}, {"google_3d_tiles", "cesium_ion"}, ""},
       "google_3d_tiles", ThreeDTilesProvider{"google_3d_tiles", "g"}},
      {"only ion active", {{{"google_3d_tiles", "g"}, {"cesium_ion", "i"}}, {"cesium_ion"}, ""}, "cesium_ion",
       ThreeDTilesProvider{"cesium_ion", "i"}},
      {"ion chosen", {{{"google_3d_tiles", "g"}, {"cesium_ion", "i"}}, {"google_3d_tiles", "cesium_ion"}, "cesium_ion"},
       "cesium_ion", ThreeDTilesProvider{"cesium_ion", "i"}},
      {"ion chosen but switched off", {{{"google_3d_tiles", "g"}, {"cesium_ion", "i"}}, {"google_3d_tiles"}, "cesium_ion"},
       "cesium_ion", ThreeDTilesProvider{"google_3d_tiles", "g"}},
      {"another stored text puts Google first", {{{"google_3d_tiles", "g"}, {"cesium_ion", "i"}}, {"google_3d_tiles", "cesium_ion"}, "auto"},
       "auto", ThreeDTilesProvider{"google_3d_tiles", "g"}},
      {"Google on without a key", {{{"cesium_ion", "i"}}, {"google_3d_tiles", "cesium_ion"}, "google_3d_tiles"},
       "google_3d_tiles", ThreeDTilesProvider{"cesium_ion", "i"}},
  };
  for (const Case& c : cases) {
    // Names the row in the failure message of both checks.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(preferredThreeDTilesProvider(c.credentials.reader()), c.preferred);
    EXPECT_EQ(chooseThreeDTilesProvider(c.credentials.reader()), c.chosen);
  }
}

}  // namespace
}  // namespace orvane::map
