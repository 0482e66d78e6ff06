/*
 * Keeps a bounded list of timestamped exposure lines in memory and writes them as an indented
 * section of a report.
 */
#include "camera/report/core/auto_exposure_log.h"

#include "base/text_lines.h"

namespace orvane::camera {

AutoExposureLog& AutoExposureLog::instance() {
  static AutoExposureLog log;
  return log;
}

void AutoExposureLog::add(std::string_view source, std::string_view text, const base::DateTime& atUtc) {
  // Dropping before appending keeps the size at 800 at most: the 801st entry pushes out the first.
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  std::string line = "[OrvaneAE][" + atUtc.toUtc().toIso8601String() + "][";
  line.append(source).append("] ").append(text);
  lines_.push_back(std::move(line));
}

std::string AutoExposureLog::joined() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

void writeAutoExposureSection(std::string& out, const AutoExposureLog& log) {
  if (log.empty()) return;
  // The count is of entries, not printed lines: one entry holding a line break counts once but
  // prints as two indented lines.
  out += "\nautoExposure (" + std::to_string(log.size()) + " lines, oldest first):\n";
  // A line's own text may hold breaks; each piece gets its own indented line.
  const std::string joined = log.joined();
  for (std::string_view line : base::splitAtLineFeeds(joined)) out.append("  ").append(line).append("\n");
}

}  // namespace orvane::camera
