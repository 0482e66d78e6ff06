#include "user_data/sync/new_sync_id.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <array>
#include <cstdint>

namespace orvane::user_data {

std::string newSyncId() {
  std::array<std::uint32_t, 4> words{};
  // The system generator draws from the operating system's secure source.
  QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
  const QByteArray bytes(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(sizeof words));
  return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

}  // namespace orvane::user_data
