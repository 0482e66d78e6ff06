/*
 * Keeps one JSON file per key, holding a time in milliseconds as "t" and the text as "b", in a
 * folder per kind below a common base folder. Callers join cardCacheDirectory, which checks and
 * creates the folders, with cardCacheFileName, then read or write that path. Reading takes a
 * malformed file as no entry; writing reports failure by its result and a log line. The
 * replacement base path is shared state under a mutex.
 */
#include "common/net/card_response_cache.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/json_parse.h"
#include "common/net/url_hash.h"
#include "platform/core/log.h"

namespace orvane::common::inline net {
namespace {

// The kind becomes one path component, so separators and dots are refused: "tides" passes,
// "../tides" does not. The cast is needed because std::isalnum is undefined for negative char
// values.
bool isPlainFolderName(std::string_view kind) {
  return !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// The base folder lies in the shared temporary folder, where another user
// could have made it first and planted answers; it is made private to this
// user and used only while it is a real folder of this user.
struct BaseFolder {
  std::mutex mutex;
  std::optional<QString> replacement;
};

BaseFolder& baseFolder() {
  // Never deleted, so the mutex outlives static destruction and late callers can still lock it.
  static BaseFolder* folder = new BaseFolder();
  return *folder;
}

QString basePath() {
  static const QString shared = QDir(QDir::tempPath()).filePath(QStringLiteral("orvanepro_cardcache"));
  BaseFolder& folder = baseFolder();
  const std::lock_guard lock(folder.mutex);
  return folder.replacement.value_or(shared);
}

std::optional<QString> baseDirectory() {
  const QString path = basePath();
  const QFileInfo existing(path);
  if (!existing.exists()) {
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Looked up afresh, since the first QFileInfo may hold what it saw before mkdir. The result of
  // mkdir is not needed: this check decides for a new folder and an existing one alike.
  const QFileInfo info(path);
  if (!info.isDir() || info.isSymLink() || info.ownerId() != ::geteuid()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::filesystem::path> cardCacheDirectory(std::string_view kind) {
  if (!isPlainFolderName(kind)) return std::nullopt;
  const auto base = baseDirectory();
  if (!base) return std::nullopt;
  const QString path = QDir(*base).filePath(QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())));
  if (!QDir().mkpath(path)) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

void useCardCacheBaseForTesting(const std::optional<std::filesystem::path>& folder) {
  BaseFolder& base = baseFolder();
  const std::lock_guard lock(base.mutex);
  // Cleared first, so passing none returns to the shared folder.
  base.replacement.reset();
  if (folder) base.replacement = QString::fromStdString(folder->string());
}

std::string cardCacheFileName(std::string_view url) { return urlHashHex(url) + ".json"; }

std::optional<CardCacheEntry> readCardCacheEntry(const std::filesystem::path& file) {
  QFile input(QString::fromStdString(file.string()));
  if (!input.open(QIODevice::ReadOnly)) return std::nullopt;
  const qint64 size = input.size();
  if (size > static_cast<qint64>(kMaxCardCacheEntryBytes)) return std::nullopt;
  // A byte beyond the size tells a file that changed since its size was taken.
  const QByteArray bytes = input.read(size + 1);
  // For a size of 100 the read asks for 101 bytes: getting 101 means the file grew, getting 99
  // that it shrank, and both count as no entry.
  if (bytes.size() != size) return std::nullopt;
  const auto doc =
      base::parseJsonOrDiscarded(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto t = doc.find("t");
  const auto b = doc.find("b");
  if (t == doc.end() || b == doc.end() || !t->is_number_integer() || !b->is_string()) return std::nullopt;
  // is_number_integer is true for unsigned values as well, and one above the signed maximum, such
  // as 9223372036854775808, would wrap to a negative time in the conversion below.
  if (t->is_number_unsigned() && t->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
    return std::nullopt;
  }
  try {
    return CardCacheEntry{base::DateTime::fromMillisecondsSinceEpoch(t->get<std::int64_t>()),
                          b->get<std::string>()};
  } catch (const std::out_of_range&) {
    return std::nullopt;  // a time beyond the calendar's range is no entry
  }
}

bool writeCardCacheEntry(const std::filesystem::path& file, const CardCacheEntry& entry) {
  nlohmann::ordered_json doc;
  doc["t"] = entry.fetchedAt.millisecondsSinceEpoch();
  doc["b"] = entry.body;
  // Bodies are kept as text; bytes that are not UTF-8 become U+FFFD.
  const std::string text = doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Measures the serialised text, not the body: the JSON wrapper and escapes count, a newline
  // taking two bytes, so a body just under the limit can still be refused.
  if (text.size() > kMaxCardCacheEntryBytes) {
    platform::logLine("[cardcache] not keeping " + file.filename().string() + ": its entry of " +
                      std::to_string(text.size()) + " bytes is longer than the limit of " +
                      std::to_string(kMaxCardCacheEntryBytes));
    return false;
  }
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write leaves
  // the previous entry as it was and a reader does not meet a half-written one.
  QSaveFile output(QString::fromStdString(file.string()));
  if (!output.open(QIODevice::WriteOnly) ||
      output.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !output.commit()) {
    platform::logLine("[cardcache] cannot write " + file.filename().string() + ": " +
                      output.errorString().toStdString());
    return false;
  }
  return true;
}

}  // namespace orvane::common::net
