/*
 * Checks how a deep-sky object is matched to its picture. The table reader turns JSON into
 * records, the index files these under their ids and aliases, and imageRecordFor looks an object
 * up there by its own id and then by its aliases. A record's file name finally gives an asset path
 * or tells whether the photo is bundled. The index tests build their records by hand, so they do
 * not depend on the JSON reader.
 */
#include "planning/deep_sky/core/deep_sky_image_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/deep_sky/core/deep_sky_image_table_reader.h"
#include "planning/deep_sky/core/deep_sky_photo_assets.h"

namespace orvane::planning {
namespace {

// Sets just what the index and the file checks here need; position, corners and credit keep their
// defaults.
DeepSkyImageRecord record(std::string id, std::string file, std::vector<std::string> aliases = {}) {
  DeepSkyImageRecord r;
  r.id = std::move(id);
  r.imageFile = std::move(file);
  r.aliasIds = std::move(aliases);
  return r;
}

common::DeepSkyObject object(std::string id, std::vector<std::string> aliases = {}) {
  common::DeepSkyObject o;
  o.id = std::move(id);
  o.type = "G";
  o.aliases = std::move(aliases);
  return o;
}

TEST(DeepSkyImageIndex, FindsByIdThenByTheFirstAliasThatHasARecord) {
  // The second record can be reached under two keys, its id IC0434 and its alias B033.
  const std::vector<DeepSkyImageRecord> table = {record("NGC1976", "M42.png"), record("IC0434", "IC434.png", {"B033"})};
  const DeepSkyImageIndex index(table);
  EXPECT_EQ(imageRecordFor(index, object("NGC1976"))->imageFile, "M42.png");
  // Not filed under its id, and its first alias has no record: the second finds it.
  EXPECT_EQ(imageRecordFor(index, object("B0033", {"LDN 1630", "B033"}))->id, "IC0434");
  // Neither the id nor the alias has a record, which gives null and not an error.
  EXPECT_EQ(imageRecordFor(index, object("NGC0224", {"M 31"})), nullptr);
}

TEST(DeepSkyImageIndex, AnAliasReplacesAnIdEnteredBeforeAndLaterAliasesWin) {
  // NGC2239 is claimed three times: by its own record, by NGC2244 and by NGC2246. Ids go in first,
  // then aliases in table order, each replacing what was there, so NGC2246.webp remains. In a
  // single pass over the table, the id of the third record would replace the alias of the second.
  const std::vector<DeepSkyImageRecord> table = {record("NGC2237", "NGC2237.webp"),
                                                 record("NGC2244", "NGC2244.png", {"NGC2237", "NGC2239"}),
                                                 record("NGC2239", "NGC2239.webp"),
                                                 record("NGC2246", "NGC2246.webp", {"NGC2239"})};
  const DeepSkyImageIndex index(table);
  EXPECT_EQ(index.find("NGC2237")->imageFile, "NGC2244.png");
  // Ids are entered before any alias; the later alias of the table wins.
  EXPECT_EQ(index.find("NGC2239")->imageFile, "NGC2246.webp");
  EXPECT_EQ(index.find("NGC2246")->imageFile, "NGC2246.webp");
  // Lookup is exact, with case.
  EXPECT_EQ(index.find("ngc2246"), nullptr);
}

TEST(DeepSkyImageRecord, AssetPathIsTheImageFolderAndTheFileName) {
  // The file name is appended to the folder as it stands, so it must not hold a path itself. The
  // table reader rejects such names.
  EXPECT_EQ(deepSkyImageAssetPath(record("IC0010", "IC0010.webp")),
            "packages/orvane_cards/assets/deep_sky/images/IC0010.webp");
}

TEST(DeepSkyPhotoAssets, TheShippedFilesMatchExactly) {
  // The list must agree with the files that are shipped: adding or removing a photo changes this
  // count, and for a Messier photo the one below as well.
  const auto files = bundledPhotoFiles();
  EXPECT_EQ(files.size(), 146u);
  for (const char* name : {"ESO056-115.webp", "IC1396.png", "M1.png", "M31.png", "M110.png", "NGC253.png",
                           "NGC896.png", "RhoOphiuchi.png", "SH2-276.png", "NGC0104.webp"}) {
    EXPECT_TRUE(isBundledPhotoFile(name)) << name;
  }
  // Messier numbers without an asset, other spellings and a downloaded photo.
  for (const char* name : {"M32.png", "M40.png", "M43.png", "M47.png", "M111.png", "m1.png", "M1.webp",
                           "NGC0253.png", "IC0010.webp", ""}) {
    EXPECT_FALSE(isBundledPhotoFile(name)) << name;
  }
  // Of the 110 Messier numbers, M32, M40, M43 and M47 have no photo, which leaves 106. The test
  // looks just at the first letter and the ending, so a PNG named after a Mel object would be
  // counted too.
  int messier = 0;
  for (const auto file : files) messier += file.starts_with("M") && file.ends_with(".png") ? 1 : 0;
  EXPECT_EQ(messier, 106);
  // The file name decides, not the id: the same object counts as bundled with one file and not
  // with the other.
  EXPECT_TRUE(isBundledThumbnail(record("NGC1976", "M42.png")));
  EXPECT_FALSE(isBundledThumbnail(record("NGC1976", "NGC1976.webp")));
}

// The first record fills the optional fields, and the second leaves out magnitude, aliases and
// credit, which must not be an error.
constexpr const char* kTable = R"({"records": [
  {"id": "IC0418", "ra": 81.8677, "dec": -12.6974, "mag": 9.3,
   "cornerRa": [81.8797, 81.8557, 81.8557, 81.8797], "cornerDec": [-12.7091, -12.7091, -12.6857, -12.6857],
   "imageFile": "IC0418.webp", "aliasIds": ["PN G215.2-24.2", "Spirograph"],
   "credit": {"title": "Spirograph Nebula", "author": "NASA, ESA, Hubble Heritage Team", "sourceUrl": "https://example.org/src",
              "licence": "Public Domain", "licenceUrl": "https://example.org/pd", "previousCreditsUrl": "https://example.org/list",
              "showChip": false, "note": "Cropped and scaled."}},
  {"id": "Mel071", "ra": 114.38, "dec": -12.05, "cornerRa": [1, 2, 3, 4], "cornerDec": [5, 6, 7, 8],
   "imageFile": "Mel071.webp"}
]})";

