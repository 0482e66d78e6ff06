/*
 * Checks the logic behind the marker correction sheet, which keeps its numbers as typed text.
 * Initial fields come from a stored override or, field by field, from the published values;
 * editedOverride() parses them again and keeps only what differs from the published marker.
 * Further tests cover the distance warning, rotation, linked sizes, the order of submit
 * requirements, and the names given to photos and plans. The functions take their inputs as
 * arguments, and the same unit flag must be used for filling and reading the fields.
 */
#include "map/selection/override/core/marker_override_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {
namespace {

using user_data::MarkerOverride;

// The width is exactly 10 ft, which gives short text in feet but a rounded 3.05 in metres. The
// tests use both.
PublishedModelValues tower() {
  PublishedModelValues published;
  published.latitude = 35.123456;
  published.longitude = 139.654321;
  // No base height: a stored 0 reads as not set.
  published.width = 3.048;
  published.height = 12;
  published.rotation = 30;
  published.fromSeaLevel = false;
  published.hasModel = true;
  return published;
}

TEST(MarkerOverrideNumberText, TrimsZerosAndThePointBeforeThem) {
  struct Case {
    double value;
    std::string two;
    std::string six;
  };
  // The value is rounded first and trimmed afterwards. -0.001 rounds to zero at two places, and
  // the minus sign goes with it. 0.105 is stored slightly below its decimal value, so it rounds to
  // 0.10 and is trimmed to 0.1.
  const std::vector<Case> cases = {
      {12.5, "12.5", "12.5"},       {3, "3", "3"},          {0, "0", "0"},
      {-0.001, "0", "-0.001"},      {100, "100", "100"},    {35.1234565, "35.12", "35.123457"},
      {0.105, "0.1", "0.105"},      {-12.25, "-12.25", "-12.25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatTrimmed2(c.value), c.two) << c.value;
    EXPECT_EQ(formatTrimmed6(c.value), c.six) << c.value;
  }
  EXPECT_EQ(formatTrimmed6(std::nullopt), "");
}

TEST(MarkerOverrideNumberText, ReadsOnlyPlainDecimals) {
  EXPECT_EQ(parseFieldNumber(" 12.5 "), 12.5);
  EXPECT_EQ(parseFieldNumber("-3"), -3);
  EXPECT_EQ(parseFieldNumber("+4"), 4);
  // An exponent is accepted, though hex, "inf" and "nan" are refused below. The whole text must be
  // a number, so "12m" is not read as 12.
  EXPECT_EQ(parseFieldNumber("1e3"), 1000);
  for (const char* bad : {"", "   ", "abc", "12m", "inf", "nan", "1,5", "+", "--1", "0x10"}) {
    EXPECT_FALSE(parseFieldNumber(bad)) << bad;
  }
}

TEST(MarkerOverrideNumberText, LengthsFollowTheUnitSystem) {
  EXPECT_EQ(formatLengthField(3.048, true), "10");
  EXPECT_EQ(formatLengthField(3.048, false), "3.05");
  EXPECT_EQ(formatLengthField(std::nullopt, false), "");
  // 10 ft times 0.3048 is 3.048 m.
  EXPECT_NEAR(*parseLengthMetres("10", true), 3.048, 1e-9);
  EXPECT_EQ(parseLengthMetres("10", false), 10);
  EXPECT_FALSE(parseLengthMetres("ten", true));
  EXPECT_STREQ(lengthUnitSuffix(true), "ft");
  EXPECT_STREQ(lengthUnitSuffix(false), "m");
}

TEST(MarkerOverrideInitialState, TheStoredOverrideWinsOverThePublishedValues) {
  MarkerOverride saved;
  saved.latitude = 35.5;
  saved.widthMeters = 4;
  saved.rotationDegrees = 90;
  saved.photoNames = {"m_1.jpg"};
  saved.planFileName = "Sunset.ruv";
  saved.planJson = "{\"title\":\"Sunset\"}";
  saved.fromSeaLevel = true;
  const MarkerOverrideFields fields = initialOverrideFields(saved, tower(), false);
  EXPECT_EQ(fields.latitude, "35.5");
  // The fallback works for each field separately: the stored override has a latitude but no
  // longitude, so the published longitude appears beside it.
  EXPECT_EQ(fields.longitude, "139.654321");
  EXPECT_EQ(fields.elevation, "") << "neither override nor marker has a base height";
  EXPECT_EQ(fields.width, "4");
  EXPECT_EQ(fields.height, "12");
  EXPECT_EQ(fields.rotation, "90");
  EXPECT_EQ(fields.photoNames, std::vector<std::string>{"m_1.jpg"});
  ASSERT_TRUE(fields.plan);
  EXPECT_EQ(fields.plan->fileName, "Sunset.ruv");
  EXPECT_TRUE(fields.fromSeaLevel);
  EXPECT_FALSE(fields.hidden);
}

// A plan needs both a file name and a text that is not blank; each half is left blank in turn.
TEST(MarkerOverrideInitialState, ABlankPlanIsNotAttached) {
  MarkerOverride saved;
  saved.planFileName = "Plan.ruv";
  saved.planJson = "  ";
  EXPECT_FALSE(initialOverrideFields(saved, tower(), false).plan);
  saved.planFileName = "";
  saved.planJson = "{}";
  EXPECT_FALSE(initialOverrideFields(saved, tower(), false).plan);
}

TEST(MarkerOverrideInitialState, WithoutAPublishedMarkerEveryFieldIsEmpty) {
  const MarkerOverrideFields fields = initialOverrideFields(std::nullopt, {}, false);
  EXPECT_EQ(fields.latitude, "");
  EXPECT_EQ(fields.width, "");
  EXPECT_EQ(fields.rotation, "");
  EXPECT_FALSE(fields.fromSeaLevel);
  // With no size known from either source, the base falls back to 1 by 1.
  const BaseModelSize base = baseModelSize(std::nullopt, {});
  EXPECT_EQ(base.width, 1);
  EXPECT_EQ(base.height, 1);
}

// The hide tab is chosen only if hiding is the sole change to the marker's placement. Once the
// base mode is stored as well, the sheet opens on the position tab.
TEST(MarkerOverrideInitialState, OnlyAHidingOverrideOpensOnTheHideTab) {
  EXPECT_EQ(initialOverrideTab(std::nullopt), MarkerOverrideTab::position);
  MarkerOverride hides;
  hides.hidden = true;
  EXPECT_EQ(initialOverrideTab(hides), MarkerOverrideTab::hide);
  hides.photoNames = {"m_1.jpg"};
  EXPECT_EQ(initialOverrideTab(hides), MarkerOverrideTab::hide) << "photos do not change the placement";
  hides.fromSeaLevel = true;
  EXPECT_EQ(initialOverrideTab(hides), MarkerOverrideTab::position);
}

TEST(MarkerOverrideEdits, ValuesWithinTheToleranceStayUnset) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*edit)(MarkerOverrideFields&);
    bool latitudeSet;
    bool widthSet;
    bool rotationSet;
  };
  // The tolerance has to absorb the rounding of the fields. The published width 3.048 is shown as
  // "3.05", which reads back 0.002 off and must not count as an edit. 3.052 is 0.004 off and stays
  // unset, while 3.053 is 0.005 off and is stored. For latitude the step lies between 0.0000004
  // and 0.0000005. Text that cannot be parsed counts as no edit.
  const std::vector<Case> cases = {
      {"untouched", [](MarkerOverrideFields&) {}, false, false, false},
      {"latitude +0.0000004", [](MarkerOverrideFields& f) { f.latitude = "35.1234564"; }, false, false, false},
      {"latitude +0.0000005", [](MarkerOverrideFields& f) { f.latitude = "35.1234565"; }, true, false, false},
      {"latitude unparsable", [](MarkerOverrideFields& f) { f.latitude = "north"; }, false, false, false},
      {"width +0.004 m", [](MarkerOverrideFields& f) { f.width = "3.052"; }, false, false, false},
      {"width +0.005 m", [](MarkerOverrideFields& f) { f.width = "3.053"; }, false, true, false},
      {"rotation +0.004", [](MarkerOverrideFields& f) { f.rotation = "30.004"; }, false, false, false},
      {"rotation +1", [](MarkerOverrideFields& f) { f.rotation = "31"; }, false, false, true},
  };
  for (const Case& c : cases) {
    MarkerOverrideFields fields = initialOverrideFields(std::nullopt, tower(), false);
    c.edit(fields);
    const MarkerOverride edited = editedOverride(fields, tower(), false);
    EXPECT_EQ(edited.latitude.has_value(), c.latitudeSet) << c.name;
    EXPECT_EQ(edited.widthMeters.has_value(), c.widthSet) << c.name;
    EXPECT_EQ(edited.rotationDegrees.has_value(), c.rotationSet) << c.name;
    EXPECT_EQ(positionTabChanged(fields, tower(), false), c.latitudeSet || c.widthSet || c.rotationSet) << c.name;
  }
}

