/*
 * Fixes the texts and rules around sending feedback: how a failure describes itself, which name
 * and time limit an upload gets, and how the answers of the server are read. An answer that cannot
 * be read ends in the same exception type as a failed request, so callers have one type to catch.
 */
#include "community/feedback/core/feedback_submit_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane::community {
namespace {

TEST(FeedbackSubmitError, TextForms) {
  using K = FeedbackFailureKind;
  // Status, attachment and message are written only when given, so the bare form shows the kind
  // alone.
  EXPECT_STREQ(FeedbackSubmitException(K::timeout, std::nullopt, std::nullopt, "").what(),
               "FeedbackSubmitException(timeout)");
  EXPECT_STREQ(FeedbackSubmitException(K::rejected, 413, "a b.png", "file upload: too big").what(),
               "FeedbackSubmitException(rejected, HTTP 413, attachment \"a b.png\": file upload: too big)");
  // An empty attachment name is still a name and is printed as two quotes; only nullopt leaves
  // that part out.
  EXPECT_STREQ(FeedbackSubmitException(K::noConnection, std::nullopt, "", "x").what(),
               "FeedbackSubmitException(noConnection, attachment \"\": x)");
  const auto one = std::make_shared<const ImageAttachment>(ImageAttachment{.name = "1.png"});
  const auto two = std::make_shared<const ImageAttachment>(ImageAttachment{.name = "2.png"});
  // The order of this list matters: kind, status and attachment name come from the first failure,
  // and the message joins the texts of both in the same order.
  const FeedbackAttachmentUploadException both({{one, FeedbackSubmitException(K::rejected, 413, "1.png", "big")},
                                                {two, FeedbackSubmitException(K::timeout, std::nullopt, "2.png", "")}});
  EXPECT_EQ(both.kind(), K::rejected);
  EXPECT_EQ(both.statusCode(), 413);
  EXPECT_EQ(both.attachmentName(), "1.png");
  EXPECT_EQ(both.message(), "FeedbackSubmitException(rejected, HTTP 413, attachment \"1.png\": big); "
                            "FeedbackSubmitException(timeout, attachment \"2.png\")");
}

TEST(FeedbackSubmitError, UploadFileNames) {
  // Folders are cut at either kind of slash first. A plain ASCII name then passes unchanged, while
  // one with a space or "ü", an empty one or one that already starts with "orvane-u-" is replaced
  // by an encoded name. An extension survives in lower case, so .PNG becomes .png.
  const std::pair<const char*, const char*> cases[] = {
      {"IMG_0001.JPG", "IMG_0001.JPG"},
      {"C:\\photos\\IMG_0001.JPG", "IMG_0001.JPG"},
      {"/home/ann/a-b.c_d", "a-b.c_d"},
      {"my photo.PNG", "orvane-u-bXkgcGhvdG8uUE5H.png"},
      {"", "orvane-u-YXR0YWNobWVudA"},
      {"dir/", "orvane-u-YXR0YWNobWVudA"},
      {"orvane-u-x.txt", "orvane-u-b3J2YW5lLXUteC50eHQ.txt"},
      {"ü", "orvane-u-w7w"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(feedbackUploadFileName(name), expected) << name;
}

TEST(FeedbackSubmitError, UploadTimeLimits) {
  // The limits fit 40 seconds plus one for each started thirtieth of 1048576 bytes, up to 180. One
  // byte gives 41, 1048576 bytes give 40 + 30 = 70, and one byte more starts the next second.
  const std::pair<std::size_t, int> cases[] = {{0, 40},       {1, 41},         {1048576, 70},
                                               {1048577, 71}, {4858402, 179},  {4858403, 180},
                                               {1u << 30, 180}};
  for (const auto& [bytes, seconds] : cases) EXPECT_EQ(fileUploadTimeout(bytes).count(), seconds) << bytes;
}

TEST(FeedbackSubmitError, AnswersOfTheFileStoreAndOfTheEntry) {
  EXPECT_EQ(readUploadedFileReference(R"({"name":"n","url":"http://x/n"})"),
            (nlohmann::json{{"__type", "File"}, {"name", "n"}, {"url", "http://x/n"}}));
  // A missing name is sent as null, but a missing url is left out altogether.
  EXPECT_EQ(readUploadedFileReference("{}"), (nlohmann::json{{"__type", "File"}, {"name", nullptr}}));
  EXPECT_EQ(readSubmittedEntryId(R"({"result":{"objectId":"E1"}})"), "E1");
  // An object without a usable id gives empty text, not an error.
  EXPECT_EQ(readSubmittedEntryId(R"({"result":{}})"), "");
  EXPECT_EQ(readSubmittedEntryId(R"({"result":"E1"})"), "");
  // "[]" parses as JSON but is no object, so it is refused like the broken bodies.
  for (const char* body : {"<html>", "[]", ""}) {
    try {
      readUploadedFileReference(body);
      ADD_FAILURE() << body;
    } catch (const FeedbackSubmitException& error) {
      EXPECT_EQ(error.kind(), FeedbackFailureKind::unknown);
      EXPECT_TRUE(error.message().starts_with("file upload")) << error.message();
    }
    EXPECT_THROW(readSubmittedEntryId(body), FeedbackSubmitException) << body;
  }
}

}  // namespace
}  // namespace orvane::community
