/*
 * Checks how server answers about a corridor analysis are read, both the listing of finished
 * analyses and the reply to a request for one. Bodies go in as literal JSON; what comes out is
 * either a listing, a quiet return for a ready analysis, or a CorridorRequestError whose kind,
 * revision and next request time are compared. Bodies that are not JSON must surface as the
 * parser's own exception in both readers. The text search in error replies differs, since it
 * answers false for a body it cannot read.
 */
#include "aerospace/corridors/core/corridor_analysis_replies.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/corridors/core/corridor_request_error.h"

namespace orvane::aerospace {
namespace {

using Kind = CorridorRequestErrorKind;

// Turns the throwing check into a value: nullopt means the analysis was ready. Only
// CorridorRequestError is caught, so a JSON parse error passes through to the caller, which
// DecodesEveryBodyWithoutAGuard relies on. The revision comes before the content type here, the
// reverse of the order in the checked function.
std::optional<CorridorRequestError> refusalOf(int status, const std::string& body,
                                              const std::optional<std::string>& revision = std::nullopt,
                                              const std::string& contentType = "application/json") {
  try {
    expectCorridorAnalysisReady(status, body, contentType, revision);
  } catch (const CorridorRequestError& error) {
    return error;
  }
  return std::nullopt;
}

TEST(CorridorRequestError, NamesEveryKindByItsWord) {
  // The http entry is only a prefix, which kindText completes with the status, as in http_503.
  const std::pair<Kind, const char*> words[] = {
      {Kind::pending, "pending"},   {Kind::monthlyLimit, "monthly_limit"}, {Kind::signIn, "sign_in"},
      {Kind::serverNotReady, "server_not_ready"}, {Kind::unavailable, "unavailable"}, {Kind::schema, "schema"},
      {Kind::large, "large"},       {Kind::http, "http_"},
  };
  for (const auto& [kind, word] : words) {
    EXPECT_EQ(corridorRequestErrorKindName(kind), word);
    // The http kind is left out because its text also needs a status; it is built through
    // httpStatus below.
    if (kind != Kind::http) EXPECT_EQ(CorridorRequestError(kind).kindText(), word);
  }
  const CorridorRequestError http = CorridorRequestError::httpStatus(503);
  EXPECT_EQ(http.kind(), Kind::http);
  EXPECT_EQ(http.kindText(), "http_503");
  EXPECT_EQ(http.status(), 503);
  EXPECT_STREQ(http.what(), "Corridor analysis request failed: http_503");
}

// The revision joins objectId and updatedAt with an underscore, so it changes when either does.
// The second row has a different id and must not influence the result.
TEST(CorridorAnalysisListing, ReadsTheRevisionAndArchiveOfTheFirstRow) {
  const CorridorAnalysisListing listing = readCorridorAnalysisListing(
      R"({"results":[{"objectId":"a1","updatedAt":"2026-12-30T10:00:00.000Z","archive":{"url":"https://h/a.gz"}},
                     {"objectId":"b2","updatedAt":"2026-12-01T10:00:00.000Z"}]})");
  EXPECT_EQ(listing.revision, "a1_2026-12-30T10:00:00.000Z");
  EXPECT_EQ(listing.archiveUrl, "https://h/a.gz");

  // An empty result list is a valid answer that yields neither value, not a schema error.
  const CorridorAnalysisListing empty = readCorridorAnalysisListing(R"({"results":[]})");
  EXPECT_FALSE(empty.revision);
  EXPECT_FALSE(empty.archiveUrl);

