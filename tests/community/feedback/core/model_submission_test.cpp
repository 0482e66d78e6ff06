/*
 * Follows model submissions from the backend's JSON to the lists built from them: reading, the
 * time to show, sorting and filtering, review reasons, paging and icon colours. The readers are
 * strict, so a mistyped field fails the whole read with ModelSubmissionFormatError, although an
 * unreadable date only leaves its time empty. Review queue pages are merged as JSON and keep
 * duplicates, while SubmissionPages holds one entry per marker id and returns the offset to ask
 * for next.
 */
#include "community/feedback/core/model_submission.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "community/feedback/core/model_icon_colour.h"
#include "community/feedback/core/model_review_pages.h"
#include "community/feedback/core/review_reasons.h"
#include "community/feedback/core/submission_sort.h"

namespace orvane::community {
namespace {

using nlohmann::json;

// The text has to be valid JSON, because json::parse throws its own error type before the reader
// runs.
ModelSubmission read(const char* text) { return readModelSubmission(json::parse(text)); }

TEST(ModelSubmissionTest, ReadsTheBackendObject) {
  // The icon number is cut and not rounded, so 12.7 gives 12. With no status given, the submission
  // counts as pending.
  const ModelSubmission plain = read(R"({"markerId": "m1", "iconID": 12.7})");
  EXPECT_EQ(plain.status, "pending");
  EXPECT_TRUE(plain.isPending());
  EXPECT_EQ(plain.iconId, 12);
  EXPECT_EQ(plain.submissionId, "");
  EXPECT_FALSE(plain.reasonCode);

  // Shows both accepted forms of a date: an object that holds the text under "iso", and the bare
  // text.
  const ModelSubmission dated = read(R"({"markerId": "m1", "status": "odd_state",
      "submittedAt": {"__type": "Date", "iso": "2026-03-04T05:06:07.000Z"}, "updatedAt": "2026-03-05T00:00:00Z"})");
  EXPECT_EQ(dated.status, "odd_state") << "an unknown status is kept";
  ASSERT_TRUE(dated.submittedAt);
  EXPECT_FALSE(dated.submittedAt->isUtc()) << "read in local time";
  // Going back to UTC before reading the hour keeps the check independent of the time zone of the
  // machine.
  EXPECT_EQ(dated.submittedAt->toUtc().hour(), 5);
  ASSERT_TRUE(dated.modifiedAt) << "updatedAt stands in for a missing modifiedAt";
  EXPECT_EQ(dated.modifiedAt->toUtc().day(), 5);

  // Dates are exempt from the strict type rule: neither a text that is no date nor a number fails
  // the read.
  const ModelSubmission unparsable = read(R"({"markerId": "m", "submittedAt": "yesterday", "reviewedAt": 5})");
  EXPECT_FALSE(unparsable.submittedAt);
  EXPECT_FALSE(unparsable.reviewedAt);
}

TEST(ModelSubmissionTest, AWrongTypeFailsTheRead) {
  // A null status fails although a missing one is accepted as pending. 1e300 is a number, but far
  // too large for an integer icon id.
  for (const char* text : {R"({})", R"({"markerId": 5})", R"({"markerId": "m", "name": 3})",
                           R"({"markerId": "m", "status": null})", R"({"markerId": "m", "iconID": "7"})",
                           R"({"markerId": "m", "reasonCode": []})", R"({"markerId": "m", "iconID": 1e300})", R"([])"}) {
    EXPECT_THROW(read(text), ModelSubmissionFormatError) << text;
  }
}

TEST(ModelSubmissionTest, TheShownTimeFollowsTheStatus) {
  const auto time = [](const char* iso) { return base::DateTime::parse(iso); };
  // One submission is changed step by step, so each check relies on the fields set before it.
  ModelSubmission submission{.markerId = "m", .status = "rejected"};
  submission.submittedAt = time("2026-01-01T00:00:00Z");
  submission.modifiedAt = time("2026-01-03T00:00:00Z");
  EXPECT_EQ(submission.displayTime(), submission.modifiedAt);
  EXPECT_TRUE(submission.showsModifiedTime());
  submission.reviewedAt = time("2026-01-02T00:00:00Z");
  // The review time wins although it is a day older than the change time, so the choice goes by
  // field and not by the latest date.
  EXPECT_EQ(submission.displayTime(), submission.reviewedAt);
  EXPECT_FALSE(submission.showsModifiedTime());
  submission.status = "pending";
  // Review and change times are still set here, but a pending submission ignores both.
  EXPECT_EQ(submission.displayTime(), submission.submittedAt);
  EXPECT_FALSE(submission.showsModifiedTime());
  submission.submittedAt.reset();
  EXPECT_FALSE(submission.displayTime()) << "a pending one shows its submission time or none";
}

// Reduces a list to its marker ids, so an expected order can be written as a short list.
std::vector<std::string> markers(const std::vector<ModelSubmission>& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s.markerId);
  return out;
}

