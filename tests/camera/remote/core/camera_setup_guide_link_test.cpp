/*
 * Checks which help address a camera's setup screen gets from its brand, link type and model name.
 * Most link checks go through linkOf, which feeds markedSites into cameraSetupGuideLink, so the
 * returned text itself reveals the setting that was picked. The Sony tests check the model table
 * row by row and then the matching of loose names against its keys. The test for the other makers
 * pairs model spellings with the three link types, because similar spellings can lead to different
 * pages.
 */
#include "camera/remote/core/camera_setup_guide_link.h"

#include <gtest/gtest.h>

#include "camera/remote/core/sony_model_guides.h"

namespace orvane::camera {
namespace {

// Sites that show which setting an address came from.
CameraSetupGuideSites markedSites() {
  // No two values here are alike, so a link built from the wrong setting cannot pass by accident.
  // The Sony and Canon values are bases that get a path appended, while the others are expected
  // back unchanged as the whole address.
  return {.sonyHelpGuide = "https://sony.test",
          .canonCameraManual = "https://canon.test",
          .fujifilmWirelessTethering = "fuji-tether",
          .fujifilmGfx50sIIConnection = "fuji-gfx50s2",
          .fujifilmXT3Connection = "fuji-xt3",
          .nikonZ7IIFirmwareChanges = "nikon-z7ii-firmware",
          .nikonMlL7Remote = "nikon-ml-l7",
          .nikonZ8Connection = "nikon-z8",
          .panasonicS5M2Instructions = "panasonic-s5m2.pdf",
          .omSystemOm1M2Manual = "om1m2.pdf"};
}

// Keeps just the address of the result and fixes the sites to the marked ones, so the callers vary
// nothing but brand, link and model.
std::string linkOf(CameraBrand brand, CameraLink link, std::string_view model) {
  return cameraSetupGuideLink(brand, link, model, markedSites()).address;
}

TEST(CameraSetupGuideLink, ModelCodesKeepOnlyUpperCaseLettersAndDigits) {
  // Spaces, hyphens, underscores and brackets vanish and lower case is raised, so a name typed in
  // several ways gives one code. The é is dropped rather than turned into E, and an empty name
  // stays empty instead of failing.
  EXPECT_EQ(normalizedModelCode("ZV-E10"), "ZVE10");
  EXPECT_EQ(normalizedModelCode("EOS R6 Mark III"), "EOSR6MARKIII");
  EXPECT_EQ(normalizedModelCode("Z 7_2"), "Z72");
  EXPECT_EQ(normalizedModelCode("ilce-7m4 (é)"), "ILCE7M4");
  EXPECT_EQ(normalizedModelCode(""), "");
}

TEST(CameraSetupGuideLink, SonyTableIsCheckedWholeThroughItsAddresses) {
  // A null page means that the model is expected to use the shared page for that link, taken from
  // the common array.
  struct Row {
    const char* code;
    const char* number;
    const char* usb;
    const char* ble;
    const char* wifi;
  };
  // The order is USB, Bluetooth, Wi-Fi, and the checks below index it by position, so reordering
  // the entries would pair links with the wrong fallback page.
  const char* common[] = {"0601_usb_connection.html", "0706_bluetooth_remote.html", "221h_wifi_connection.html"};
  // ILCE7M5 has its own USB page while its other two pages are spelled out with the shared names,
  // so its three links mix both kinds. ILMEFX3 and ILMEFX30 have the same pages under different
  // numbers, which is why the number is part of the expected address.
  const Row rows[] = {
      {"ILCE1M2", "2440", nullptr, nullptr, nullptr},
      {"ILCE1", "2420", nullptr, nullptr, nullptr},
      {"ILCE7SM3", "2410", nullptr, nullptr, nullptr},
      {"ILCE9M3", "2380", nullptr, nullptr, nullptr},
      {"ILCE7CR", "2370", nullptr, nullptr, nullptr},
      {"ILCE7CM2", "2360", nullptr, nullptr, nullptr},
      {"ILCE6700", "2320", nullptr, nullptr, nullptr},
      {"ZVE1", "2310", nullptr, nullptr, nullptr},
      {"ZVE10M2", "2430", nullptr, nullptr, nullptr},
      {"ILMEFX3A", "2510", nullptr, nullptr, nullptr},
      {"ILMEFX2", "2530", nullptr, nullptr, nullptr},
      {"ILCE7M5", "2540", "251h_usb_connection.html", "0706_bluetooth_remote.html", "221h_wifi_connection.html"},
      {"ILCE7M4", "2110", "TP1000616544.html", "TP1000656752.html", "TP1000954814.html"},
      {"ILCE7RM5", "2230", "TP0002887823.html", "TP0002927436.html", "TP1000954840.html"},
      {"ILMEFX3", "2210", "TP1000843988.html", "TP1000884196.html", "TP1001273516.html"},
      {"ILMEFX30", "2220", "TP1000843988.html", "TP1000884196.html", "TP1001273516.html"},
      {"ILCE7RM4", "1930", "TP0002688475.html", "TP0002728088.html", "TP0002688501.html"},
      {"ILCE9M2", "1960", "TP0002759107.html", "TP0002798720.html", "TP0002759133.html"},
      {"ILCE7C", "2020", "TP1000115335.html", "TP1000156043.html", "TP1000115299.html"},
      {"ILCE6600", "1940", "TP0002647429.html", "TP0002687042.html", "TP0002647455.html"},
      {"ILCE6100", "1950", "TP0002647429.html", "TP0002687042.html", "TP0002647455.html"},
      {"ILCE6400", "1810", "TP0002241316.html", "TP0002392817.html", "TP0002241342.html"},
      {"ZVE10", "2070", "TP0001117083.html", "TP0002392801.html", "TP0001117109.html"},
      {"ILCE9", "1830", "TP0002351896.html", "TP0002394971.html", "TP0002351922.html"},
      {"ILCE7RM3A", "2050", "TP1000157112.html", "TP1000196363.html", "TP1000157076.html"},
      {"ILCE7RM3", "1710", "TP0001629775.html", "TP0002287120.html", "TP0001629801.html"},
      {"ILCE7M3", "1720", "TP0001629775.html", "TP0002287120.html", "TP0001629801.html"},
  };
  // Catches a record added to the table without a row here. The loop alone would miss it, since it
  // looks up just the codes listed above.
  EXPECT_EQ(sonyModelGuides().size(), std::size(rows));
  for (const Row& row : rows) {
    const std::string base = std::string("https://sony.test/ilc/") + row.number + "/v1/en/contents/";
    // The code passes through the same name lookup as a user's model name, so a key that contains
    // another key must still find its own record: ILCE7RM3A contains ILCE7RM3, and ILMEFX30
    // contains ILMEFX3.
    EXPECT_EQ(linkOf(CameraBrand::sony, CameraLink::usb, row.code), base + (row.usb ? row.usb : common[0])) << row.code;
    EXPECT_EQ(linkOf(CameraBrand::sony, CameraLink::ble, row.code), base + (row.ble ? row.ble : common[1])) << row.code;
    EXPECT_EQ(linkOf(CameraBrand::sony, CameraLink::wifi, row.code), base + (row.wifi ? row.wifi : common[2]))
        << row.code;
  }
}

TEST(CameraSetupGuideLink, SonyNamesTakeTheLongestContainedKeyElseTheA7IVRecord) {
  struct Case {
    const char* model;
    const char* number;
  };
  // Matching looks for a key anywhere in the normalized name and the longest one wins. ZV-E10M2
  // becomes ZVE10M2, which contains ZVE1, ZVE10 and ZVE10M2, so it must give 2430. A first-match
  // search could stop at ZVE1 and give 2310. Words around the key, as in "Sony ILCE-9M3 body", do
  // no harm.
  const Case cases[] = {
      {"ZV-E10", "2070"},     // contains ZVE1 and ZVE10
      {"ZV-E10 II", "2070"},  // "ZVE10II" lacks ZVE10M2
      {"ZV-E10M2", "2430"},
      {"ZV-E1", "2310"},
      {"ILCE-7RM3A", "2050"},  // not ILCE7RM3
      {"ILCE-7RM3", "1710"},
      {"ILME-FX30", "2220"},  // not ILMEFX3
      {"ILCE-1M2", "2440"},   // not ILCE1
      {"Sony ILCE-9M3 body", "2380"},
      {"ilce-7cr", "2370"},
      {"A7 IV", "2110"},  // no key: the default
      {"", "2110"},
  };
  for (const Case& c : cases) EXPECT_EQ(sonyModelGuideFor(c.model).number, c.number) << c.model;
  // Ties the fallback to the table's own record, so a change to the ILCE7M4 entry cannot leave the
  // default behind.
  EXPECT_EQ(defaultSonyModelGuide(), sonyModelGuides().at("ILCE7M4"));
  // Leaves out the sites argument, unlike linkOf, to pin the built-in Sony base address together
  // with the fallback record.
  EXPECT_EQ(cameraSetupGuideLink(CameraBrand::sony, CameraLink::usb, "A7 IV").address,
            "https://helpguide.sony.net/ilc/2110/v1/en/contents/TP1000616544.html");
}

TEST(CameraSetupGuideLink, OtherMakersFollowTheirRulesForEveryLink) {
  struct Case {
    CameraBrand brand;
    const char* model;
    const char* usb;
    const char* ble;
    const char* wifi;
  };
  // Builds the expected Canon address from a manual code and a chapter. The chapter is a parameter
  // because the fallback manual has the network page in chapter 06 and the named models have it in
  // chapter 07.
  const auto canon = [](const char* code, const char* chapter) {
    return std::string("https://canon.test/en/") + code + "/manual/html/UG-" + chapter + "_Network_0050.html";
  };
  // These strings must outlive the cases array, which stores just the c_str() pointers into them.
  const std::string r8 = canon("C013", "07"), r7 = canon("C005", "07"), r6m2 = canon("C012", "07"),
                    r6 = canon("C004", "07"), other = canon("C003", "06");
  // "EOS R6 Mark III" normalizes to EOSR6MARKIII, which contains EOSR6MARKII, and it is expected
  // to share that manual instead of the plain R6 one. Spelling matters more for the others: " GFX"
  // with a leading space is not taken for a GFX body, and "Nikon Z 7II" misses the firmware page
  // that "Z 7II" gets for Bluetooth.
  const Case cases[] = {
      {CameraBrand::canon, "EOS R8", r8.c_str(), r8.c_str(), r8.c_str()},
      {CameraBrand::canon, "Canon EOS R7", r7.c_str(), r7.c_str(), r7.c_str()},
      {CameraBrand::canon, "EOS R6 Mark II", r6m2.c_str(), r6m2.c_str(), r6m2.c_str()},
      {CameraBrand::canon, "EOS R6 Mark III", r6m2.c_str(), r6m2.c_str(), r6m2.c_str()},
      {CameraBrand::canon, "EOS R6m2", r6m2.c_str(), r6m2.c_str(), r6m2.c_str()},
      {CameraBrand::canon, "EOS R6", r6.c_str(), r6.c_str(), r6.c_str()},
      {CameraBrand::canon, "EOS R5", other.c_str(), other.c_str(), other.c_str()},
      {CameraBrand::canon, "EOS R", other.c_str(), other.c_str(), other.c_str()},
      {CameraBrand::fuji, "GFX100 II", "fuji-gfx50s2", "fuji-gfx50s2", "fuji-tether"},
      {CameraBrand::fuji, "gfx 50s", "fuji-gfx50s2", "fuji-gfx50s2", "fuji-tether"},
      {CameraBrand::fuji, "X-T5", "fuji-xt3", "fuji-xt3", "fuji-tether"},
      {CameraBrand::fuji, " GFX", "fuji-xt3", "fuji-xt3", "fuji-tether"},
      {CameraBrand::nikon, "Z 7_2", "nikon-z8", "nikon-z7ii-firmware", "nikon-z8"},
      {CameraBrand::nikon, "Z 7II", "nikon-z8", "nikon-z7ii-firmware", "nikon-z8"},
      {CameraBrand::nikon, "Nikon Z 7II", "nikon-z8", "nikon-ml-l7", "nikon-z8"},
      {CameraBrand::nikon, "Z 6_2", "nikon-z8", "nikon-ml-l7", "nikon-z8"},
      {CameraBrand::nikon, "Z 7", "nikon-z8", "nikon-ml-l7", "nikon-z8"},
      {CameraBrand::panasonic, "DC-S5M2", "panasonic-s5m2.pdf", "panasonic-s5m2.pdf", "panasonic-s5m2.pdf"},
      {CameraBrand::olympus, "OM-1", "om1m2.pdf", "om1m2.pdf", "om1m2.pdf"},
  };
  for (const Case& c : cases) {
    // The three links are checked separately because a maker may split them: Fujifilm uses one
    // page for USB and Bluetooth and another for Wi-Fi, while the Nikon Z 7II differs in Bluetooth
    // alone.
    EXPECT_EQ(linkOf(c.brand, CameraLink::usb, c.model), c.usb) << c.model;
    EXPECT_EQ(linkOf(c.brand, CameraLink::ble, c.model), c.ble) << c.model;
    EXPECT_EQ(linkOf(c.brand, CameraLink::wifi, c.model), c.wifi) << c.model;
  }
}

}  // namespace
}  // namespace orvane::camera
