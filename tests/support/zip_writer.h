#pragma once

// A small ZIP writer for test fixtures, written from PKWARE's description of
// the format (APPNOTE.TXT: local file headers, the central directory and its
// end record, CRC-32 over the uncompressed bytes). Members are stored or
// deflated (zlib's raw deflate, method 8). A member's sizes may be written
// falsely, as a crafted archive ("zip bomb") does. Header-only and Qt-free.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::testing {

struct ZipMember {
  std::string path;         // a path ending in "/" is a folder
  std::string content{};    // the bytes, written `repeat` times over
  std::size_t repeat = 1;   // so that a member of a gigabyte needs no gigabyte here
  bool deflate = true;      // else stored as is
  // The uncompressed size the headers claim; the real one when none.
  std::optional<std::uint32_t> claimedSize{};
};

namespace zip_detail {

inline std::uint32_t crc32Update(std::uint32_t crc, const std::string& bytes) {
  // The reflected polynomial 0xEDB88320, one table of the 256 byte values.
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (unsigned char byte : bytes) crc = kTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

inline void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFFu);
  out += static_cast<char>((value >> 8) & 0xFFu);
}

inline void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

// The member's data as written: raw deflate of the repeated content, or the
// content itself.
inline std::string packedData(const ZipMember& member) {
  if (!member.deflate) {
    std::string data;
    for (std::size_t i = 0; i < member.repeat; ++i) data += member.content;
    return data;
  }
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string data;
  char buffer[1 << 16];
  for (std::size_t i = 0; i <= member.repeat; ++i) {
    const bool last = i == member.repeat;
    stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(const_cast<char*>(member.content.data()));
    stream.avail_in = last ? 0 : static_cast<uInt>(member.content.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      data.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return data;
}

}  // namespace zip_detail

// A ZIP archive of the members, in their order.
inline std::string zipArchive(const std::vector<ZipMember>& members) {
  using zip_detail::put16;
  using zip_detail::put32;
  constexpr std::uint32_t kDosDate = ((2024 - 1980) << 9) | (5 << 5) | 1;  // 2024-05-01
  constexpr std::uint32_t kDosTime = (12 << 11);                           // 12:00:00
  std::string archive;
  std::string directory;
  for (const ZipMember& member : members) {
    const bool folder = !member.path.empty() && member.path.back() == '/';
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < member.repeat && !folder; ++i) crc = zip_detail::crc32Update(crc, member.content);
    const std::string data = folder ? std::string() : zip_detail::packedData(member);
    const std::uint64_t realSize = folder ? 0 : static_cast<std::uint64_t>(member.content.size()) * member.repeat;
    if (realSize > 0xFFFFFFFFu || data.size() > 0xFFFFFFFFu) throw std::runtime_error("ZIP64 is not written");
    const std::uint32_t size = member.claimedSize.value_or(static_cast<std::uint32_t>(realSize));
    const std::uint32_t method = folder || !member.deflate ? 0 : 8;
    const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());

    put32(archive, 0x04034B50u);  // local file header
    put16(archive, 20);           // version needed: 2.0, deflate and folders
    put16(archive, 0x0800);       // flags: the name is UTF-8
    put16(archive, method);
    put16(archive, kDosTime);
    put16(archive, kDosDate);
    put32(archive, crc);
    put32(archive, static_cast<std::uint32_t>(data.size()));
    put32(archive, size);
    put16(archive, static_cast<std::uint32_t>(member.path.size()));
    put16(archive, 0);  // no extra field
    archive += member.path;
    archive += data;

    put32(directory, 0x02014B50u);  // central directory header
    put16(directory, 20);           // made by: MS-DOS attributes, 2.0
    put16(directory, 20);
    put16(directory, 0x0800);
    put16(directory, method);
    put16(directory, kDosTime);
    put16(directory, kDosDate);
    put32(directory, crc);
    put32(directory, static_cast<std::uint32_t>(data.size()));
    put32(directory, size);
    put16(directory, static_cast<std::uint32_t>(member.path.size()));
    put16(directory, 0);  // extra field
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk number
    put16(directory, 0);  // internal attributes
    put32(directory, folder ? 0x10u : 0x20u);  // MS-DOS attributes: directory, archive
    put32(directory, offset);
    directory += member.path;
  }
  const std::uint32_t directoryOffset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  put32(archive, 0x06054B50u);  // end of central directory record
  put16(archive, 0);            // this disk
  put16(archive, 0);            // the disk of the directory
  put16(archive, static_cast<std::uint32_t>(members.size()));
  put16(archive, static_cast<std::uint32_t>(members.size()));
  put32(archive, static_cast<std::uint32_t>(directory.size()));
  put32(archive, directoryOffset);
  put16(archive, 0);  // no comment
  return archive;
}

}  // namespace orvane::testing
