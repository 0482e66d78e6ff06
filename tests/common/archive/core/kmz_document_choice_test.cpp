#include <gtest/gtest.h>

#include "common/archive/core/archive_names.h"
#include "common/archive/core/kmz_document_choice.h"

namespace orvane::common {
namespace {

// The text the choice keeps after seeing every entry in turn, as a reader of
// the archive offers them.
std::optional<std::string> chooseKmzKmlText(const std::vector<ArchiveEntry>& entries) {
  KmzDocumentChoice choice;
  for (const ArchiveEntry& entry : entries) {
    if (choice.wouldChoose(entry)) choice.choose(entry);
  }
  return choice.takeText();
}

std::vector<ArchiveEntry> files(std::initializer_list<std::string> paths) {
  std::vector<ArchiveEntry> out;
  for (const std::string& path : paths) out.push_back({path, true, "text of " + path});
  return out;
}

TEST(ChooseKmzKmlText, DocKmlFirstThenTheShallowest) {
  EXPECT_EQ(chooseKmzKmlText(files({"files/track.kml", "doc.kml"})), "text of doc.kml");
  EXPECT_EQ(chooseKmzKmlText(files({"a/b/one.kml", "two.kml"})), "text of two.kml");
  EXPECT_EQ(chooseKmzKmlText(files({"x.kml", "folder/DOC.KML"})), "text of folder/DOC.KML");
  // Ranked equal: the archive's order decides.
  EXPECT_EQ(chooseKmzKmlText(files({"b.kml", "a.kml"})), "text of b.kml");
  EXPECT_EQ(chooseKmzKmlText(files({"images/icon.png", "notes.txt", ".kml"})), std::nullopt);
}

TEST(ChooseKmzKmlText, FoldersAreNotDocuments) {
  std::vector<ArchiveEntry> entries{{"doc.kml", false, ""}, {"layers/map.kml", true, "map"}};
  EXPECT_EQ(chooseKmzKmlText(entries), "map");
}

TEST(ChooseKmzKmlText, MalformedUtf8IsReplaced) {
  std::vector<ArchiveEntry> entries{{"doc.kml", true, std::string("<kml>\xff\xfe</kml>")}};
  EXPECT_EQ(chooseKmzKmlText(entries), "<kml>\uFFFD\uFFFD</kml>");
  // A long document is repaired a slice at a time: sequences that meet at a
  // slice's end stay whole, and every broken byte is replaced.
  std::string longText;
  std::string expected;
  for (int i = 0; i < 40000; ++i) {
    longText += "\xc3\xa9\xe2\x82x";  // "é", a cut-off three-byte sequence, "x"
    expected += "\u00e9\uFFFD\uFFFDx";
  }
  EXPECT_EQ(chooseKmzKmlText({{"doc.kml", true, longText}}), expected);
}

TEST(CompareKmzKmlEntries, Ranks) {
  const ArchiveEntry doc{"deep/er/Doc.KML", true, ""};
  const ArchiveEntry top{"top.kml", true, ""};
  const ArchiveEntry nested{"a/nested.kml", true, ""};
  EXPECT_LT(compareKmzKmlEntries(doc, top), 0);
  EXPECT_GT(compareKmzKmlEntries(top, doc), 0);
  EXPECT_LT(compareKmzKmlEntries(top, nested), 0);
  EXPECT_EQ(compareKmzKmlEntries(top, ArchiveEntry{"other.kml", true, ""}), 0);
}

TEST(ArchiveNames, ExtensionsInOrder) {
  const std::pair<const char*, std::optional<std::string>> archive[] = {
      {"Model.TAR.GZ", "tar.gz"}, {"a.tgz", "tgz"}, {"a.tar.bz2", "tar.bz2"}, {"a.tar.xz", "tar.xz"},
      {"a.tar", "tar"},           {"a.kmz", "kmz"}, {"a.cbz", "cbz"},         {"a.7z", "7z"},
      {"scene.gz", std::nullopt}, {"tar", std::nullopt},
  };
  for (const auto& [name, extension] : archive) EXPECT_EQ(archiveExtension(name), extension) << name;
  EXPECT_EQ(fileExtension("scene.GZ"), "gz");
  EXPECT_EQ(fileExtension("noextension"), "");
  EXPECT_EQ(fileExtension("trailing."), "");
}

}  // namespace
}  // namespace orvane::common
