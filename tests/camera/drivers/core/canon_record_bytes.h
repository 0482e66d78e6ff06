/*
 * Builds byte strings for the parser tests from small parts: words become payloads, payloads
 * become framed records, and records are joined into a stream. Nothing is added silently, so a
 * caller who wants a terminated batch must append the terminator. The functions are inline because
 * more than one test file includes them.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace orvane::camera::testing {

// Writers of EOS event and viewfinder records (u32 size with the header,
// u32 type, payload), little-endian, for the tests of their readers.
inline void appendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Lowest byte first; the cast keeps the low eight bits of each shift.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline std::vector<std::uint8_t> record(std::uint32_t type, const std::vector<std::uint8_t>& payload) {
  std::vector<std::uint8_t> out;
  // The size includes its own 8 header bytes, so a 5-byte payload gives 13; no padding is added.
  appendUint32(out, static_cast<std::uint32_t>(payload.size() + 8));
  appendUint32(out, type);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t value : values) appendUint32(out, value);
  return out;
}

inline std::vector<std::uint8_t> joinedRecords(std::initializer_list<std::vector<std::uint8_t>> records) {
  std::vector<std::uint8_t> out;
  for (const auto& one : records) out.insert(out.end(), one.begin(), one.end());
  return out;
}

inline std::vector<std::uint8_t> valueRecord(std::uint32_t code, std::uint32_t value) {
  return record(0xC189, words({code, value}));
}

inline std::vector<std::uint8_t> listRecord(std::uint32_t code, const std::vector<std::uint32_t>& elements) {
  // Element type 3 marks 32-bit elements, the one type the tests expect the parser to accept.
  std::vector<std::uint8_t> payload = words({code, 3, static_cast<std::uint32_t>(elements.size())});
  for (std::uint32_t element : elements) appendUint32(payload, element);
  return record(0xC18A, payload);
}

// Type 0 without payload: eight bytes with size 8.
inline std::vector<std::uint8_t> terminator() { return record(0, {}); }

}  // namespace orvane::camera::testing