  // A row without a usable archive still has its revision; the download step refuses it.
  for (const char* archive : {R"("archive":"https://h/a.gz")", R"("archive":{"url":7})", R"("archive":null)"}) {
    // The three archives are a bare string, an object whose url is a number, and null; each leaves
    // archiveUrl empty without throwing.
    const CorridorAnalysisListing listed = readCorridorAnalysisListing(
        std::string(R"({"results":[{"objectId":"a","updatedAt":"u",)") + archive + "}]}");
    EXPECT_EQ(listed.revision, "a_u") << archive;
    EXPECT_FALSE(listed.archiveUrl) << archive;
  }
}

// All bodies in the list are valid JSON of the wrong shape and give the schema kind: a wrong outer
// type, a missing or misnamed member, a row that is no object, or an id that is a number. Text
// that is not JSON at all fails earlier, in the parser.
TEST(CorridorAnalysisListing, RefusesAReplyOfAnotherShape) {
  for (const char* body : {R"([])", R"({"results":{}})", R"({"result":[]})", R"({"results":[7]})",
                           R"({"results":[{"objectId":"a"}]})", R"({"results":[{"objectId":1,"updatedAt":"u"}]})"}) {
    try {
      readCorridorAnalysisListing(body);
      // Reached only when nothing was thrown; the failure is recorded and the loop goes on to the
      // remaining bodies.
      ADD_FAILURE() << body << " was read";
    } catch (const CorridorRequestError& error) {
      EXPECT_EQ(error.kind(), Kind::schema) << body;
    }
  }
  EXPECT_THROW(readCorridorAnalysisListing("<html>"), nlohmann::json::parse_error);
}

TEST(CorridorRequestReply, TurnsEveryAnswerIntoItsFailureKind) {
  // One reply and the error it must produce. Every row is sent with the revision "rev", so a row
  // that expects no revision proves that its kind drops it.
  struct Case {
    int status;
    const char* body;
    std::optional<Kind> kind;  // none: ready
    std::optional<std::string> revision;
    std::optional<std::string> nextRequestAt;  // ISO text of the expected instant
  };
  // Rows that expect this instant carry it in their body. The monthly_limit row with "soon" shows
  // that an unreadable time is dropped while the kind stays.
  const std::string next = "2027-01-01T00:00:00.000Z";
  const Case cases[] = {
      {200, R"({"result":{"state":"ready"}})", std::nullopt, std::nullopt, std::nullopt},
      {200, R"({"result":{"state":"pending","nextRequestAt":"2027-01-01T00:00:00.000Z"}})", Kind::pending, "rev",
       next},
      {200, R"({"result":{"state":"running"}})", Kind::pending, "rev", std::nullopt},
      {200, R"({"result":{"state":"monthly_limit","nextRequestAt":"2027-01-01T00:00:00.000Z"}})",
       Kind::monthlyLimit, std::nullopt, next},
      {200, R"({"result":{"state":"monthly_limit","nextRequestAt":"soon"}})", Kind::monthlyLimit, std::nullopt,
       std::nullopt},
      {200, R"({"result":{"state":"monthly_limit"}})", Kind::monthlyLimit, std::nullopt, std::nullopt},
      {200, R"({"result":{"state":"done"}})", Kind::unavailable, std::nullopt, std::nullopt},
      {200, R"({"result":{"state":7}})", Kind::unavailable, std::nullopt, std::nullopt},
      {200, R"({"result":"ready"})", Kind::unavailable, std::nullopt, std::nullopt},
      {200, R"({})", Kind::unavailable, std::nullopt, std::nullopt},
      {400, R"({"code":209,"error":"Invalid session token"})", Kind::signIn, std::nullopt, std::nullopt},
      {400, R"({"code":141,"error":"Invalid function: \"orvaneRequestAircraftCorridors\""})", Kind::serverNotReady,
       std::nullopt, std::nullopt},
      {400, R"({"code":141,"error":"Something else"})", Kind::unavailable, std::nullopt, std::nullopt},
      {400, R"({"ready":true})", Kind::unavailable, std::nullopt, std::nullopt},
      {500, R"({"code":1,"error":"Internal server error."})", Kind::unavailable, std::nullopt, std::nullopt},
      // A refusal with code 209 signs out whatever its status; a 200 never does.
      {403, R"({"code":209})", Kind::signIn, std::nullopt, std::nullopt},
      {200, R"({"code":209})", Kind::unavailable, std::nullopt, std::nullopt},
  };
  // For status 200 the state decides: pending and running both become pending, and an unknown,
  // mistyped or absent state becomes unavailable. For other statuses the code and error text
  // decide. Code 141 alone is not enough for serverNotReady, as "Something else" gives
  // unavailable.
  for (const Case& c : cases) {
    const std::optional<CorridorRequestError> error = refusalOf(c.status, c.body, "rev");
    if (!c.kind) {
      EXPECT_FALSE(error) << c.body;
      continue;
    }
    // A fatal assertion, because the lines below dereference the optional.
    ASSERT_TRUE(error) << c.body;
    EXPECT_EQ(error->kind(), *c.kind) << c.body;
    EXPECT_EQ(error->revision(), c.revision) << c.body;
    // The instant is rendered in UTC, so the comparison does not depend on the time zone of the
    // machine running the test.
    EXPECT_EQ(error->nextRequestAt() ? std::optional(error->nextRequestAt()->toUtc().toIso8601String()) : std::nullopt,
              c.nextRequestAt)
        << c.body;
  }
}

