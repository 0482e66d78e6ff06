#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::camera {

// The lines of the automatic exposure of the aircraft-transit capture and of
// the SharpCap bridge, oldest first, kept for the diagnostic reports. It sits
// here, beside its only reader, so that both writers (a feature and the
// camera area) can reach it.
class AutoExposureLog {
 public:
  static constexpr std::size_t kMaxLines = 800;

  // The process's log.
  static AutoExposureLog& instance();

  // Appends "[OrvaneAE][" + `atUtc` in ISO 8601 UTC + "][" + source + "] " +
  // text; a full log drops its oldest line first.
  void add(std::string_view source, std::string_view text, const base::DateTime& atUtc);

  bool empty() const { return lines_.empty(); }
  std::size_t size() const { return lines_.size(); }
  // The lines joined by line breaks.
  std::string joined() const;

 private:
  std::deque<std::string> lines_;
};

// Nothing for an empty log; else an empty line, "autoExposure (" + count +
// " lines, oldest first):" and every line of the log after two spaces.
void writeAutoExposureSection(std::string& out, const AutoExposureLog& log = AutoExposureLog::instance());

}  // namespace orvane::camera
