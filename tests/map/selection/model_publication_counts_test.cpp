/*
 * Checks the counts taken from a model before it is published, the errors that refuse a model, and
 * the English text shown for a publishing error. Models are passed as text, and a refusal arrives
 * as a thrown MarkerPublishError, which failureOf() turns into a value. The message tests then
 * cover the error kinds with and without a detail.
 */
#include "map/selection/model_publication_counts.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "common/markers/marker_publish_error.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::map {
namespace {

using common::MarkerPublishError;
using common::MarkerPublishErrorKind;

// Every face reuses the same three vertices, so only the face count grows. With 20,001 faces the
// text is about 160 kB, far below the size that is refused, so the face limit is what such a test
// reaches.
std::string trianglesObj(std::size_t faces) {
  std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  for (std::size_t i = 0; i < faces; ++i) text += "f 1 2 3\n";
  return text;
}

MarkerPublishError failureOf(std::string_view text, bool faceLimit) {
  try {
    modelCountsForPublication(text, faceLimit);
  } catch (const MarkerPublishError& error) {
    return error;
  }
  // ADD_FAILURE does not leave the function, so a placeholder error is returned after it. The text
  // is cut to 40 characters because one caller passes ten million.
  ADD_FAILURE() << "no error for " << text.substr(0, 40);
  return MarkerPublishError(MarkerPublishErrorKind::missingMarkerId);
}

TEST(ModelPublicationCounts, KmlGeometryIsNeverParsed) {
  // Blank lines, a # line and indentation come before the keyword and must not hide it. The result
  // is zero counts, not the error for missing geometry.
  const auto counts = modelCountsForPublication("\n  # route\n\n  kml_line 1 2 3\n", true);
  EXPECT_EQ(counts.faceCount, 0);
  EXPECT_EQ(counts.vertexCount, 0);
  EXPECT_EQ(modelCountsForPublication("   kml_circle 5 6 7", true).vertexCount, 0);
}

TEST(ModelPublicationCounts, CountsAndRefusals) {
  const auto counts = modelCountsForPublication(trianglesObj(2), true);
  EXPECT_EQ(counts.faceCount, 2);
  EXPECT_EQ(counts.vertexCount, 3);
  EXPECT_EQ(failureOf(trianglesObj(20'001), true).kind(), MarkerPublishErrorKind::modelTooManyFaces);
  EXPECT_EQ(modelCountsForPublication(trianglesObj(20'001), false).faceCount, 20'001);
  // The size is checked even with the face limit switched off.
  EXPECT_EQ(failureOf(std::string(10'000'001, '#'), false).kind(), MarkerPublishErrorKind::modelTooLarge);
  // A vertex without a face does not count as geometry. This refusal has no kind of its own: it
  // uses serverMessage and carries its text in the detail.
  const MarkerPublishError empty = failureOf("v 1 2 3\n", false);
  EXPECT_EQ(empty.kind(), MarkerPublishErrorKind::serverMessage);
  EXPECT_EQ(empty.detail(), "No 3D geometry found in the marker model.");
}

TEST(MarkerPublishErrorMessage, EveryKindHasItsEnglishText) {
  const auto messages = l10n::viviz::makeLocaleMessages("en");
  using Kind = MarkerPublishErrorKind;
  struct Case {
    Kind kind;
    std::optional<std::string> detail;
    std::string text;
  };
  // The detail is used differently by kind: serverRequestFailed puts it in the HTTP status or
  // shows "?" without it, serverMessage shows it as it stands or falls back to the missing-id
  // text, and serverNoObjectId does not show it at all.
  const Case cases[] = {
      {Kind::signInToPublish, {}, "Sign in before publishing a marker."},
      {Kind::signInToApprove, {}, "Sign in before approving a marker."},
      {Kind::adminOnlyApprove, {}, "Only admins can approve shared markers."},
      {Kind::signInToCorrect, {}, "Sign in before submitting a correction."},
      {Kind::missingMarkerId, {}, "Missing marker id."},
      {Kind::addVerificationNotes, {}, "Add verification notes before submitting."},
      {Kind::attachPhotoOrPlan, {}, "Attach a photo or plan before submitting."},
      {Kind::modelTooLarge, {}, "This model is too large to import."},
      {Kind::modelRequired, {}, "Add a model before resubmitting."},
      {Kind::modelTooManyFaces, {}, "This model has too many faces. Use a simpler model with 20000 faces or fewer."},
      {Kind::serverNoObjectId, "Marker", "The server did not return an id. Please try again."},
      {Kind::serverRequestFailed, "503", "The request failed (HTTP 503)."},
      {Kind::serverRequestFailed, {}, "The request failed (HTTP ?)."},
      {Kind::serverMessage, "Permission denied", "Permission denied"},
      {Kind::serverMessage, {}, "The server did not return an id. Please try again."},
  };
  for (const Case& c : cases) {
    const auto text =
        common::markerPublishErrorMessage(*messages, std::make_exception_ptr(MarkerPublishError(c.kind, c.detail)));
    EXPECT_EQ(text, c.text) << c.kind;
  }
  // Other exception types and a null pointer give no text, rather than a general message.
  EXPECT_EQ(common::markerPublishErrorMessage(*messages, std::make_exception_ptr(std::runtime_error("x"))),
            std::nullopt);
  EXPECT_EQ(common::markerPublishErrorMessage(*messages, nullptr), std::nullopt);
}

}  // namespace
}  // namespace orvane::map
