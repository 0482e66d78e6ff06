#pragma once

#include <functional>
#include <string_view>

namespace orvane::platform {

// Writes one plain-text log line to stderr. Components pass their own prefix as
// part of the text ("[startup] ...", "ridizu[canon]: ..."); there is no log file.
// Safe to call from any thread.
void logLine(std::string_view text);

// Receives every log line in addition to stderr. Tests install one to assert on
// what was logged; an empty function removes it. Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace orvane::platform
