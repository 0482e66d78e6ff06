#include "map/engines/providers/core/credential_layers.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

using Layers = std::vector<std::string>;

TEST(CredentialLayers, AJsonArrayOfTextsElseTheNamesBetweenCommas) {
  const struct {
    const char* text;
    Layers layers;
  } cases[] = {
      {R"(["a", "b"])", {"a", "b"}},
      {" a, , b ,", {"a", "b"}},
      // A number makes it no list of texts: the raw text is split at its commas.
      {R"(["a", 1])", {"[\"a\"", "1]"}},
      {R"([])", {}},
      {"", {}},
      {" , ,", {}},
      {"a,a, b,a", {"a", "b"}},
      {R"(["b", "a", "b"])", {"b", "a"}},
      {R"({"a": 1})", {"{\"a\": 1}"}},
      {"single", {"single"}},
      {"\tx\n,y", {"x", "y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCredentialLayers(c.text), c.layers) << c.text;
}

}  // namespace
}  // namespace orvane::map
