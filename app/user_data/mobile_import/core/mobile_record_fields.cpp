/*
 * Reads single properties by name out of a record's raw bytes, which are laid out like a
 * FlatBuffers table. The layout maps the name to a property id and a type code, the vtable turns
 * the id into a position, and readLittle fetches the bytes after a bounds check. Numeric reads
 * share mobileRecordScalar and convert its result, while strings follow one more offset to their
 * text. Nothing is cached, so each call repeats the lookup.
 */
#include "user_data/mobile_import/core/mobile_record_fields.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::user_data {

namespace {

// The map compares with std::less<>, so the string_view is looked up without building a string.
// The returned pointer leads into the layout and is valid only as long as that lives.
const MobileFieldSpec* layoutFieldOf(const MobileRecord& record, std::string_view name) {
  if (record.layout == nullptr) return nullptr;
  const auto found = record.layout->fields.find(name);
  return found == record.layout->fields.end() ? nullptr : &found->second;
}

std::uint64_t readLittle(const MobileRecord& record, std::size_t position, int width, std::string_view name) {
  if (position + width > record.bytes.size()) {
    throw std::out_of_range("field \"" + std::string(name) + "\" of a record lies outside its " +
                            std::to_string(record.bytes.size()) + " bytes");
  }
  std::uint64_t value = 0;
  // Runs from the last byte down, so the first stored byte ends up lowest on any host: 34 12 gives
  // 0x1234. Without the unsigned cast, a byte of 0x80 or more could be sign-extended and spoil the
  // higher bits.
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(record.bytes[position + i]);
  return value;
}

// T and Bits must have the same size. Copying the bytes avoids the undefined behaviour of reading
// an integer through a float pointer.
template <typename T, typename Bits>
T bitCast(Bits bits) {
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::optional<std::size_t> mobileRecordFieldPosition(const MobileRecord& record, std::string_view name) {
  const MobileFieldSpec* layoutField = layoutFieldOf(record, name);
  if (layoutField == nullptr) return std::nullopt;
  const int slot = layoutField->propertyId - 1;
  // A slot past the entry count means that the object does not store the property, which is no
  // error. A negative slot comes from property id 0, the default of MobileFieldSpec.
  if (slot < 0 || slot >= record.vtableEntryCount) return std::nullopt;
  // Entries are two bytes wide and start after a four-byte header: property id 3 is slot 2, found
  // at byte 8 of the vtable. An entry is an offset from the table's start, and 0 means not stored.
  const std::uint64_t entry = readLittle(record, record.vtablePosition + 4 + 2 * static_cast<std::size_t>(slot), 2, name);
  if (entry == 0) return std::nullopt;
  return record.tablePosition + entry;
}

std::optional<MobileScalar> mobileRecordScalar(const MobileRecord& record, std::string_view name) {
  const MobileFieldSpec* layoutField = layoutFieldOf(record, name);
  if (layoutField == nullptr) return std::nullopt;
  const auto position = mobileRecordFieldPosition(record, name);
  if (!position) return std::nullopt;
  switch (layoutField->typeCode) {
    case 1:
    case 2: return static_cast<std::int64_t>(readLittle(record, *position, 1, name));
    // Narrow signed types are cast to their own width before widening, so FF FF gives -1 and not
    // 65535. The one-byte codes above stay unsigned, so FF gives 255.
    case 3: return static_cast<std::int64_t>(static_cast<std::int16_t>(readLittle(record, *position, 2, name)));
    case 5: return static_cast<std::int64_t>(static_cast<std::int32_t>(readLittle(record, *position, 4, name)));
    case 6:
    case 10: return static_cast<std::int64_t>(readLittle(record, *position, 8, name));
    case 7: return static_cast<double>(bitCast<float>(static_cast<std::uint32_t>(readLittle(record, *position, 4, name))));
    case 8: return bitCast<double>(readLittle(record, *position, 8, name));
    default: return std::nullopt;
  }
}

std::optional<std::int64_t> mobileRecordInt(const MobileRecord& record, std::string_view name) {
  const auto scalar = mobileRecordScalar(record, name);
  if (!scalar) return std::nullopt;
  if (const auto* integer = std::get_if<std::int64_t>(&*scalar)) return *integer;
  const double value = std::get<double>(*scalar);
  // Out of the integer range (or NaN) there is no integer to give.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return std::nullopt;
  // The bound above lies just below 2^63, about 9.223e18, so this cast cannot overflow; -2.7
  // becomes -2.
  return static_cast<std::int64_t>(std::trunc(value));
}

std::optional<double> mobileRecordDouble(const MobileRecord& record, std::string_view name) {
  const auto scalar = mobileRecordScalar(record, name);
  if (!scalar) return std::nullopt;
  // Integers are widened, exactly up to 2^53.
  const double value = std::holds_alternative<double>(*scalar) ? std::get<double>(*scalar)
                                                               : static_cast<double>(std::get<std::int64_t>(*scalar));
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> mobileRecordBool(const MobileRecord& record, std::string_view name) {
  const auto scalar = mobileRecordScalar(record, name);
  if (!scalar) return std::nullopt;
  if (const auto* integer = std::get_if<std::int64_t>(&*scalar)) return *integer != 0;
  return std::get<double>(*scalar) != 0;
}

std::optional<std::string> mobileRecordString(const MobileRecord& record, std::string_view name) {
  const MobileFieldSpec* layoutField = layoutFieldOf(record, name);
  if (layoutField == nullptr || layoutField->typeCode != 9) return std::nullopt;
  const auto position = mobileRecordFieldPosition(record, name);
  if (!position) return std::nullopt;
  // The offset counts from the field itself, not from the table. A field at 40 holding 24 leads to
  // 64, where four bytes give the length, and the text starts at 68.
  const std::uint64_t offset = readLittle(record, *position, 4, name);
  const std::uint64_t start = *position + offset;
  const std::uint64_t length = readLittle(record, start, 4, name);
  // readLittle has checked only the length word. Without this test, substr would silently cut the
  // text short instead of reporting a damaged record.
  if (start + 4 + length > record.bytes.size()) {
    throw std::out_of_range("text of field \"" + std::string(name) + "\" runs past the end of its record");
  }
  std::string text;
  for (const char32_t codePoint : base::decodeUtf8(std::string_view(record.bytes).substr(start + 4, length))) {
    base::appendUtf8(text, codePoint);
  }
  if (text.empty()) return std::nullopt;
  return text;
}

std::vector<std::string> splitMobilePictureList(const std::optional<std::string>& text) {
  std::vector<std::string> parts;
  if (!text) return parts;
  std::size_t start = 0;
  // The clamp turns a missing newline into the end of the text, and start then moves past the size
  // and ends the loop. For "a\nb" start takes 0, 2 and 4, and 4 exceeds the size of 3.
  while (start <= text->size()) {
    const std::size_t end = std::min(text->find('\n', start), text->size());
    std::string part(base::trimmedText(std::string_view(*text).substr(start, end - start)));
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// Used to recognise a layout, so it is looser than the conversion: a centre of (0, 0) passes here,
// although readMobilePoint rejects it.
bool isUsableMobilePlan(const MobileRecord& record) {
  const auto sid = mobileRecordString(record, "sid");
  if (!sid || base::utf16Length(*sid) < 8) return false;
  const auto lat = mobileRecordDouble(record, "centerLat");
  const auto lng = mobileRecordDouble(record, "centerLng");
  return lat && lng && std::fabs(*lat) <= 90 && std::fabs(*lng) <= 180;
}

}  // namespace orvane::user_data
