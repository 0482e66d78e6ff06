#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::camera::testing {

// Writes GetAllDevicePropData data phases record by record, the way a Sony
// body lays them out: an 8-byte record count, then per record the code, the
// data type, the access and enabled bytes, default and current value, and
// the form with its allowed values.
class SonyPropertyBlob {
 public:
  SonyPropertyBlob() : bytes_(8, 0) {}

  SonyPropertyBlob& numeric(std::uint16_t code, std::uint16_t type, std::uint64_t current, std::uint8_t access = 1,
                            std::uint8_t enabled = 1) {
    header(code, type, access, enabled);
    value(0, width(type));
    value(current, width(type));
    return *this;
  }
  SonyPropertyBlob& text(std::uint16_t code, const std::string& defaultText, const std::string& current) {
    header(code, 0xFFFF, 1, 1);
    string(defaultText);
    string(current);
    return *this;
  }
  SonyPropertyBlob& noForm() { return byte(0); }
  SonyPropertyBlob& range(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t step, std::size_t w) {
    byte(1);
    value(minimum, w);
    value(maximum, w);
    value(step, w);
    return *this;
  }
  // The enumeration form with one list, or two when `second` is given.
  SonyPropertyBlob& enumeration(const std::vector<std::uint64_t>& first, std::size_t w,
                                const std::vector<std::uint64_t>* second = nullptr) {
    byte(2);
    list(first, w);
    if (second) list(*second, w);
    return *this;
  }
  SonyPropertyBlob& list(const std::vector<std::uint64_t>& values, std::size_t w) {
    value(values.size(), 2);
    for (std::uint64_t v : values) value(v, w);
    return *this;
  }
  SonyPropertyBlob& byte(std::uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  SonyPropertyBlob& value(std::uint64_t v, std::size_t w) {
    for (std::size_t i = 0; i < w; ++i) bytes_.push_back(i < 8 ? static_cast<std::uint8_t>(v >> (8 * i)) : 0);
    return *this;
  }
  SonyPropertyBlob& string(const std::string& ascii) {
    if (ascii.empty()) return byte(0);
    byte(static_cast<std::uint8_t>(ascii.size() + 1));
    for (char c : ascii) value(static_cast<std::uint8_t>(c), 2);
    return value(0, 2);
  }
  std::vector<std::uint8_t> bytes() const { return bytes_; }

  static std::size_t width(std::uint16_t type) {
    switch (type & 0x0F) {
      case 3: case 4: return 2;
      case 5: case 6: return 4;
      case 7: case 8: return 8;
      case 9: case 10: return 16;
      default: return 1;
    }
  }

 private:
  void header(std::uint16_t code, std::uint16_t type, std::uint8_t access, std::uint8_t enabled) {
    value(code, 2);
    value(type, 2);
    byte(access);
    byte(enabled);
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orvane::camera::testing
