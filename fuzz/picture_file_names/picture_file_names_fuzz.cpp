// Fuzzes the readers of picture and attachment names: the name of an
// "EMBED:" entry of a shared plan document and the shown name of an
// attachment stored by the backend. Both come from other users. Neither may
// throw, an embedded name is always a safe file name, and a shown name is
// never longer in bytes than it was stored encoded.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/format/file_names.h"
#include "support/finding.h"
#include "user_data/files/picture_file_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QString> name = orvane::user_data::embeddedPictureName(QStringLiteral("EMBED:") + text);
  if (name && !orvane::common::isSafeFileName(*name)) finding("an embedded picture name is not a safe file name");
  const QString shown = orvane::user_data::uploadedFileDisplayName(text);
  if (shown.toUtf8().size() > text.toUtf8().size()) finding("a shown attachment name grew");
  return 0;
}
