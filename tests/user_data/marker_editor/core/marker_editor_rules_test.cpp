/*
 * Checks four small rules of the editor, independent of each other: which photo picker failures
 * count as a cancellation, how photo files are named, the table of rating kinds with its label
 * keys and colours, and the key under which a draft is kept.
 */
#include <gtest/gtest.h>

#include "user_data/marker_editor/core/marker_draft_key.h"
#include "user_data/marker_editor/core/marker_photo_names.h"
#include "user_data/marker_editor/core/marker_rating_kinds.h"
#include "user_data/marker_editor/core/photo_pick_cancellation.h"

namespace orvane::user_data {
namespace {

// Words match in any letter case. The failure's text is searched with or without a platform code,
// so a row using "x" as its text shows that the code or the message alone decided.
TEST(PhotoPickCancellation, CancellationWordsInCodeMessageOrText) {
  struct Case {
    PhotoPickFailure failure;
    bool cancelled;
  };
  const Case cases[] = {
      {{"USER_CANCELLED", std::nullopt, "x"}, true},
      {{"picker", "Image not selected", "x"}, true},
      {{"picker", std::nullopt, "The user chose No Media"}, true},
      {{"denied", "Photo library permission denied", "denied"}, false},
      {{std::nullopt, std::nullopt, "Operation CANCELED by user"}, true},
      {{std::nullopt, std::nullopt, "no photo was chosen"}, true},
      {{std::nullopt, std::nullopt, "No image"}, true},
      {{std::nullopt, "cancel", "x"}, false},  // a message counts only with a platform code
      {{std::nullopt, std::nullopt, "disk full"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure.text);
    EXPECT_EQ(isPhotoPickCancellation(c.failure), c.cancelled);
  }
}

// The extension is lowercased and kept up to ten characters after the dot; eleven, none, or a
// hyphen among them fall back to "jpg".
TEST(MarkerPhotoNames, ExtensionIsKeptOnlyWhenPlain) {
  EXPECT_EQ(markerPhotoFileName(1700000000123456, ".PNG"), "m_1700000000123456.png");
  EXPECT_EQ(markerPhotoFileName(5, ".heic"), "m_5.heic");
  EXPECT_EQ(markerPhotoFileName(5, ""), "m_5.jpg");
  EXPECT_EQ(markerPhotoFileName(5, "."), "m_5.jpg");
  EXPECT_EQ(markerPhotoFileName(5, ".abcdefghijk"), "m_5.jpg");
  EXPECT_EQ(markerPhotoFileName(5, ".abcdefghij"), "m_5.abcdefghij");
  EXPECT_EQ(markerPhotoFileName(5, ".j-g"), "m_5.jpg");
}

TEST(MarkerRatingKinds, TableAndLabelKeys) {
  const char* keys[] = {"scenic", "photographic", "road", "trail", "protection", "permit"};
  const char* titles[] = {"udl_rating_scenic_value",      "udl_rating_photographic_interest",
                          "udl_rating_road_difficulty",   "udl_rating_trail_difficulty",
                          "udl_rating_protection_status", "udl_rating_permit_status"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(kRatingKinds[i].key, keys[i]);
    EXPECT_EQ(kRatingKinds[i].legacyKey, "r" + std::to_string(i + 1));
    EXPECT_EQ(kRatingKinds[i].titleKey, titles[i]);
    EXPECT_EQ(kRatingKinds[i].position(), i + 1);
    EXPECT_EQ(kRatingKinds[i].higherIsBetter, i < 2);
  }
  // Label keys use their own short stems, "photo" and "protect", not the kind's key.
  EXPECT_EQ(ratingShortLabelKey(kRatingKinds[1], 0), "me_rating_photo_short_0");
  EXPECT_EQ(ratingLongLabelKey(kRatingKinds[4], 5), "me_rating_protect_long_5");
  // Indexed by grade, so a further grade needs a further entry in both arrays. Where higher is
  // better, grade 5 gives step 1; where it is worse, step 3. Grades 2 and 3 share step 2 on both
  // scales.
  const int better[] = {0, 0, 2, 2, 1, 1};
  const int worse[] = {1, 1, 2, 2, 3, 3};
  for (int grade = 0; grade < kRatingGrades; ++grade) {
    EXPECT_EQ(ratingColourStep(kRatingKinds[0], grade), better[grade]);
    EXPECT_EQ(ratingColourStep(kRatingKinds[2], grade), worse[grade]);
  }
}

// A sid decides the key alone. Without one, the position rounded to five decimals and the purpose
// form it, so two new markers that agree in these share a draft.
TEST(MarkerDraftKey, SidOrPositionAndPurpose) {
  EXPECT_EQ(markerDraftKey(std::string("abc"), 1, 2, "general"), "marker_editor_draft_abc");
  EXPECT_EQ(markerDraftKey(std::nullopt, 47.123456, -8.5, "cameraSpot"),
            "marker_editor_draft_47.12346_-8.50000_cameraSpot");
}

}  // namespace
}  // namespace orvane::user_data