TEST(SubmissionSortTest, TheTableOfOrders) {
  struct Row {
    SubmissionSort sort;
    const char* name;
    const char* menuKey;
    const char* buttonKey;
    const char* arrow;
  };
  const std::vector<Row> table{
      {SubmissionSort::newest, "newest", "msub_time_newest", "text_time", "\u2193"},
      {SubmissionSort::oldest, "oldest", "msub_time_oldest", "text_time", "\u2191"},
      {SubmissionSort::nameAscending, "nameAscending", "msub_name_ascending", "text_name", "\u2191"},
      {SubmissionSort::nameDescending, "nameDescending", "msub_name_descending", "text_name", "\u2193"},
  };
  // An assertion and not an expectation: with different sizes the loop below could index past the
  // end. The comparison by index also fixes the order of kSubmissionSorts.
  ASSERT_EQ(kSubmissionSorts.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(kSubmissionSorts[i], table[i].sort);
    EXPECT_EQ(submissionSortName(table[i].sort), table[i].name);
    EXPECT_EQ(submissionSortMenuKey(table[i].sort), table[i].menuKey);
    EXPECT_EQ(submissionSortButtonKey(table[i].sort), table[i].buttonKey);
    EXPECT_EQ(submissionSortArrow(table[i].sort), table[i].arrow);
  }
}

TEST(SubmissionSortTest, FiltersAndSortsTheRows) {
  const auto at = [](const char* iso) { return std::optional(base::DateTime::parse(iso)); };
  // Marker ids, names and dates run in different orders, so sorting by the wrong field shows up. b
  // and e have no date, and "alpha" and "Alpha" differ only in case.
  std::vector<ModelSubmission> list{
      {.markerId = "c", .name = "alpha", .status = "approved", .submittedAt = at("2026-01-02T00:00:00Z")},
      {.markerId = "a", .name = "Alpha", .status = "approved", .submittedAt = at("2026-01-03T00:00:00Z")},
      {.markerId = "b", .name = "beta", .status = "rejected"},
      {.markerId = "d", .name = "Gamma", .status = "approved", .submittedAt = at("2026-01-01T00:00:00Z")},
      {.markerId = "e", .name = "delta", .status = "pending"},
      {.markerId = "f", .name = "eps", .status = "changes_requested", .submittedAt = at("2026-01-04T00:00:00Z")},
  };
  EXPECT_EQ(markers(visibleSubmissions(list, SubmissionSort::nameAscending, "all")),
            (std::vector<std::string>{"a", "c", "b", "e", "f", "d"}))
      << "alpha and Alpha are equal and ordered by marker id";
  // This is not the ascending list reversed: the equal names a and c stay in marker id order in
  // both directions.
  EXPECT_EQ(markers(visibleSubmissions(list, SubmissionSort::nameDescending, "all")),
            (std::vector<std::string>{"d", "f", "e", "b", "a", "c"}));
  EXPECT_EQ(markers(visibleSubmissions(list, SubmissionSort::newest, "all")),
            (std::vector<std::string>{"f", "a", "c", "d", "b", "e"}))
      << "undated last";
  EXPECT_EQ(markers(visibleSubmissions(list, SubmissionSort::oldest, "all")),
            (std::vector<std::string>{"d", "c", "a", "f", "b", "e"}))
      << "undated last in both orders";
  EXPECT_EQ(markers(visibleSubmissions(list, SubmissionSort::newest, "rejected")), (std::vector<std::string>{"b"}));
  // "all" is a filter word and not a status, so it also counts the pending and changes_requested
  // rows.
  EXPECT_EQ(countSubmissions(list, "all"), 6u);
  EXPECT_EQ(countSubmissions(list, "approved"), 3u);
  EXPECT_EQ(countSubmissions(list, "rejected"), 1u);
}

