#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "user_data/views/core/feature_guide.h"

namespace orvane::user_data {

// The feature finder's preference of the remembered search text.
inline constexpr const char* kFeatureQueryPreference = "pro_migration_query_v1";

// The guide entries for a language code (the Chinese notes for "zh", else the
// English ones), read from the application's assets; a second read of the
// same asset in a run comes from memory. Throws FeatureGuideDecodeError for a
// file that is not JSON and std::runtime_error when the asset is missing.
std::vector<FeatureFinderEntry> loadFeatureGuide(std::string_view languageCode);

// The process-wide remembered search text (empty at start).
const std::string& rememberedFeatureQuery();

// Once per run: makes the stored search text the remembered one; true when it
// is not empty. False on later calls, when a query was remembered since the
// run began (that one is newer) or when the store cannot be read.
bool loadStoredFeatureQuery();

// Makes `text` (untrimmed) the remembered search text and stores it.
void rememberFeatureQuery(const std::string& text);

// Forgets what this run remembered, for tests of a fresh run.
void resetFeatureQueryForTesting();

}  // namespace orvane::user_data
