#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// The stored analysis of a region as the backend's query of class
// "AircraftCorridorAnalysis" lists it (newest first, at most one row).
struct CorridorAnalysisListing {
  // The first row's "objectId", "_" and "updatedAt"; none when the list is
  // empty.
  std::optional<std::string> revision{};
  // The first row's "archive" "url" when "archive" is an object and "url" a
  // text; none otherwise.
  std::optional<std::string> archiveUrl{};
};

// Reads the body of a 200 reply to the query. Throws nlohmann::json::parse_error
// for a body that is not JSON, and CorridorRequestError schema for one that is
// not an object whose "results" is a list, or whose first row is not an object
// with the texts "objectId" and "updatedAt".
CorridorAnalysisListing readCorridorAnalysisListing(std::string_view body);

// Whether an error reply's body, read by the character set that `contentType`
// (the reply's Content-Type value, empty when it has none) declares, is a JSON
// object whose "error" is a text containing `text`. False for a body that is
// not JSON or has another shape. Without a declared character set the body is
// read as UTF-8, JSON's own encoding.
bool errorReplyMentions(std::string_view body, std::string_view contentType, std::string_view text);

// Reads the reply (status, body, Content-Type value) of the request function
// "orvaneRequestAircraftCorridors" and returns when it says that the analysis
// is ready. Otherwise throws CorridorRequestError: monthlyLimit with the
// reply's "nextRequestAt" (none when missing or unparsable); pending for the
// states "pending" and "running", with `currentRevision` and "nextRequestAt";
// signIn for a refusal with backend code 209; serverNotReady for a refusal
// whose error mentions "Invalid function"; unavailable for anything else.
// Every body is decoded unguarded: one that is not JSON throws
// nlohmann::json::parse_error.
void expectCorridorAnalysisReady(int status, std::string_view body, std::string_view contentType,
                                 const std::optional<std::string>& currentRevision);

}  // namespace orvane::aerospace