TEST(ReviewReasonsTest, TheTableOfCodes) {
  const std::vector<std::pair<std::string, std::string>> table{
      {"unverified", "msub_reason_unverified"}, {"better_model", "msub_reason_better"},
      {"reality_mismatch", "msub_reason_mismatch"}, {"unsuitable", "msub_reason_unsuitable"},
      {"rights", "msub_reason_rights"}, {"unusable", "msub_reason_unusable"}, {"other", "msub_reason_other"}};
  ASSERT_EQ(kReviewReasons.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(kReviewReasons[i].code, table[i].first);
    EXPECT_EQ(reviewReasonLabelKey(table[i].first), table[i].second);
    EXPECT_TRUE(isReviewReasonCode(table[i].first));
  }
  // An unknown code is shown with the label of "other" but does not pass as a valid code, so
  // displaying is more tolerant than checking.
  EXPECT_EQ(reviewReasonLabelKey("made_up"), "msub_reason_other");
  EXPECT_FALSE(isReviewReasonCode("made_up"));
  // The flag decides whether the label is put above the note. With an empty note no line break is
  // left behind, and without the flag the note stands alone.
  EXPECT_EQ(reviewReasonText(true, "Rights", "see mail"), "Rights\nsee mail");
  EXPECT_EQ(reviewReasonText(true, "Rights", ""), "Rights");
  EXPECT_EQ(reviewReasonText(false, "Rights", "fine"), "fine");
  EXPECT_EQ(trimmedNote("  \n note \t"), "note");
  EXPECT_EQ(trimmedNote("   "), "");
}

TEST(ModelReviewPagesTest, QueueRowsAndLoadMore) {
  // This first page is used again below, for the merge and for the marker's place.
  const json answer = json::parse(R"({"items": [{"markerId": "m1", "authorName": "Ann",
      "marker": {"objectId": "m1", "location": {"latitude": 46.5, "longitude": 7.5}}}, {"markerId": "m2"}],
      "hasMore": true, "nextOffset": 2.9})");
  const auto rows = readReviewQueueRows(answer);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].authorName, "Ann");
  EXPECT_TRUE(rows[1].marker.empty());
  EXPECT_TRUE(answerHasMore(answer));
  EXPECT_FALSE(answerHasMore(json{{"hasMore", "true"}}));
  EXPECT_EQ(answerNextOffset(answer), 2);
  // More rows without an offset is an error in the review queue, whereas SubmissionPages falls
  // back to a step of 20.
  EXPECT_THROW(answerNextOffset(json{{"hasMore", true}}), ModelSubmissionFormatError);
  // Missing items mean an empty page, but items of the wrong type fail, as the next cases show.
  EXPECT_TRUE(readReviewQueueRows(json::object()).empty());
  for (const char* bad : {R"({"items": {}})", R"({"items": [5]})", R"({"items": [{"markerId": "m", "marker": 1}]})",
                          R"({"items": [{"markerId": "m", "authorName": 1}]})"}) {
    EXPECT_THROW(readReviewQueueRows(json::parse(bad)), ModelSubmissionFormatError) << bad;
  }
  // Two rows and one more make three, with m2 in there twice. hasMore comes from the newer page,
  // and the old nextOffset must go, or a later request could start from a stale position.
  const json merged = appendReviewQueuePage(answer, json::parse(R"({"items": [{"markerId": "m2"}], "hasMore": false})"));
  EXPECT_EQ(merged["items"].size(), 3u) << "no de-duplication";
  EXPECT_FALSE(answerHasMore(merged));
  EXPECT_FALSE(merged.contains("nextOffset"));

  const auto place = readQueueMarkerPlace(rows[0].marker);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->markerId, "m1");
  EXPECT_EQ(place->latitude, 46.5);
  // A latitude sent as text, or one of 91 and so beyond the pole, gives no place; neither throws.
  EXPECT_FALSE(readQueueMarkerPlace(json::parse(R"({"location": {"latitude": "1", "longitude": 2}})")));
  EXPECT_FALSE(readQueueMarkerPlace(json::parse(R"({"location": {"latitude": 91, "longitude": 2}})")));
}