TEST(DeepSkyImageTable, ReadsRecordsWithAndWithoutCredit) {
  const auto table = parseDeepSkyImageTable(kTable, "images.json");
  // Stops the test here if the size is wrong, since the lines below index into the table.
  ASSERT_EQ(table.size(), 2u);
  const DeepSkyImageRecord& ic418 = table[0];
  EXPECT_EQ(ic418.id, "IC0418");
  EXPECT_DOUBLE_EQ(*ic418.magnitude, 9.3);
  // The two lists belong together by index: the first corner is (81.8797, -12.7091). The sides are
  // 0.0240° in right ascension and 0.0234° in declination, which is square on the sky, as 0.0240
  // times the cosine of 12.7° is 0.0234.
  EXPECT_EQ(ic418.cornerRa, (std::array<double, 4>{81.8797, 81.8557, 81.8557, 81.8797}));
  EXPECT_EQ(ic418.cornerDec, (std::array<double, 4>{-12.7091, -12.7091, -12.6857, -12.6857}));
  EXPECT_EQ(ic418.aliasIds, (std::vector<std::string>{"PN G215.2-24.2", "Spirograph"}));
  ASSERT_TRUE(ic418.credit);
  EXPECT_EQ(ic418.credit->author, "NASA, ESA, Hubble Heritage Team");
  EXPECT_EQ(ic418.credit->licence, "Public Domain");
  EXPECT_FALSE(ic418.credit->showChip);
  EXPECT_EQ(ic418.credit->note, "Cropped and scaled.");
  EXPECT_FALSE(table[1].magnitude);
  EXPECT_FALSE(table[1].credit);
  EXPECT_TRUE(table[1].aliasIds.empty());
}

TEST(DeepSkyImageTable, RejectsWhatItCannotReadNamingSourceRecordAndField) {
  // Fields are checked in a fixed order and the first fault is reported: the second \"ra\" case
  // also lacks \"dec\", yet the message names \"ra\". A case for a later field therefore needs
  // valid values in the fields before it.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "images.json: not a JSON document"},
      {"[]", "images.json: not a JSON object"},
      {R"({"rows": []})", "images.json: field \"records\" is missing or not a list"},
      {R"({"records": [7]})", "images.json: record 0: is not an object"},
      {R"({"records": [{"ra": 1}]})", "images.json: record 0: field \"id\" is missing"},
      {R"({"records": [{"id": "A", "ra": "1"}]})", "images.json: record 0: field \"ra\" is not a number"},
      {R"({"records": [{"id": "A", "ra": 1, "dec": 2, "cornerRa": [1, 2, 3], "cornerDec": [1, 2, 3, 4]}]})",
       "images.json: record 0: field \"cornerRa\" is not a list of 4 numbers"},
      {R"({"records": [{"id": "A", "ra": 1, "dec": 2, "cornerRa": [1, 2, 3, 4], "cornerDec": [1, 2, 3, 4],
           "imageFile": "../../secrets.db"}]})",
       "images.json: record 0: field \"imageFile\" is not a plain file name"},
      {R"({"records": [{"id": "A", "ra": 1, "dec": 2, "cornerRa": [1, 2, 3, 4], "cornerDec": [1, 2, 3, 4],
           "imageFile": ".."}]})",
       "images.json: record 0: field \"imageFile\" is not a plain file name"},
      {R"({"records": [{"id": "A", "ra": 1, "dec": 2, "cornerRa": [1, 2, 3, 4], "cornerDec": [1, 2, 3, 4],
           "imageFile": "A.png", "credit": {"title": "t"}}]})",
       "images.json: record 0: credit field \"author\" is missing"},
      {R"({"records": [{"id": "A", "ra": 1, "dec": 2, "cornerRa": [1, 2, 3, 4], "cornerDec": [1, 2, 3, 4],
           "imageFile": "A.png", "aliasIds": [""]}]})",
       "images.json: record 0: field \"aliasIds\" holds an empty or non-text entry"},
  };
  for (const auto& c : cases) {
    try {
      parseDeepSkyImageTable(c.text, "images.json");
      ADD_FAILURE() << "read: " << c.text;
    } catch (const DeepSkyImageTableError& error) {
      // The whole message is compared, so a change to its wording, the record index or the field
      // name must be made here too.
      EXPECT_EQ(std::string(error.what()), c.message) << c.text;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