TEST(MarkerOverrideEdits, FeetAreStoredAsMetres) {
  MarkerOverrideFields fields = initialOverrideFields(std::nullopt, tower(), true);
  EXPECT_EQ(fields.width, "10");
  EXPECT_FALSE(editedOverride(fields, tower(), true).widthMeters) << "3048 thousandths typed back as 10 ft";
  fields.width = "20";
  ASSERT_TRUE(editedOverride(fields, tower(), true).widthMeters);
  // 20 ft times 0.3048 is 6.096 m; the override holds metres whatever unit was typed.
  EXPECT_NEAR(*editedOverride(fields, tower(), true).widthMeters, 6.096, 1e-9);
}

TEST(MarkerOverrideEdits, AnyBaseHeightCountsWhenNoneIsPublished) {
  MarkerOverrideFields fields = initialOverrideFields(std::nullopt, tower(), false);
  EXPECT_EQ(fields.elevation, "");
  // With no published base height there is nothing to compare with, so even 0 is a real value here
  // and differs from an empty field.
  fields.elevation = "0";
  EXPECT_EQ(editedOverride(fields, tower(), false).bottomElevationMeters, 0.0);
  EXPECT_TRUE(elevationTabChanged(fields, tower(), false));
  EXPECT_TRUE(hasGeometryCorrection(fields, tower(), false));
  EXPECT_FALSE(positionTabChanged(fields, tower(), false));
}

