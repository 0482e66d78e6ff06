#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace orvane::root {

// A picture the user chose as a marker's custom icon.
struct CustomIconImage {
  std::string fileName{};  // the picture's own name; only its extension counts
  std::string bytes{};
};

// Stores the picture in the model textures folder under the MD5 of its bytes
// ("<md5 hex>.png" for a ".png" name, else "<md5 hex>.jpg"), once: the same
// picture again is not written twice. Answers the stored file name, or none
// when the picture cannot be stored (logged).
QCoro::Task<std::optional<std::string>> storeCustomIconImage(CustomIconImage image);

}  // namespace orvane::root