TEST(ModelReviewPagesTest, MySubmissionPagesAndTheirCursor) {
  SubmissionPages pages;
  json first = {{"items", json::array()}, {"hasMore", true}};
  for (int i = 0; i < 100; ++i) first["items"].push_back({{"markerId", "m" + std::to_string(i)}});
  // The next offset is the requested one plus 20, here 0 + 20, and does not follow from the 100
  // items received.
  EXPECT_EQ(pages.addPage(0, first), 20) << "no nextOffset: 20 further";
  const json second = json::parse(R"({"items": [{"markerId": "m5", "name": "again"}, {"markerId": "new"}],
      "hasMore": false})");
  EXPECT_EQ(pages.addPage(20, second), std::nullopt);
  // The second page brings two items, but m5 is already known, so the 100 entries grow only by
  // "new".
  ASSERT_EQ(pages.submissions().size(), 101u);
  EXPECT_EQ(pages.submissions()[5].name, "again") << "replaced in its place";
  EXPECT_EQ(pages.submissions().back().markerId, "new");

  SubmissionPages stuck;
  try {
    // The page asked for offset 0 and names 0 as the next one. Following it would load the same
    // page again without end, so it has to fail even though it holds no items.
    stuck.addPage(0, json::parse(R"({"items": [], "hasMore": true, "nextOffset": 0})"));
    FAIL() << "a cursor that does not move on must fail";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid submission cursor");
  }
  EXPECT_THROW(stuck.addPage(0, json::parse(R"({"items": [{"name": "x"}]})")), ModelSubmissionFormatError);
}

TEST(ModelIconColourTest, TheCategoryColours) {
  const std::vector<std::uint32_t> first{0xE8421F, 0xFF9800, 0xFFFF00, 0x009245, 0x00B7EB, 0x0071BC, 0xA020F0,
                                         0xFFC0CB, 0xFFD700, 0xC0C0C0, 0x964B00, 0xFF00FF, 0x808000};
  // The position in the list is the icon id, so this covers ids 0 to 12.
  for (std::size_t id = 0; id < first.size(); ++id) EXPECT_EQ(modelIconCategoryColour(static_cast<int>(id)), first[id]);
  // The ids sit on both sides of each change of colour. 200 and 201 share their colour with 216 to
  // 220, while the ids between them and those up to 299 have another. -1, 13 to 99 and 500 get the
  // grey 0x666666.
  const std::vector<std::pair<std::int64_t, std::uint32_t>> bounds{
      {13, 0x666666}, {99, 0x666666}, {100, 0x0071BC}, {199, 0x0071BC}, {200, 0xFF9800}, {201, 0xFF9800},
      {202, 0xC2185B}, {215, 0xC2185B}, {216, 0xFF9800}, {220, 0xFF9800}, {221, 0xC2185B}, {299, 0xC2185B},
      {300, 0x00B7EB}, {399, 0x00B7EB}, {400, 0x009245}, {499, 0x009245}, {500, 0x666666}, {-1, 0x666666}};
  for (const auto& [id, colour] : bounds) EXPECT_EQ(modelIconCategoryColour(id), colour) << id;
}

}  // namespace
}  // namespace orvane::community
