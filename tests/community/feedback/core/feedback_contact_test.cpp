/*
 * Checks the saved feedback draft in both directions: a contact is written as JSON text and parsed
 * back, with lenient defaults for missing members and no draft at all for unreadable text.
 */
#include "community/feedback/core/feedback_contact.h"

#include <gtest/gtest.h>

namespace orvane::community {
namespace {

TEST(FeedbackDraft, EveryKindIsWrittenAndReadBackUnderItsCode) {
  const std::pair<FeedbackType, const char*> kinds[] = {
      {FeedbackType::generalFeedback, "general_feedback"},   {FeedbackType::newCardIdea, "new_card_idea"},
      {FeedbackType::cameraReport, "camera_report"},         {FeedbackType::bugReport, "bug_report"},
      {FeedbackType::featureSuggestion, "feature_suggestion"},
      {FeedbackType::translationSuggestion, "translation_suggestion"},
  };
  for (const auto& [type, code] : kinds) {
    const FeedbackContact contact{"Mei", "mei@example.org", "mei_wx", "Line one\nLine \"two\"", type};
    const std::string text = feedbackContactToJson(contact).dump();
    // Comparing the exact text also fixes the member order. A plain nlohmann json would sort the
    // keys by name, so the writer needs the ordered kind.
    EXPECT_EQ(text, std::string(R"({"name":"Mei","email":"mei@example.org","wechatId":"mei_wx",)") +
                        R"("content":"Line one\nLine \"two\"","type":")" + code + "\"}");
    EXPECT_EQ(parseFeedbackDraft(text), contact) << code;
  }
}

// Codes are matched with their case, so "Camera_Report" is unknown. A null member counts as
// missing, and extra members are ignored.
TEST(FeedbackDraft, MissingMembersAreEmptyAndAnUnknownKindIsABugReport) {
  EXPECT_EQ(parseFeedbackDraft(R"({"content":"The map froze"})"),
            (FeedbackContact{"", "", "", "The map froze", FeedbackType::bugReport}));
  EXPECT_EQ(parseFeedbackDraft(R"({"name":null,"type":"Camera_Report"})"), FeedbackContact{});
  EXPECT_EQ(parseFeedbackDraft(R"({"type":"camera_report","extra":[1]})")->type, FeedbackType::cameraReport);
}

// A member of the wrong type rejects the whole draft instead of being defaulted like null. The
// last text holds a byte that is not valid UTF-8.
TEST(FeedbackDraft, NoDraftFromWhatCannotBeRead) {
  const char* texts[] = {"", "not json", "[]", "\"text\"", "null", R"({"content": 5})", R"({"type": true})",
                         "{\"content\":\"\xff\"}"};
  for (const char* text : texts) EXPECT_EQ(parseFeedbackDraft(text), std::nullopt) << text;
}

}  // namespace
}  // namespace orvane::community
