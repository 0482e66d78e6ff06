#include "base/json_parse.h"

// Reads through the entry: nothing to report.
nlohmann::json readCameraReply(std::string_view text) { return orvane::base::parseJsonOrDiscarded(text); }
