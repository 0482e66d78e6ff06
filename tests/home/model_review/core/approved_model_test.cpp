/*
 * Feeds decodeApprovedModel one complete reply and then a table of damaged ones, with no backend
 * involved. A size that is not a number only leaves its own field empty, whereas an unusable
 * location or a missing model id loses the whole placement.
 */
#include "home/model_review/core/approved_model.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using nlohmann::json;

// width is a text here while height and heightAbove are numbers, so one decode shows both
// outcomes.
const json kReply = json::parse(R"({"markerId": "m1", "location": {"latitude": 46.5, "longitude": 7.25},
  "height": 12.5, "width": "wide", "heightAbove": 2, "radius": 30, "model": {"objectId": "mod1", "url": "x.glb"}})");

TEST(ApprovedModel, ReadsThePlacementAndLeavesOutSizesThatAreNoNumbers) {
  const auto placement = decodeApprovedModel(kReply);
  ASSERT_TRUE(placement.has_value());
  EXPECT_EQ(placement->markerId, "m1");
  EXPECT_EQ(placement->modelId, "mod1");
  EXPECT_EQ(placement->latitude, 46.5);
  EXPECT_EQ(placement->longitude, 7.25);
  EXPECT_EQ(placement->height, 12.5);
  EXPECT_EQ(placement->width, std::nullopt);
  EXPECT_EQ(placement->heightAbove, 2);
  EXPECT_EQ(placement->model["url"], "x.glb");
}

TEST(ApprovedModel, RejectsRepliesWithoutAUsablePlaceOrModel) {
  // Latitude 91 lies one degree past the pole, and the text "7" must not be converted into a
  // longitude.
  const std::vector<std::pair<const char*, json>> broken{
      {"no location", json{{"model", {{"objectId", "mod1"}}}}},
      {"location not a map", json{{"location", "46,7"}, {"model", {{"objectId", "mod1"}}}}},
      {"latitude out of range", json{{"location", {{"latitude", 91}, {"longitude", 7}}}, {"model", {{"objectId", "m"}}}}},
      {"longitude a text", json{{"location", {{"latitude", 1}, {"longitude", "7"}}}, {"model", {{"objectId", "m"}}}}},
      {"no model id", json{{"location", {{"latitude", 1}, {"longitude", 7}}}, {"model", json::object()}}},
      {"not a map", json::array()},
  };
  // The label is streamed into the failure, since the loop would otherwise not tell which row
  // failed.
  for (const auto& [what, reply] : broken) EXPECT_FALSE(decodeApprovedModel(reply).has_value()) << what;
}

}  // namespace
}  // namespace orvane::home
