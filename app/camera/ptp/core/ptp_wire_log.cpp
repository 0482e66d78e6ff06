/*
 * Journals camera traffic as finished text lines and later condenses the refused transactions into
 * a report. The log method stamps each line with its offset from the first one and drops the
 * oldest lines beyond the limit. The summary has no structured data to work from: it parses the
 * stored lines with a regular expression, so the line layout in log and the pattern in
 * summarizeFailures must change together. The free functions at the end forward to the one
 * process-wide instance, and nothing here takes a lock.
 */
#include "camera/ptp/core/ptp_wire_log.h"

#include <algorithm>
#include <map>
#include <regex>
#include <utility>

#include "camera/ptp/core/ptp_vocabulary.h"

namespace orvane::camera {

namespace {

std::chrono::microseconds systemNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
}

// Text already wider than the column is returned whole, so a long value shifts the line but loses
// no characters.
std::string padLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The bytes 0x01 and 0xAB give " [2B] 01 ab". The count is the full block size even when fewer
// bytes are printed, so a cut block still shows how long it was.
std::string blockText(std::span<const std::uint8_t> block) {
  static const char digits[] = "0123456789abcdef";
  std::string text = " [" + std::to_string(block.size()) + "B] ";
  const std::size_t shown = std::min(block.size(), PtpWireLog::kMaxBlockBytes);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += ' ';
    text += digits[block[i] >> 4];
    text += digits[block[i] & 0xF];
  }
  if (block.size() > shown) text += " \u2026";
  return text;
}

// A pair that every session meets without anything being wrong.
bool isRoutine(std::uint32_t operation, std::uint32_t response) {
  // By the vocabulary tables these pairs are EOS_GetViewFinderData with CanonEvfNotReady or
  // DeviceBusy, GetStorageIDs with StoreNotAvailable, and GetObjectInfo, GetObject or DeleteObject
  // with InvalidObjectHandle.
  if (operation == 0x9153) return response == 0xA102 || response == 0x2019;
  if (operation == 0x1004) return response == 0x2013;
  if (operation == 0x1008 || operation == 0x1009 || operation == 0x100B) return response == 0x2009;
  return false;
}

// The value of "0x…" text; none past 32 bits, which no PTP code reaches.
std::optional<std::uint32_t> parseHex(const std::string& text) {
  // Lengths 3 to 10 mean "0x" and one to eight digits, which keeps stoul within 32 bits. That the
  // digits are hexadecimal is ensured by the pattern in summarizeFailures, whose captures are what
  // gets passed in.
  if (text.size() < 3 || text.size() > 10) return std::nullopt;
  return static_cast<std::uint32_t>(std::stoul(text.substr(2), nullptr, 16));
}

// One pair of operation and response, both as written in the log. The offsets are added in log
// order, so the front is the first occurrence and the back the last; a kind is given its first
// offset right after it is created, so the list is not empty when it is read.
struct FailureKind {
  std::string operation;
  std::string response;
  std::vector<std::string> offsets;
};

}  // namespace

PtpWireLog& PtpWireLog::instance() {
  static PtpWireLog* log = new PtpWireLog();  // never destroyed: writers may log while the process ends
  return *log;
}

// Calling an empty std::function throws, so an empty clock is replaced by the system clock here
// and in setClock.
PtpWireLog::PtpWireLog(Clock clock) : clock_(clock ? std::move(clock) : Clock(systemNow)) {}

// The start time is kept, so after a change of clock the offsets are still counted from the old
// clock's start until clear is called.
void PtpWireLog::setClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(systemNow); }

void PtpWireLog::log(std::string_view direction, std::string_view text, std::span<const std::uint8_t> block) {
  const std::chrono::microseconds now = clock_();
  if (!startTime_) startTime_ = now;
  // Microseconds are cut down to whole milliseconds: 1999 becomes 1.
  const long long elapsedMs = (now - *startTime_).count() / 1000;
  // An "rx" line at 1234 ms begins "+   1234ms rx   " and then the text; the pattern in
  // summarizeFailures relies on this layout.
  std::string line = "+" + padLeft(std::to_string(elapsedMs), 7) + "ms " + padRight(std::string(direction), 4) + " ";
  line.append(text);
  if (!block.empty()) line += blockText(block);
  entries_.push_back(std::move(line));
  // Lines enter one at a time, so this removes one line once the log is full. The start time
  // stays, so offsets keep counting from a first line that may be gone.
  if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin(), entries_.end() - kMaxEntries);
}

void PtpWireLog::clear() {
  entries_.clear();
  // Without this the next line would carry on from the old start instead of 0 ms.
  startTime_.reset();
}

std::string PtpWireLog::exportText(std::string_view header) const {
  std::string text(header);
  text += "\n--- " + std::to_string(entries_.size()) + " wire entries ---\n";
  for (const std::string& entry : entries_) {
    text += entry;
    text += '\n';
  }
  return text;
}

