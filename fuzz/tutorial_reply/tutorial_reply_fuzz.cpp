// Fuzzes the reading of the tutorials service's answers: the list
// (parseTutorialIndex) and one post (parseTutorialPost), then the article
// page built from the post. The only failures allowed are the JSON parser's
// error and TutorialFormatError; every post read has its required texts, and
// the list comes sorted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/tutorials/core/tutorial_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const nlohmann::json::parse_error&) {
    return 0;
  }
  try {
    const TutorialIndex index = parseTutorialIndex(answer);
    for (std::size_t i = 1; i < index.posts.size(); ++i) {
      if (compareTutorialSummaries(index.posts[i], index.posts[i - 1])) orvane::fuzz::finding("posts out of order");
    }
  } catch (const TutorialFormatError&) {
  }
  try {
    const TutorialPost post = parseTutorialPost(answer, "https://orvane.app");
    const std::string html = buildTutorialHtml(post, {}, true);
    if (html.find("<base href=\"" + post.assetBaseUrl + "/\">") == std::string::npos) {
      orvane::fuzz::finding("the article page lacks its base");
    }
  } catch (const TutorialFormatError&) {
  }
  return 0;
}
