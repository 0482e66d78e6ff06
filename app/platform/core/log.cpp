/*
 * Writes log lines to stderr and to one optional sink, under a single mutex so that lines from
 * several threads do not mix.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace orvane::platform {
namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

LogSink& sinkSlot() {
  static LogSink sink;
  return sink;
}

}  // namespace

void logLine(std::string_view text) {
  std::lock_guard lock(logMutex());
  std::string line(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // Runs with the mutex held, so a sink must not call logLine or setLogSink.
  if (auto& sink = sinkSlot()) sink(text);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(logMutex());
  LogSink previous = std::move(sinkSlot());
  sinkSlot() = std::move(sink);
  return previous;
}

}  // namespace orvane::platform
