// Reading the messages the map pages post.
#include "map/engines/core/page_message.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

TEST(ParsePageMessage, TypeAndObjectData) {
  // The second argument names the sender; it matters for the text of an error.
  const PageMessage message = parsePageMessage(R"({"type":"click","data":{"lat":1.5,"lng":-2,"id":"x"}})", "page");
  EXPECT_EQ(message.type, "click");
  EXPECT_EQ(pageLatLng(message.data), (common::GeoPoint{1.5, -2}));
  EXPECT_EQ(pageText(message.data, "id"), "x");
  // The readers do not convert: a text is no number and a number is no text, and either mismatch
  // reads as absent.
  EXPECT_EQ(pageNumber(message.data, "id"), std::nullopt);
  EXPECT_EQ(pageText(message.data, "lat"), std::nullopt);
}

TEST(ParsePageMessage, BadMessagesAreRefusedWithTheirReason) {
  // Absent data and data of the wrong type give the same kind, and so do a missing type and one
  // that is not a text.
  const struct {
    const char* text;
    PageMessageErrorKind kind;
  } cases[] = {
      {"not json", PageMessageErrorKind::notJson},
      {"", PageMessageErrorKind::notJson},
      {"[1,2]", PageMessageErrorKind::notObject},
      {R"({"data":{}})", PageMessageErrorKind::noType},
      {R"({"type":3,"data":{}})", PageMessageErrorKind::noType},
      {R"({"type":"ready"})", PageMessageErrorKind::dataNotObject},
      {R"({"type":"ready","data":[]})", PageMessageErrorKind::dataNotObject},
  };
  for (const auto& c : cases) {
    try {
      parsePageMessage(c.text, "Korea map page");
      // Reached only if parsing did not throw, which would mean that a bad message got through.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PageMessageError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.text;
      // The sender's name leads the message, so a log shows which page posted it.
      EXPECT_TRUE(std::string(error.what()).starts_with("Korea map page: ")) << error.what();
    }
  }
}

TEST(PageLatLng, BothNumbersOrNone) {
  EXPECT_EQ(pageLatLng(nlohmann::json::parse(R"({"lat":1})")), std::nullopt);
  // The longitude is a text here, and half a point is of no use, so the whole point is refused.
  EXPECT_EQ(pageLatLng(nlohmann::json::parse(R"({"lat":1,"lng":"2"})")), std::nullopt);
  EXPECT_EQ(pageLatLng(nlohmann::json::parse(R"({"lat":1,"lng":2})")), (common::GeoPoint{1, 2}));
}

}  // namespace
}  // namespace orvane::map
