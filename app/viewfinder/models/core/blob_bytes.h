#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace orvane::viewfinder {

// Little-endian writing of the scene caches' stored blobs: 32-bit integers,
// 32- and 64-bit IEEE 754 floats, raw bytes, appended to a byte string.
class BlobWriter {
 public:
  void int32(std::int32_t value) { put(static_cast<std::uint32_t>(value)); }
  void uint32(std::uint32_t value) { put(value); }
  void float32(float value) { put(std::bit_cast<std::uint32_t>(value)); }
  void float64(double value) { put(std::bit_cast<std::uint64_t>(value)); }
  void bytes(std::span<const std::byte> data) {
    bytes_.append(reinterpret_cast<const char*>(data.data()), data.size());
  }
  void bytes(const std::string& data) { bytes_ += data; }

  std::string& result() { return bytes_; }

 private:
  template <typename U>
  void put(U value) {
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  std::string bytes_;
};

// Little-endian reading of a stored blob from the start of a byte view; every
// read past the end yields none and leaves the reader failed, so a decoder
// checks once at the end (or where a count decides what follows).
class BlobReader {
 public:
  explicit BlobReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::optional<std::int32_t> int32() {
    return map<std::uint32_t>([](std::uint32_t v) { return static_cast<std::int32_t>(v); });
  }
  std::optional<std::uint32_t> uint32() {
    return map<std::uint32_t>([](std::uint32_t v) { return v; });
  }
  std::optional<float> float32() {
    return map<std::uint32_t>([](std::uint32_t v) { return std::bit_cast<float>(v); });
  }
  std::optional<double> float64() {
    return map<std::uint64_t>([](std::uint64_t v) { return std::bit_cast<double>(v); });
  }
  // The next `count` bytes, none when fewer remain.
  std::optional<std::span<const std::byte>> take(std::size_t count) {
    if (failed_ || count > remaining()) return fail<std::span<const std::byte>>();
    const auto part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
  }

  // Fills `values` with the next values.size() numbers of their type
  // (32-bit integers or 32- and 64-bit floats); false, and the reader failed,
  // when fewer bytes remain. One copy on a little-endian machine.
  template <typename T, std::size_t N>
  bool fill(std::span<T, N> values) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    if (!fits(values.size(), sizeof(T))) {
      failed_ = true;
      return false;
    }
    // An empty vector's data() may be null, which memcpy must not see.
    if (values.empty()) return true;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(values.data(), bytes_.data() + offset_, values.size() * sizeof(T));
      offset_ += values.size() * sizeof(T);
    } else {
      using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
      for (T& value : values) value = std::bit_cast<T>(*map<U>([](U v) { return v; }));
    }
    return true;
  }

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  // Whether `count` items of `size` bytes each still fit (no overflow).
  bool fits(std::size_t count, std::size_t size) const { return !failed_ && count <= remaining() / size; }
  bool failed() const { return failed_; }

 private:
  template <typename T>
  std::optional<T> fail() {
    failed_ = true;
    return std::nullopt;
  }
  template <typename U, typename F>
  auto map(F convert) -> std::optional<std::invoke_result_t<F, U>> {
    using R = std::invoke_result_t<F, U>;
    if (failed_ || remaining() < sizeof(U)) return fail<R>();
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
      value |= static_cast<U>(std::to_integer<U>(bytes_[offset_ + i])) << (8 * i);
    offset_ += sizeof(U);
    return convert(value);
  }
  std::span<const std::byte> bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

// A byte view of a byte string.
inline std::span<const std::byte> blobView(const std::string& bytes) {
  return std::as_bytes(std::span(bytes.data(), bytes.size()));
}

}  // namespace orvane::viewfinder
