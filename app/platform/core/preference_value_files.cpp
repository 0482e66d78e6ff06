/*
 * Keeps large preference values in files of their own, beside the preference file, and leaves a
 * small JSON reference in their place. largeText decides whether a value is big enough and gives
 * its JSON text, store writes that text and returns the reference, and load checks the file
 * against the reference before parsing it. removeUnreferenced then deletes files that no current
 * value names.
 */
#include "platform/core/preference_value_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <set>
#include <string_view>

#include "base/json_parse.h"

namespace orvane::platform {
namespace {

using nlohmann::json;

constexpr const char* kFileField = "$preferenceValueFile";
constexpr const char* kBytesField = "bytes";
constexpr const char* kDigestField = "sha256";

// Keys may hold any text ("marker.photo/../x", letters beyond ASCII); the
// name keeps the safe characters and writes the others as %XX, shortened so
// that the name stays well below a file system's 255 bytes.
constexpr std::size_t kMaxKeyPartBytes = 120;

QString qtPath(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

std::string sha256Hex(std::string_view bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// "a/b" becomes "a%2Fb". The limit is tested before a character is added, so an escape begun at
// 119 bytes can bring the result to 122. Different long keys may give the same part; the hash that
// store appends tells them apart.
std::string safeKeyPart(const std::string& key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (out.size() >= kMaxKeyPartBytes) break;
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '_' ||
        byte == '-') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

}  // namespace

std::filesystem::path preferenceValueFolder(const std::filesystem::path& preferenceFile) {
  // "/x/prefs.json" gives "/x/prefs.values".
  return preferenceFile.parent_path() / (preferenceFile.stem().string() + ".values");
}

PreferenceValueFiles::PreferenceValueFiles(const std::filesystem::path& preferenceFile)
    : folder_(preferenceValueFolder(preferenceFile)) {}

bool PreferenceValueFiles::isReference(const json& value) {
  // Looks at the name field only; load checks the others, so a damaged reference is still
  // recognised and reported with a reason.
  return value.is_object() && value.contains(kFileField) && value.at(kFileField).is_string();
}

std::optional<std::string> PreferenceValueFiles::largeText(const json& value) {
  // A short text or number cannot be over the limit; only a long one is
  // worth writing out to measure.
  if (value.is_string() && value.get_ref<const std::string&>().size() + 2 < kLargePreferenceValueBytes / 6) {
    return std::nullopt;
  }
  if (!value.is_string() && !value.is_array()) return std::nullopt;
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() <= kLargePreferenceValueBytes) return std::nullopt;
  return text;
}

std::optional<json> PreferenceValueFiles::store(const std::string& key, const std::string& text,
                                                std::string& error) const {
  const QString folder = qtPath(folder_);
  if (!QDir().mkpath(folder) ||
      !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    error = "cannot make the folder " + folder_.string() + " for large values";
    return std::nullopt;
  }
  const std::string digest = sha256Hex(text);
  // The name depends on key and text: storing the same pair again reuses the file, while a changed
  // text gets a new one and leaves the file of the older reference intact. It has at most 122 + 1
  // + 16 = 139 bytes.
  const std::string name = safeKeyPart(key) + "." + sha256Hex(key + '\0' + digest).substr(0, 16);
  QSaveFile output(qtPath(folder_ / name));
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves no
  // half-written value under the final name.
  if (!output.open(QIODevice::WriteOnly) || !output.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
      output.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !output.commit()) {
    error = (folder_ / name).string() + ": " + output.errorString().toStdString();
    return std::nullopt;
  }
  return json{{kFileField, name}, {kBytesField, text.size()}, {kDigestField, digest}};
}

std::optional<json> PreferenceValueFiles::load(const json& reference, std::string& why) const {
  // Throws unless isReference holds for the argument, so callers test that first.
  const std::string name = reference.at(kFileField).get<std::string>();
  const auto bytes = reference.find(kBytesField);
  const auto digest = reference.find(kDigestField);
  // The name must be a single entry inside the folder, as store makes it.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
      bytes == reference.end() || !bytes->is_number_unsigned() || digest == reference.end() || !digest->is_string()) {
    why = "its reference to a value file is malformed";
    return std::nullopt;
  }
  const std::filesystem::path path = folder_ / name;
  QFile input(qtPath(path));
  if (!QFileInfo(input).isFile()) {
    why = "its value file " + path.string() + " is missing";
    return std::nullopt;
  }
  // A cheap test that rejects a truncated file before it is read; the digest below catches changed
  // bytes of equal length.
  if (QFileInfo(input).size() != static_cast<qint64>(bytes->get<std::uint64_t>())) {
    why = "its value file " + path.string() + " is not of the length written";
    return std::nullopt;
  }
  if (!input.open(QIODevice::ReadOnly)) {
    why = "its value file " + path.string() + " cannot be read (" + input.errorString().toStdString() + ")";
    return std::nullopt;
  }
  const QByteArray text = input.readAll();
  const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
  if (input.error() != QFileDevice::NoError || sha256Hex(view) != digest->get<std::string>()) {
    why = "its value file " + path.string() + " does not hold the value written";
    return std::nullopt;
  }
  try {
    return base::parseJson(view);
  } catch (const json::parse_error& error) {
    why = "its value file " + path.string() + " is not JSON (" + error.what() + ")";
    return std::nullopt;
  }
}

// `values` must be the complete current set, including references just stored, since a regular
// file not named in it is deleted. Only top-level values are searched for references.
void PreferenceValueFiles::removeUnreferenced(const json& values) const {
  std::error_code error;
  if (!std::filesystem::is_directory(folder_, error)) return;
  std::set<std::string> named;
  for (const auto& [key, value] : values.items()) {
    if (isReference(value)) named.insert(value.at(kFileField).get<std::string>());
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.is_regular_file(error) && !named.contains(entry.path().filename().string())) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace orvane::platform
