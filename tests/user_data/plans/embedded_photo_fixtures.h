/*
 * Helpers for the photo tests: they make real image bytes in memory, decode such bytes, and move
 * byte strings to and from files in binary mode, so that comparisons hold byte for byte.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvane::user_data::testing {

// A real image of the size in the format ("png" or "jpeg"): a colour ramp, so
// that scaling and re-encoding change its bytes.
inline std::string encodedImage(int width, int height, const char* format, int quality = 90) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.write(image);
  return bytes.toStdString();
}

inline QImage decodedImage(const std::string& bytes) {
  // The raw-data wrapper copies nothing, which is fine here because decoding ends before the call
  // returns. Bytes that are no image give a null QImage.
  return QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a content
  // mismatch.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace orvane::user_data::testing
