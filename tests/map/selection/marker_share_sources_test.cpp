/*
 * Checks how a marker entry is prepared for sharing: picture and texture files are embedded in the
 * JSON as base64 text, and a stored row is turned into a share source with title, position and
 * icon. The files come from a temporary folder that the test fills itself.
 */
#include "map/selection/marker_share_sources.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

namespace orvane::map {
namespace {

using Ordered = nlohmann::ordered_json;

// Binary mode writes the bytes unchanged, so the expected base64 can be worked out by hand: "abc"
// gives YWJj.
void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

TEST(MarkerShareSources, PhotosAndTextureTravelInsideTheEntry) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path pictures = folder.path().toStdString();
  write(pictures / "m_1.jpg", "abc");
  write(pictures / "tex.png", "xyz");
  const Ordered entry{{"title", "Pier"},
                      {"pictures", {"m_1.jpg", "missing.jpg", "../m_1.jpg", "EMBED:old.jpg:AAAA"}},
                      {"model", "m"},
                      {"modelTexture", "tex.png"}};
  const Ordered embedded = embedMarkerFiles(entry, pictures, pictures);
  EXPECT_EQ(embedded.at("pictures"),
            (Ordered{"EMBED:m_1.jpg:YWJj", "missing.jpg", "../m_1.jpg", "EMBED:old.jpg:AAAA"}))
      << "only readable plain names of the folder are carried";
  EXPECT_EQ(embedded.at("modelTextureData"), "EMBED:tex.png:eHl6");
  // The texture folder is an argument of its own; without it the data key is left out entirely.
  EXPECT_FALSE(embedMarkerFiles(entry, pictures, std::nullopt).contains("modelTextureData"));
}

TEST(MarkerShareSources, AStoredRowGivesItsTitlePositionAndIcon) {
  user_data::UserDataItem item;
  item.title = "Row title";
  item.data = R"({"latW": 46.5, "lngW": 8.25, "icon": 12})";
  MarkerShareSource source = markerShareSourceOf(item);
  EXPECT_EQ(source.rowTitle, "Row title");
  EXPECT_EQ(source.iconId, 12);
  ASSERT_TRUE(source.position);
  EXPECT_EQ(*source.position, (common::GeoPoint{46.5, 8.25}));
  // The icon in the JSON, 12, was used only while this column was unset. Unreadable JSON still
  // gives an object, just without a position.
  item.iconId = 305;
  item.data = "not json";
  source = markerShareSourceOf(item);
  EXPECT_EQ(source.iconId, 305) << "the row's icon column wins";
  EXPECT_TRUE(source.data.is_object());
  EXPECT_FALSE(source.position);
}

}  // namespace
}  // namespace orvane::map