TEST(MarkerOverrideEdits, TheBaseModeCountsOnlyForTheElevationTab) {
  MarkerOverrideFields fields = initialOverrideFields(std::nullopt, tower(), false);
  fields.fromSeaLevel = true;
  const MarkerOverride edited = editedOverride(fields, tower(), false);
  EXPECT_EQ(edited.fromSeaLevel, true);
  EXPECT_TRUE(elevationTabChanged(fields, tower(), false));
  // Switching the base mode marks the elevation tab as changed but is not a geometry correction by
  // itself, so code that asks for a correction must not rely on the tab flag.
  EXPECT_FALSE(hasGeometryCorrection(fields, tower(), false));
  fields.fromSeaLevel = false;
  // tower() publishes false, so switching back leaves the override unset instead of storing false.
  EXPECT_FALSE(editedOverride(fields, tower(), false).fromSeaLevel);
}

// These values are copied as they are, with no comparison against the published marker, and none
// of them makes a geometry correction.
TEST(MarkerOverrideEdits, HiddenPhotosAndPlanAlwaysCarryOver) {
  MarkerOverrideFields fields = initialOverrideFields(std::nullopt, tower(), false);
  EXPECT_EQ(editedOverride(fields, tower(), false), MarkerOverride{}) << "the untouched sheet edits nothing";
  fields.hidden = true;
  fields.photoNames = {"a.jpg", "b.jpg"};
  fields.plan = AttachedPlanText{"Plan.ruv", "{}"};
  const MarkerOverride edited = editedOverride(fields, tower(), false);
  EXPECT_TRUE(edited.hidden);
  EXPECT_EQ(edited.photoNames, (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(edited.planFileName, "Plan.ruv");
  EXPECT_EQ(edited.planJson, "{}");
  EXPECT_FALSE(hasGeometryCorrection(fields, tower(), false));
}

TEST(MarkerOverrideEdits, WithoutAPublishedMarkerEveryParsedFieldCounts) {
  MarkerOverrideFields fields;
  fields.latitude = "10";
  // Zero counts as an edit here, since no published rotation exists for it to match. The width
  // below cannot be parsed and is dropped.
  fields.rotation = "0";
  fields.width = "oops";
  const MarkerOverride edited = editedOverride(fields, {}, false);
  EXPECT_EQ(edited.latitude, 10.0);
  EXPECT_EQ(edited.rotationDegrees, 0.0);
  EXPECT_FALSE(edited.widthMeters);
  EXPECT_FALSE(farOverrideDistance(fields, {})) << "no distance check without a published point";
  EXPECT_FALSE(distanceFromPublished(fields, {}));
}

TEST(MarkerOverrideDistance, OnlyMoreThanAKilometreAsksForConfirmation) {
  const PublishedModelValues published = [] {
    PublishedModelValues p;
    p.latitude = 0;
    p.longitude = 0;
    return p;
  }();
  // One degree of longitude on the equator is 111319.49 m on WGS-84.
  const auto fieldsAt = [](double metresEast) {
    MarkerOverrideFields fields;
    fields.latitude = "0";
    // std::to_string keeps six decimals, so positions move in steps of about 0.11 m. 1000.1 m
    // becomes 0.008984 degrees, which is 1000.094 m: still over the limit and within the 0.01 m
    // allowed below. 999.99 m becomes 0.008983 degrees, or 999.983 m.
    fields.longitude = std::to_string(metresEast / 111319.490793);
    return fields;
  };
  EXPECT_FALSE(farOverrideDistance(fieldsAt(999.9), published));
  EXPECT_FALSE(farOverrideDistance(fieldsAt(1000.0 - 0.01), published));
  const auto far = farOverrideDistance(fieldsAt(1000.1), published);
  ASSERT_TRUE(far);
  EXPECT_NEAR(*far, 1000.1, 0.01);
  MarkerOverrideFields unchanged = fieldsAt(0);
  EXPECT_FALSE(farOverrideDistance(unchanged, published));
}

TEST(MarkerOverrideDistance, TypedPositionFallsBackPerCoordinate) {
  MarkerOverrideFields fields = initialOverrideFields(std::nullopt, tower(), false);
  fields.latitude = "x";
  fields.longitude = "140";
  // The unreadable latitude is replaced by the published one while the typed longitude is kept.
  // Without a published marker the missing coordinate becomes 0.
  EXPECT_EQ(typedPosition(fields, tower()), (common::GeoPoint{35.123456, 140}));
  EXPECT_EQ(typedPosition(fields, {}), (common::GeoPoint{0, 140}));
  fields.longitude = "139.654321";
  fields.latitude = "35.123456";
  EXPECT_NEAR(*distanceFromPublished(fields, tower()), 0, 1e-9);
}

TEST(MarkerOverrideRotation, IsNormalisedIntoOneTurn) {
  MarkerOverrideFields fields;
  fields.rotation = "370";
  // 370 loses one turn and gives 10; -90 gains one and gives 270. An empty field takes the
  // published 30, or 0 if there is none.
  EXPECT_DOUBLE_EQ(currentRotation(fields, tower()), 10);
  fields.rotation = "-90";
  EXPECT_DOUBLE_EQ(currentRotation(fields, tower()), 270);
  fields.rotation = "";
  EXPECT_DOUBLE_EQ(currentRotation(fields, tower()), 30);
  EXPECT_DOUBLE_EQ(currentRotation(fields, {}), 0);
}

TEST(MarkerOverrideSize, LinkedFieldsKeepTheFirstAspect) {
  MarkerOverrideFields fields;
  fields.width = "4";
  fields.height = "2";
  std::optional<double> aspect;
  // The aspect is taken from the old fields, 4 / 2 = 2, before the new width is written, so 6
  // gives a height of 3. The caller owns the aspect and passes it to every edit; the next call
  // reuses 2, and a height of 5 gives a width of 10.
  setLengthField(fields, OverrideLengthField::width, 6, true, aspect);
  EXPECT_EQ(fields.width, "6");
  EXPECT_EQ(fields.height, "3");
  setLengthField(fields, OverrideLengthField::height, 5, true, aspect);
  EXPECT_EQ(fields.width, "10");
  // Toggling the link forgets the aspect; the next edit locks the new one.
  aspect.reset();
  fields.width = "9";
  // The fields now hold 9 and 5, so the new aspect is 1.8 and a width of 18 gives a height of 10.
  setLengthField(fields, OverrideLengthField::width, 18, true, aspect);
  EXPECT_EQ(fields.height, "10") << "locked at 9 / 5";
}

TEST(MarkerOverrideSize, UnlinkedOrUnparsableFieldsLockNothing) {
  MarkerOverrideFields fields;
  fields.width = "4";
  fields.height = "wide";
  std::optional<double> aspect;
  // Without two readable lengths there is no aspect to lock, so the other field keeps its text
  // even though the link is on.
  setLengthField(fields, OverrideLengthField::width, 6, true, aspect);
  EXPECT_FALSE(aspect);
  EXPECT_EQ(fields.height, "wide");
  fields.height = "2";
  setLengthField(fields, OverrideLengthField::width, 8, false, aspect);
  EXPECT_FALSE(aspect);
  EXPECT_EQ(fields.height, "2");
}

TEST(MarkerOverrideSize, ScaleRatiosAreOverTheBaseSize) {
  MarkerOverrideFields fields;
  fields.width = "6";
  fields.height = "";
  // The width gives 6 / 3 = 2. An empty height counts as the base height itself, so its ratio is
  // 1.
  const auto [width, height] = currentScaleRatios(fields, {3, 12}, false);
  EXPECT_DOUBLE_EQ(width, 2);
  EXPECT_DOUBLE_EQ(height, 1);
  // A base width of 0 is raised to 0.001 before dividing, which gives 6 / 0.001 = 6000 instead of
  // infinity.
  const auto tiny = currentScaleRatios(fields, {0, 12}, false);
  EXPECT_DOUBLE_EQ(tiny.first, 6000) << "the base is at least 1 mm";
}

TEST(CorrectionRequirements, AreCheckedInOrder) {
  struct Case {
    bool geometry, photo, plan;
    const char* notes;
    std::optional<SubmitRequirement> expected;
  };
  // The first unmet requirement is reported, so the order of the checks matters. The attachment
  // answer is for photo and plan both missing; with one of them present, the other is named. Notes
  // made only of white space count as missing.
  const std::vector<Case> cases = {
      {false, true, true, "ok", SubmitRequirement::correction},
      {true, false, false, "", SubmitRequirement::attachment},
      {true, false, true, "", SubmitRequirement::photo},
      {true, true, false, "", SubmitRequirement::plan},
      {true, true, true, "  \n", SubmitRequirement::notes},
      {true, true, true, "Checked on site", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(missingSubmitRequirement(c.geometry, c.photo, c.plan, c.notes), c.expected)
        << c.geometry << c.photo << c.plan << c.notes;
  }
}

TEST(CorrectionPhotos, StoredNamesKeepASafeExtension) {
  struct Case {
    const char* picked;
    const char* stored;
  };
  // The text after the last dot is kept in lower case if it has one to ten plain characters;
  // otherwise jpg is used. "abcdefghij" has ten and stays, eleven are too many, and "jpeg_large"
  // has ten but fails on the underscore. The leading dot of ".profile" starts no extension, and no
  // slash from the picked name reaches the stored one.
  const std::vector<Case> cases = {
      {"IMG_0042.HEIC", "m_1718000000000000.heic"}, {"photo.JPEG", "m_1718000000000000.jpeg"},
      {"scan.tar.gz", "m_1718000000000000.gz"},     {".profile", "m_1718000000000000.jpg"},
      {"README", "m_1718000000000000.jpg"},         {"x.jpeg_large", "m_1718000000000000.jpg"},
      {"a.", "m_1718000000000000.jpg"},             {"a.abcdefghijk", "m_1718000000000000.jpg"},
      {"a.abcdefghij", "m_1718000000000000.abcdefghij"},
      {"../../etc/x.p/ng", "m_1718000000000000.jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(markerPhotoFileName(c.picked, 1718000000000000), c.stored) << c.picked;
}

TEST(CorrectionPhotos, TheFirstFourStay) {
  // Photos already attached come first and the limit is four, so c and d fill the two free places
  // and the other four are dropped.
  EXPECT_EQ(addCorrectionPhotos({"a", "b"}, {"c", "d", "e", "f", "g", "h"}),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(addCorrectionPhotos({"a"}, {}), std::vector<std::string>{"a"});
}

TEST(CorrectionPlan, TitlesBecomeSafeStems) {
  struct Case {
    std::optional<std::string> title;
    const char* stem;
  };
  // A run of spaces, underscores and forbidden characters becomes one underscore, and underscores
  // at the ends are removed: "Sunset / Moon: Rise?" loses " / " and ": " to single underscores and
  // its "?" altogether. Dots stay, as in "Mt._Fuji". If nothing is left, the stem is "Plan".
  const std::vector<Case> cases = {
      {"  Sunset / Moon: Rise?  ", "Sunset_Moon_Rise"},
      {"   ", "Plan"},
      {"???", "Plan"},
      {std::nullopt, "Plan"},
      {"__a__b__", "a_b"},
      {"C:\\plans\\*<x>|\"y\"", "C_plans_x_y"},
      {"Mt. Fuji", "Mt._Fuji"},
  };
  for (const Case& c : cases) EXPECT_EQ(sanitizePlanFileName(c.title), c.stem) << c.title.value_or("<none>");
}

}  // namespace
}  // namespace orvane::map
