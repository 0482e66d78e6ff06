#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <string>

#include "user_data/tutorials/core/tutorial_index.h"

class QWidget;

namespace orvane::user_data {

// The tutorials service on the maker's web host: a setting holding the
// scheme and host (no path), "https://orvane.app" unless set.
inline constexpr const char* kTutorialsBaseUrlKey = "tutorials.base_url";
inline constexpr const char* kDefaultTutorialsBaseUrl = "https://orvane.app";
std::string tutorialsBaseUrl();
// The host of tutorialsBaseUrl, the maker's web domain.
std::string tutorialsWebDomain();

// GET `url` (20 s): the body decoded as UTF-8 (malformed bytes are an error)
// and parsed as JSON (a body that is not JSON fails with the parser's error,
// whatever the status); then a status outside 200..299 fails with
// TutorialFormatError "Tutorial service returned an error.", and a value
// that is not a JSON object with "Tutorial service returned invalid data.".
QCoro::Task<nlohmann::json> fetchTutorialJson(std::string url);

QCoro::Task<TutorialIndex> fetchTutorialIndex(std::string locale, std::string category, std::string search,
                                              std::string scope);
QCoro::Task<TutorialPost> fetchTutorialPost(std::string slug, std::string locale);

// The locale code of the view's language (tutorialLocaleCode).
std::string tutorialLocaleCodeOf(const QWidget* context);
// The same for a locale name such as "zh_Hant_TW" or "pt-BR": the script is
// the four-letter part after the language, the region is dropped.
std::string tutorialLocaleCodeOfName(const std::string& name);

}  // namespace orvane::user_data
