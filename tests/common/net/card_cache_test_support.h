#pragma once

#include <QDir>
#include <QUuid>
#include <filesystem>
#include <optional>
#include <string>

#include "common/net/card_response_cache.h"

namespace orvane::testing {

// The entry kept for `url` under the card cache kind `kind`, if any.
inline std::optional<common::CardCacheEntry> storedCardEntry(const std::string& kind, const std::string& url) {
  const auto folder = common::cardCacheDirectory(kind);
  if (!folder) return std::nullopt;
  return common::readCardCacheEntry(*folder / common::cardCacheFileName(url));
}

// A cache kind of its own for one test, removed afterwards: the card cache
// lives in the shared temporary folder, where tests running at the same time
// (and earlier runs) leave their files.
class ScopedCardCacheKind {
 public:
  ScopedCardCacheKind() : kind_("test_" + QUuid::createUuid().toString(QUuid::Id128).toStdString()) {}
  ~ScopedCardCacheKind() {
    if (const auto folder = common::cardCacheDirectory(kind_)) {
      QDir(QString::fromStdString(folder->string())).removeRecursively();
    }
  }
  ScopedCardCacheKind(const ScopedCardCacheKind&) = delete;
  ScopedCardCacheKind& operator=(const ScopedCardCacheKind&) = delete;

  const std::string& kind() const { return kind_; }
  // Where the entry of `url` is kept.
  std::filesystem::path fileFor(const std::string& url) const {
    return *common::cardCacheDirectory(kind_) / common::cardCacheFileName(url);
  }

 private:
  std::string kind_;
};

}  // namespace orvane::testing