WireFailureSummary PtpWireLog::summarizeFailures() const {
  // The groups are offset, operation and response, as in "op 0x1008 txid 7 -> 0x2009" on an "rx"
  // line. Lines of another direction or wording do not match and are passed over.
  static const std::regex pattern(R"(^\+\s*(\d+)ms rx\s+op (0x[0-9a-f]+) txid \d+ -> (0x[0-9a-f]+))");
  std::vector<FailureKind> kinds;
  std::map<std::string, std::size_t> byKey;
  for (const std::string& entry : entries_) {
    std::smatch match;
    if (!std::regex_search(entry, match, pattern)) continue;
    const std::string response = match[3].str();
    const std::string operation = match[2].str();
    const std::optional<std::uint32_t> responseCode = parseHex(response);
    // Codes too wide for parseHex are dropped here, which is what lets the second loop dereference
    // its results unchecked.
    if (!responseCode || !parseHex(operation) || *responseCode == kPtpOk) continue;
    const std::string key = operation + " " + response;
    // The map holds positions in kinds. If the pair is new, the current size becomes its position
    // and an element is added to match; otherwise emplace changes nothing and returns the earlier
    // position.
    auto [slot, added] = byKey.emplace(key, kinds.size());
    if (added) kinds.push_back({operation, response, {}});
    kinds[slot->second].offsets.push_back(match[1].str());
  }
  // A stable sort leaves kinds with equal counts in the order they first appeared. It moves the
  // elements, so the positions in byKey no longer apply after this.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const FailureKind& a, const FailureKind& b) { return a.offsets.size() > b.offsets.size(); });
  WireFailureSummary summary;
  for (const FailureKind& kind : kinds) {
    const std::uint32_t operation = *parseHex(kind.operation);
    const std::uint32_t response = *parseHex(kind.response);
    // Codes wider than 16 bits name nothing; they are shown as written.
    const std::string operationName = operation <= 0xFFFF
                                          ? ptpOperationName(namingBrand_, static_cast<std::uint16_t>(operation))
                                          : kind.operation;
    const std::string responseName =
        response <= 0xFFFF ? ptpResponseName(static_cast<std::uint16_t>(response)) : kind.response;
    // Three 0x1008 to 0x2009 replies read "    3x  GetObjectInfo (0x1008) -> InvalidObjectHandle
    // (0x2009)  first +120ms  last +900ms", given those offsets, and land in the routine list.
    std::string line = padLeft(std::to_string(kind.offsets.size()), 5) + "x  " + operationName + " (" +
                       kind.operation + ") -> " + responseName + " (" + kind.response + ")  first +" +
                       kind.offsets.front() + "ms  last +" + kind.offsets.back() + "ms";
    (isRoutine(operation, response) ? summary.routine : summary.failures).push_back(std::move(line));
  }
  return summary;
}

// Appends to the report and leaves its earlier text alone. The failures heading is written even
// for zero kinds, whereas the routine section is left out when it is empty.
void PtpWireLog::writeFailureSummary(std::string& report) const {
  const WireFailureSummary summary = summarizeFailures();
  report += "--- failures (" + std::to_string(summary.failures.size()) + " kinds) ---\n";
  if (summary.failures.empty()) report += "none \u2014 every transaction answered OK\n";
  for (const std::string& line : summary.failures) report += line + "\n";
  if (summary.routine.empty()) return;
  report += "--- routine, not failures (" + std::to_string(summary.routine.size()) + " kinds) ---\n";
  for (const std::string& line : summary.routine) report += line + "\n";
}

void logWireEntry(std::string_view direction, std::string_view text, std::span<const std::uint8_t> block) {
  PtpWireLog::instance().log(direction, text, block);
}

void clearWireLog() { PtpWireLog::instance().clear(); }

std::string exportWireLog(std::string_view header) { return PtpWireLog::instance().exportText(header); }

WireFailureSummary summarizeWireFailures() { return PtpWireLog::instance().summarizeFailures(); }

void writeFailureSummary(std::string& report) { PtpWireLog::instance().writeFailureSummary(report); }

void logShotTiming(std::int64_t shotNumber, std::string_view label, std::string_view written, std::int64_t pressMs,
                   std::int64_t holdMs, std::int64_t appliedMs, std::int64_t landedMs, bool confirmed) {
  std::string text = "#" + std::to_string(shotNumber) + " ";
  text.append(label);
  text += " | wrote ";
  text.append(written);
  text += " | press " + std::to_string(pressMs) + "ms hold " + std::to_string(holdMs) + "ms applied " +
          std::to_string(appliedMs) + "ms landed " + std::to_string(landedMs) + "ms | " +
          (confirmed ? "confirmed" : "NOT CONFIRMED");
  // "FRAME" is longer than the four-character direction column, so padRight leaves it whole and
  // one space follows.
  logWireEntry("FRAME", text);
}

void logShotFrame(const ShotFrameRecord& record, bool confirmed) {
  logShotTiming(record.shotNumber, record.label, record.writtenSettings, record.pressMs, record.holdMs,
                record.appliedMs, record.landedMs, confirmed);
}

}  // namespace orvane::camera
