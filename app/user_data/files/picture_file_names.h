#pragma once

#include <QString>
#include <optional>

namespace orvane::user_data {

// The picture name of an "EMBED:" entry of a shared plan document ("EMBED:"
// or "EMBED::", the name, ":", the data), kept when the data cannot be read.
// None when there is no name before a ":" or the name is not a safe file name
// (it would be written to disk). The caller passes texts starting "EMBED:".
std::optional<QString> embeddedPictureName(const QString& entry);

// The name to show for an attachment stored in the backend's file store: the
// store's prefix of 32 hexadecimal digits and "_" dropped, and an
// "orvane-u-" name (URL-safe base64 of the UTF-8 name, "=" left out, then the
// extension) decoded back to the attachment's name. A name that does not
// decode is shown as it is stored, without the store's prefix.
QString uploadedFileDisplayName(const QString& storedName);

}  // namespace orvane::user_data