TEST(CorridorRequestReply, APendingAnswerCarriesTheRevisionFoundOrNone) {
  EXPECT_EQ(refusalOf(200, R"({"result":{"state":"pending"}})", std::nullopt)->revision(), std::nullopt);
  EXPECT_EQ(refusalOf(200, R"({"result":{"state":"pending"}})", "a_b")->revision(), "a_b");
}

// The body is parsed whatever the status, so even a 502 with an empty body ends in a parse error
// and not in an error kind.
TEST(CorridorRequestReply, DecodesEveryBodyWithoutAGuard) {
  EXPECT_THROW(refusalOf(200, "ready"), nlohmann::json::parse_error);
  EXPECT_THROW(refusalOf(400, "<html>Bad Request</html>"), nlohmann::json::parse_error);
  EXPECT_THROW(refusalOf(502, ""), nlohmann::json::parse_error);
}

// The text counts only when error is a string member of a JSON object. The same words in message,
// in a nested object, in an array or in plain text do not match, and an empty body answers false
// without throwing.
TEST(ErrorReplyMentions, FindsTheTextInTheErrorMemberOnly) {
  EXPECT_TRUE(errorReplyMentions(R"({"code":103,"error":"This is a non-existent class: X"})", "application/json",
                                 "non-existent class"));
  EXPECT_FALSE(errorReplyMentions(R"({"code":103,"message":"non-existent class"})", "", "non-existent class"));
  EXPECT_FALSE(errorReplyMentions(R"({"error":{"text":"non-existent class"}})", "", "non-existent class"));
  EXPECT_FALSE(errorReplyMentions(R"(["non-existent class"])", "", "non-existent class"));
  EXPECT_FALSE(errorReplyMentions("non-existent class", "text/plain", "non-existent class"));
  EXPECT_FALSE(errorReplyMentions("", "", "non-existent class"));
}

TEST(ErrorReplyMentions, ReadsTheBodyByItsDeclaredCharacterSet) {
  // "Fonction inconnue ç": ç is the byte 0xE7 in ISO 8859-1, not UTF-8.
  const std::string latin1 = "{\"error\":\"Invalid function \xE7\"}";
  // The searched text is UTF-8, where ç is the two bytes C3 A7. It matches only if the single byte
  // E7 of the body was converted first.
  EXPECT_TRUE(errorReplyMentions(latin1, "application/json; charset=ISO-8859-1", "function \xC3\xA7"));
  // The searched words are plain ASCII and stand before the bad byte, yet nothing is found: a body
  // that is invalid in its declared character set is not searched in part.
  EXPECT_FALSE(errorReplyMentions(latin1, "application/json; charset=utf-8", "Invalid function"));
  EXPECT_TRUE(errorReplyMentions("{\"error\":\"Invalid function \xC3\xA7\"}", "application/json; charset=utf-8",
                                 "function \xC3\xA7"));
}

}  // namespace
}  // namespace orvane::aerospace
