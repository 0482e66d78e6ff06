#pragma once

#include <QDir>
#include <QUuid>
#include <filesystem>
#include <string>

#include "common/net/card_response_cache.h"

namespace orvane::testing {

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
