#include "user_data/store/core/write_ahead_log_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "user_data/store/core/big_endian_words.h"

namespace orvane::user_data {
namespace {

// The log's layout (SQLite's file format): a 32-byte header, then frames of a
// 24-byte frame header and one page each.
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kSmallestPage = 512;
constexpr std::uint32_t kLargestPage = 65536;

std::uint32_t littleEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[1]} << 8) |
         std::uint32_t{bytes[0]};
}

// The log's running checksum: pairs of 32-bit words in the byte order the
// magic number names, summed with Fibonacci weights.
struct Checksum {
  std::uint32_t first = 0;
  std::uint32_t second = 0;

  void add(const unsigned char* bytes, std::size_t size, bool bigEndian) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      first += (bigEndian ? bigEndian32(bytes + at) : littleEndian32(bytes + at)) + second;
      second += (bigEndian ? bigEndian32(bytes + at + 4) : littleEndian32(bytes + at + 4)) + first;
    }
  }
  bool matches(const unsigned char* stored) const {
    return first == bigEndian32(stored) && second == bigEndian32(stored + 4);
  }
};

std::size_t readUpTo(std::istream& in, unsigned char* buffer, std::size_t size) {
  in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount());
}

bool hasMoreBytes(std::istream& in) { return in.peek() != std::istream::traits_type::eof(); }

}  // namespace

WriteAheadLogState checkWriteAheadLog(std::istream& log) {
  std::array<unsigned char, kHeaderSize> header{};
  // SQLite ignores a log shorter than its header.
  if (readUpTo(log, header.data(), header.size()) < header.size()) return WriteAheadLogState::empty;

  const std::uint32_t magic = bigEndian32(header.data());
  const bool bigEndian = magic == kMagicBigEndian;
  const std::uint32_t pageSize = bigEndian32(header.data() + 8);
  Checksum running;
  running.add(header.data(), 24, bigEndian);
  const bool headerValid = (magic == kMagicLittleEndian || bigEndian) &&
                           bigEndian32(header.data() + 4) == kFormatVersion && pageSize >= kSmallestPage &&
                           pageSize <= kLargestPage && (pageSize & (pageSize - 1)) == 0 &&
                           running.matches(header.data() + 24);
  if (!headerValid) return hasMoreBytes(log) ? WriteAheadLogState::damaged : WriteAheadLogState::empty;

  const std::uint32_t salt1 = bigEndian32(header.data() + 16);
  const std::uint32_t salt2 = bigEndian32(header.data() + 20);
  std::vector<unsigned char> frame(kFrameHeaderSize + pageSize);
  bool anyFrame = false;
  bool broken = false;
  // A cut last frame is a write a crash stopped; it ends the log.
  while (readUpTo(log, frame.data(), frame.size()) == frame.size()) {
    // Frames of the current log carry its salts; frames after them with
    // other salts were left by earlier resets of the file.
    const bool current = bigEndian32(frame.data() + 8) == salt1 && bigEndian32(frame.data() + 12) == salt2;
    if (broken) {
      const bool commit = bigEndian32(frame.data() + 4) != 0;
      if (current && commit) return WriteAheadLogState::damaged;
      continue;
    }
    Checksum next = running;
    next.add(frame.data(), 8, bigEndian);
    next.add(frame.data() + kFrameHeaderSize, pageSize, bigEndian);
    if (current && bigEndian32(frame.data()) != 0 && next.matches(frame.data() + 16)) {
      running = next;
      anyFrame = true;
    } else {
      broken = true;
    }
  }
  return anyFrame ? WriteAheadLogState::intact : WriteAheadLogState::empty;
}

}  // namespace orvane::user_data
