/*
 * Fetches the tutorial list and single articles over HTTP and passes the JSON on to the parsers.
 * Both fetches build their address from the configured base and go through fetchTutorialJson,
 * which checks the encoding, parses the body, and then looks at the status and the value's type.
 * Failures travel as exceptions to whoever awaits the task. The locale helpers reduce a locale
 * name to the code that the requests carry.
 */
#include "user_data/tutorials/tutorial_service.h"

#include <QStringDecoder>
#include <QUrl>
#include <QWidget>
#include <chrono>

#include "base/json_parse.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

constexpr auto kTutorialTimeout = std::chrono::seconds(20);

}  // namespace

// Read from the preferences on each call, so a changed setting counts from the next request.
// Trailing slashes go because the address builders append a path that starts with one.
std::string tutorialsBaseUrl() {
  std::string base = platform::Preferences::instance().getString(kTutorialsBaseUrlKey).value_or("");
  if (base.empty()) base = kDefaultTutorialsBaseUrl;
  while (base.ends_with('/')) base.pop_back();
  return base;
}

std::string tutorialsWebDomain() { return QUrl(QString::fromStdString(tutorialsBaseUrl())).host().toStdString(); }

// The address is taken by value so that the coroutine owns it across the wait, when a caller's
// temporary could be gone.
QCoro::Task<nlohmann::json> fetchTutorialJson(std::string url) {
  const platform::HttpResponse response = co_await platform::HttpClient().get(url, {}, kTutorialTimeout);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(QByteArray::fromStdString(response.body));
  if (decoder.hasError()) throw TutorialFormatError("The tutorial service's answer is not UTF-8 text.");
  const nlohmann::json value = base::parseJson(text.toStdString());
  // Any status from 200 to 299 is accepted; the range is tested only after the body has been
  // parsed.
  if (response.status < 200 || response.status > 299) throw TutorialFormatError("Tutorial service returned an error.");
  if (!value.is_object()) throw TutorialFormatError("Tutorial service returned invalid data.");
  co_return value;
}

QCoro::Task<TutorialIndex> fetchTutorialIndex(std::string locale, std::string category, std::string search,
                                              std::string scope) {
  const nlohmann::json answer =
      co_await fetchTutorialJson(tutorialIndexUrl(tutorialsBaseUrl(), locale, category, search, scope));
  co_return parseTutorialIndex(answer);
}

QCoro::Task<TutorialPost> fetchTutorialPost(std::string slug, std::string locale) {
  const nlohmann::json answer = co_await fetchTutorialJson(tutorialPostUrl(tutorialsBaseUrl(), slug, locale));
  // The tutorials base doubles as the web root, which the article falls back to when the answer
  // gives no usable asset base.
  TutorialPost post = parseTutorialPost(answer, tutorialsBaseUrl());
  if (post.refusedAssetBaseUrl) {
    // The scheme alone: the rest of an address may carry a key.
    const std::string scheme = QUrl(QString::fromStdString(*post.refusedAssetBaseUrl)).scheme().toLower().toStdString();
    platform::logLine("[tutorials] the asset base of \"" + post.summary.slug + "\" (" +
                      (scheme.empty() ? std::string("no scheme") : "scheme \"" + scheme + "\"") +
                      ") is no web address with a host; the article is based on the tutorials site");
  }
  co_return post;
}

std::string tutorialLocaleCodeOf(const QWidget* context) {
  return tutorialLocaleCodeOfName(common::appMessagesOf(context)->localeName());
}

// Splits at the first "_" or "-": "zh_Hant_TW" gives the script "Hant", while "zh-TW" gives none.
// A name without a separator is all language.
std::string tutorialLocaleCodeOfName(const std::string& name) {
  const std::size_t cut = name.find_first_of("_-");
  const std::string language = common::canonicalLanguageCode(name.substr(0, cut));
  std::string script;
  if (cut != std::string::npos) {
    const std::string rest = name.substr(cut + 1);
    const std::string first = rest.substr(0, rest.find_first_of("_-"));
    // Four characters mark a script in a locale name; regions have two letters or three digits.
    if (first.size() == 4) script = first;
  }
  return tutorialLocaleCode(language, script);
}

}  // namespace orvane::user_data
