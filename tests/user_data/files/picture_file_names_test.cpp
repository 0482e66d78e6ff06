#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "user_data/files/picture_file_names.h"

namespace orvane::user_data {
namespace {

const QString kHex = QStringLiteral("0123456789abcdefABCDEF0123456789");

TEST(PictureFileNamesTest, EmbeddedPictureName) {
  struct Case {
    QString entry;
    std::optional<QString> name;
  };
  const std::vector<Case> cases = {
      {"EMBED:peak.jpg:not base64 at all", QString("peak.jpg")},
      {"EMBED::peak.jpg:/9j/4AAQ", QString("peak.jpg")},
      {"EMBED:Gipfel Ölberg.jpeg:", QString("Gipfel Ölberg.jpeg")},
      {"EMBED:no colon after the name", std::nullopt},
      {"EMBED::data-without-name", std::nullopt},
      {"EMBED:::data", std::nullopt},
      {"EMBED:../secret:data", std::nullopt},
      {"EMBED:..:data", std::nullopt},
      {"EMBED:a\\b.jpg:data", std::nullopt},
      {"EMBED:tab\tname.jpg:data", std::nullopt},
      {"EMBED:" + QString(181, 'x') + ":data", std::nullopt},
      {"EMBED:" + QString(180, 'x') + ":data", QString(180, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(embeddedPictureName(c.entry), c.name) << c.entry.toStdString();
}

TEST(PictureFileNamesTest, UploadedFileDisplayName) {
  struct Case {
    QString stored;
    QString shown;
  };
  const std::vector<Case> cases = {
      {kHex + "_sunset.jpg", "sunset.jpg"},
      {"sunset.jpg", "sunset.jpg"},
      {kHex.left(31) + "_sunset.jpg", kHex.left(31) + "_sunset.jpg"},  // first "_" not at 32
      {kHex.left(31) + "g_sunset.jpg", kHex.left(31) + "g_sunset.jpg"},  // not hexadecimal
      {kHex + "_", kHex + "_"},                                            // nothing after the "_"
      {kHex + "_orvane-u-U3Rlcm53YXJ0ZSDDlmxiZXJnLkpQRw.jpg", "Sternwarte Ölberg.JPG"},
      {kHex + "_orvane-u-5pif56m6IOeFp-eJhy5wbmc.png", "星空 照片.png"},
      {"orvane-u-YQ", "a"},                                                 // no extension
      {kHex + "_orvane-u-not*base64.jpg", "orvane-u-not*base64.jpg"},
      {kHex + "_orvane-u-__4.bin", "orvane-u-__4.bin"},                     // bytes FF FE: not UTF-8
      {kHex + "_orvane-u-Y.txt", "orvane-u-Y.txt"},                         // one character: no byte
      {"orvane-u-U3Rlcm53YXJ0ZSDDlmxiZXJnLkpQRw.toolongextension1",
       "orvane-u-U3Rlcm53YXJ0ZSDDlmxiZXJnLkpQRw.toolongextension1"},
  };
  for (const Case& c : cases) EXPECT_EQ(uploadedFileDisplayName(c.stored), c.shown) << c.stored.toStdString();
}

}  // namespace
}  // namespace orvane::user_data
