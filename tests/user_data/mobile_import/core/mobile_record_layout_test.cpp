/*
 * Checks how a database file is matched to the Android or iOS record layout, what the two layout
 * tables hold, and how plans and markers are walked once a layout is known. The detection tests
 * open one fixture per situation and compare the platform, or the error text if the file is
 * refused. The table test pins ids and type codes, since a wrong one would make the import read
 * another field or the wrong width.
 */
#include "user_data/mobile_import/core/mobile_record_layout.h"

#include <gtest/gtest.h>

#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_data_format_error.h"
#include "user_data/mobile_import/core/mobile_record.h"
#include "user_data/mobile_import/core/mobile_record_fields.h"
#include "user_data/mobile_import/core/mobile_fixtures.h"

namespace orvane::user_data {
namespace {

using testing::mobileFixture;

// Answers either the platform or the message of the format error, so that one table can list both
// outcomes. Other exceptions are not caught and fail the test.
std::string detected(const std::string& file) {
  try {
    LmdbReader reader = openLmdbReader(openLmdbFile(mobileFixture(file)));
    // The name is copied into a string of its own before the reader is closed.
    const std::string platform = reader.layout()->platform;
    closeLmdbReader(reader);
    return platform;
  } catch (const MobileDataFormatError& error) {
    return error.what();
  }
}

TEST(MobileRecordLayoutDetection, TellsThePlatformByMarkersThenByTheFirstPlan) {
  struct Case {
    const char* file;
    const char* answer;
  };
  // Markers have different entity ids on the two platforms, 6 and 15, but plans have id 8 on both,
  // so a file with plans alone must be told apart by what its first plan contains. If both marker
  // entities are present, Android wins.
  for (const Case& c : {
           Case{"android_marker_only/data.mdb", "android"},
           Case{"ios/data.mdb", "ios"},
           Case{"both_marker_entities/data.mdb", "android"},
           Case{"android_plans_only/data.mdb", "android"},
           Case{"ios_plans_only/data.mdb", "ios"},
           // The first plan decides, however sound the later ones are.
           Case{"plans_short_sid/data.mdb", "no plans or markers in this database"},
           Case{"plans_latitude_91/data.mdb", "no plans or markers in this database"},
       }) {
    EXPECT_EQ(detected(c.file), c.answer) << c.file;
  }
}

TEST(MobileRecordLayoutTables, HoldTheEntitiesAndFieldCountsOfBothPlatforms) {
  const MobileRecordLayout& android = androidMobileRecordLayout();
  const MobileRecordLayout& ios = iosMobileRecordLayout();
  EXPECT_EQ(android.platform, "android");
  EXPECT_EQ(ios.platform, "ios");
  EXPECT_EQ(android.plan->entityId, 8);
  EXPECT_EQ(ios.plan->entityId, 8);
  EXPECT_EQ(android.marker->entityId, 6);
  EXPECT_EQ(ios.marker->entityId, 15);
  // The fields the import reads: 112 and 109 plan fields, 28 marker fields each.
  EXPECT_EQ(android.plan->fields.size(), 112u);
  EXPECT_EQ(ios.plan->fields.size(), 109u);
  EXPECT_EQ(android.marker->fields.size(), 28u);
  EXPECT_EQ(ios.marker->fields.size(), 28u);
  struct Row {
    const MobileEntityLayout* layout;
    const char* name;
    int propertyId;
    int typeCode;
  };
  // The same name may have another property id on each platform, as "sid" with 107 and 110, or
  // another type code, as "iso" with 5 and 6. A row copied from one table to the other is
  // therefore not enough.
  for (const Row& row : {
           Row{android.plan, "sid", 107, 9},          Row{ios.plan, "sid", 110, 9},
           Row{android.plan, "displayTitle", 2, 9},   Row{ios.plan, "title", 2, 9},
           Row{android.plan, "iso", 12, 5},           Row{ios.plan, "iso", 12, 6},
           Row{android.plan, "ephemerisName", 157, 9}, Row{ios.plan, "exposureFilter2", 139, 8},
           Row{android.plan, "centerLatW", 136, 8},   Row{ios.plan, "centerLatW", 133, 8},
           Row{android.marker, "pictures", 33, 9},    Row{ios.marker, "pictures", 28, 9},
           Row{android.marker, "iconID", 6, 5},       Row{ios.marker, "iconID", 6, 6},
           Row{android.marker, "modelSkipOrigin", 35, 1}, Row{ios.marker, "modelSkipOrigin", 34, 1},
       }) {
    // at() throws if the name is missing, so a field dropped from a table fails the test instead
    // of being compared as a default value.
    const MobileFieldSpec layoutField = row.layout->fields.at(row.name);
    EXPECT_EQ(layoutField.propertyId, row.propertyId) << row.name;
    EXPECT_EQ(layoutField.typeCode, row.typeCode) << row.name;
  }
  EXPECT_FALSE(ios.plan->fields.contains("desc"));
  EXPECT_FALSE(android.plan->fields.contains("title"));
}

TEST(MobileRecordLayoutWalks, HandOutThePlansAndMarkersOfTheFile) {
  LmdbReader reader = openLmdbReader(openLmdbFile(mobileFixture("library/data/data.mdb")));
  std::vector<std::string> plans;
  auto planRecords = mobilePlanRecords(reader);
  while (auto record = planRecords.next()) plans.push_back(mobileRecordString(*record, "sid").value_or(""));
  // The walk hands out entries whose sid begins with "folder" along with the plans, so a caller
  // gets both kinds from it. A record without a sid would show up as an empty string.
  EXPECT_EQ(plans, (std::vector<std::string>{"folderA-0001", "folderB-0002", "planAAA-0003", "planBBB-0004",
                                             "planCCC-0005"}));
  int markers = 0;
  auto markerRecords = mobileMarkerRecords(reader);
  while (markerRecords.next()) ++markers;
  EXPECT_EQ(markers, 5);
  // The ids are those of the Android and the iOS marker entity; this file has entries under the
  // first alone.
  EXPECT_TRUE(hasMobileEntityEntries(reader, 6));
  EXPECT_FALSE(hasMobileEntityEntries(reader, 15));
  // The reader is closed after both walks, which fetch their records from it one next() at a time.
  closeLmdbReader(reader);
}

}  // namespace
}  // namespace orvane::user_data
