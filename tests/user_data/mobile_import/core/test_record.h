/*
 * Serialises named test values into the bytes of a FlatBuffers table and returns them as a
 * MobileRecord whose header has been read. The layout decides for each value which vtable slot
 * points at it (property id) and how many bytes it takes (type code). Strings need two passes,
 * because their bodies only get a place once the fields have theirs.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "user_data/mobile_import/core/mobile_record.h"
#include "user_data/mobile_import/core/mobile_record_layout.h"

namespace orvane::user_data::testing {

// A field value as a test writes it: stored with the width of the field's
// type code in the layout.
using TestValue = std::variant<bool, std::int64_t, double, std::string>;

// A record holding `values` under `layout`, laid out as a FlatBuffers table:
// the root offset, the vtable, the table (fields in the given order), then
// the strings.
inline MobileRecord testRecord(const MobileEntityLayout& layout,
                               const std::vector<std::pair<std::string, TestValue>>& values) {
  int entries = 0;
  // The highest id sizes the vtable, not the number of values: ids left out keep a zero slot,
  // which FlatBuffers reads as absent. A name the layout lacks throws std::out_of_range.
  for (const auto& [name, value] : values) entries = std::max(entries, layout.fields.at(name).propertyId);
  const std::uint32_t vtable = 4;
  // Highest id 3 gives 4 + 6 = 10 bytes, so the table starts at 14.
  const std::uint32_t vtableSize = 4 + 2 * entries;
  const std::uint32_t table = vtable + vtableSize;
  std::string bytes(table + 4, '\0');
  const auto put = [&bytes](std::size_t at, std::uint64_t value, int width) {
    if (bytes.size() < at + width) bytes.resize(at + width, '\0');
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(0, table, 4);
  put(vtable, vtableSize, 2);
  put(table, table - vtable, 4);
  std::vector<std::pair<std::size_t, std::string>> strings;
  for (const auto& [name, value] : values) {
    const MobileFieldSpec layoutField = layout.fields.at(name);
    const std::size_t at = bytes.size();
    put(vtable + 4 + 2 * (layoutField.propertyId - 1), at - table, 2);
    std::uint64_t bits = 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
      strings.emplace_back(at, *text);
      // Reserves the four bytes; the loop below overwrites them with the distance from this slot
      // to the text.
      put(at, 0, 4);
      continue;
    }
    if (const auto* flag = std::get_if<bool>(&value)) bits = *flag ? 1 : 0;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) bits = static_cast<std::uint64_t>(*integer);
    if (const auto* number = std::get_if<double>(&value)) {
      if (layoutField.typeCode == 7) {
        const float narrow = static_cast<float>(*number);
        std::uint32_t narrowBits;
        std::memcpy(&narrowBits, &narrow, 4);
        bits = narrowBits;
      } else {
        std::memcpy(&bits, number, 8);
      }
    }
    const int width = layoutField.typeCode <= 2 ? 1 : layoutField.typeCode == 3 ? 2 : layoutField.typeCode == 5 || layoutField.typeCode == 7 ? 4 : 8;
    put(at, bits, width);
  }
  for (const auto& [at, text] : strings) {
    const std::size_t start = bytes.size();
    put(at, start - at, 4);
    put(start, text.size(), 4);
    bytes += text;
  }
  // The record takes the layout by address, so the caller's layout has to outlive it.
  MobileRecord record{std::move(bytes), &layout};
  readMobileRecordHeader(record);
  return record;
}

}  // namespace orvane::user_data::testing
