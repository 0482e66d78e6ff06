/*
 * Keeps two things in memory for the whole run: the raw text of each guide asset read, and the
 * search text with its restore state. The search text also goes to the preferences; a failure
 * there is logged, and the text in memory goes on serving.
 */
#include "user_data/views/feature_guide_loader.h"

#include <QFile>
#include <map>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {

namespace {

struct RememberedQuery {
  std::string text{};
  int writes = 0;
  bool restored = false;
};

RememberedQuery& remembered() {
  static RememberedQuery query;
  return query;
}

std::map<std::string, std::string>& assetTexts() {
  static std::map<std::string, std::string> texts;
  return texts;
}

}  // namespace

std::vector<FeatureFinderEntry> loadFeatureGuide(std::string_view languageCode) {
  const std::string path = featureGuideAssetPath(languageCode);
  auto cached = assetTexts().find(path);
  if (cached == assetTexts().end()) {
    QFile file(QStringLiteral(":/") + QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("feature guide " + path + " cannot be read");
    // The text is cached, not the entries, so each call parses it afresh. A failed open caches
    // nothing, and the next call tries again.
    cached = assetTexts().emplace(path, file.readAll().toStdString()).first;
  }
  return parseFeatureGuide(cached->second);
}

const std::string& rememberedFeatureQuery() { return remembered().text; }

bool loadStoredFeatureQuery() {
  RememberedQuery& query = remembered();
  if (query.restored) return false;
  // Set before the read, so that a failing store is tried once and not at every call.
  query.restored = true;
  // A query remembered earlier in this run is newer than the stored one.
  if (query.writes > 0) return false;
  try {
    query.text = platform::Preferences::instance().getString(kFeatureQueryPreference).value_or("");
  } catch (const std::exception& error) {
    platform::logLine(std::string("[feature finder] stored query unreadable: ") + error.what());
    return false;
  }
  return !query.text.empty();
}

void rememberFeatureQuery(const std::string& text) {
  RememberedQuery& query = remembered();
  ++query.writes;
  // Memory changes before the store is tried, so the text counts for this run even if storing
  // fails.
  query.text = text;
  try {
    platform::Preferences::instance().setString(kFeatureQueryPreference, text);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[feature finder] query not stored: ") + error.what());
  }
}

// The stored preference and the cached asset texts stay as they are.
void resetFeatureQueryForTesting() { remembered() = RememberedQuery{}; }

}  // namespace orvane::user_data
