#include "camera/sony/core/sony_all_properties.h"

#include <stdexcept>
#include <vector>

#include "camera/sony/core/sony_log_text.h"
#include "camera/sony/core/sony_value_readers.h"

namespace orvane::camera {

namespace {

constexpr std::size_t kFirstRecord = 8;
constexpr std::size_t kHeaderBytes = 8;
constexpr int kMostRecords = 4096;
constexpr std::uint16_t kStringType = 0xFFFF;
constexpr std::uint16_t kArrayBit = 0x4000;
constexpr std::uint8_t kFormRange = 1;
constexpr std::uint8_t kFormEnumeration = 2;

// A record's walk ended early because a string ran past the phase.
struct StringPastBlob {};

std::vector<std::int64_t> readList(std::span<const std::uint8_t> data, std::size_t& offset, std::size_t width) {
  const auto count = static_cast<std::size_t>(readSonyValue(data, offset, 2));
  offset += 2;
  if (count * width > data.size() - std::min(offset, data.size())) {
    throw std::out_of_range("enumeration runs past the phase");
  }
  std::vector<std::int64_t> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i, offset += width) values.push_back(readSonyValue(data, offset, width));
  return values;
}

// Reads one record starting at `start` into `set`; answers the offset after it.
std::size_t readRecord(std::span<const std::uint8_t> data, std::size_t start, SonyPropertySet& set,
                       const SonyPropsLog& log) {
  const auto code = static_cast<std::uint16_t>(readSonyValue(data, start, 2));
  const auto type = static_cast<std::uint16_t>(readSonyValue(data, start + 2, 2));
  if (code == 0 || type == 0) return start + kHeaderBytes;
  set.accessBytes[code] = {data[start + 4], data[start + 5]};
  const std::size_t width = sonyTypeWidth(type);
  std::size_t offset = start + 6;
  if (type >= 1 && type <= 10) {
    set.currentValues[code] = readSonyValue(data, offset + width, width);
    offset += 2 * width;
  } else if (type == kStringType) {
    const auto read = readSonyStringValue(data, offset);
    if (!read) {
      log("ridizu[props]: string record runs past the blob at offset " + std::to_string(offset) + " (after prop " +
          sonyHex(code) + ") bytes=" + std::to_string(data.size()) + "; stopping");
      throw StringPastBlob{};
    }
    set.stringValues[code] = read->text;
    offset = read->offsetAfter;
  } else if (type & kArrayBit) {
    const auto count = static_cast<std::size_t>(readSonyValue(data, offset, 4));
    offset += 4;
    if (count > (data.size() - std::min(offset, data.size())) / width) throw std::out_of_range("array");
    offset += count * width;
  }
  const auto form = static_cast<std::uint8_t>(readSonyValue(data, offset, 1));
  offset += 1;
  if (form == kFormRange) {
    SonyPropertyRange range;
    range.minimum = readSonyValue(data, offset, width);
    range.maximum = readSonyValue(data, offset + width, width);
    range.step = readSonyValue(data, offset + 2 * width, width);
    set.ranges[code] = range;
    offset += 3 * width;
  } else if (form == kFormEnumeration) {
    std::vector<std::int64_t> kept = readList(data, offset, width);
    // A body sends a second list (the values settable now) after the first,
    // unless the next record starts right away; nothing left means no second
    // list either.
    if (offset < data.size() && !looksLikePropertyHeader(data, offset)) {
      std::vector<std::int64_t> second = readList(data, offset, width);
      if (second.size() > kept.size()) kept = std::move(second);
    }
    set.enumerations[code] = std::move(kept);
  }
  return offset;
}

}  // namespace

std::optional<SonyPropertySet> parseSonyAllProperties(std::span<const std::uint8_t> data, const SonyPropsLog& log) {
  if (data.size() < 12) return std::nullopt;
  SonyPropertySet set = newSonyPropertySet();
  std::size_t offset = kFirstRecord;
  for (int records = 0; records < kMostRecords && offset + kHeaderBytes <= data.size(); ++records) {
    try {
      offset = readRecord(data, offset, set, log);
    } catch (const StringPastBlob&) {
      break;
    } catch (const std::out_of_range&) {
      log("ridizu[props]: truncated record at offset " + std::to_string(offset) + "; stopping");
      break;
    }
  }
  if (set.currentValues.empty()) return std::nullopt;
  return set;
}

}  // namespace orvane::camera
