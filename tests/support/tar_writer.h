#pragma once

// A one-entry tar archive (POSIX ustar) for test fixtures, written from the
// format's description: a 512-byte header with octal size and checksum, the
// content padded to a multiple of 512, and two zero blocks. Header-only and
// Qt-free, for pure tests too.

#include <cstdio>
#include <string>
#include <string_view>

namespace orvane::testing {

inline std::string tarOf(std::string_view fileName, std::string_view content) {
  std::string header(512, '\0');
  header.replace(0, fileName.size(), fileName);
  auto octal = [&](std::size_t offset, std::size_t width, unsigned long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(width - 1), value);
    header.replace(offset, width - 1, text);
  };
  octal(100, 8, 0644);
  octal(108, 8, 0);
  octal(116, 8, 0);
  octal(124, 12, content.size());
  octal(136, 12, 0);
  header[156] = '0';
  header.replace(257, 6, std::string_view("ustar\0", 6));
  header.replace(263, 2, "00");
  header.replace(148, 8, "        ");
  unsigned sum = 0;
  for (const char c : header) sum += static_cast<unsigned char>(c);
  char check[8];
  std::snprintf(check, sizeof check, "%06o", sum);
  header.replace(148, 7, std::string_view(check, 7));  // six digits and a NUL, then the space
  std::string archive = header + std::string(content);
  archive.append((512 - content.size() % 512) % 512, '\0');
  archive.append(1024, '\0');
  return archive;
}

}  // namespace orvane::testing
