#pragma once

#include <QString>

namespace orvane::common::inline format {

// The name used when nothing of a user's text survives as a file name.
inline constexpr const char* kFallbackFileName = "Orvane";
inline constexpr int kMaxSafeFileNameLength = 60;
inline constexpr int kMaxFileNameLength = 180;

// Whether a UTF-16 unit is a control character: below 32, or DEL (127).
bool isControlCharacter(char16_t unit);

// Whether `text` is usable as one file name as it stands: not empty, not "."
// or "..", at most 180 characters, no "/", "\" or ":", no control character
// (below 32) and no DEL (127).
bool isSafeFileName(const QString& text);

// A file name made from a user's text: \ / : * ? " < > | and control
// characters become "_", trimmed; cut to 60 UTF-16 units (59 where the 60th
// would split a surrogate pair) and trimmed again; "Orvane" when nothing is
// left or only "." or "..".
QString safeFileName(const QString& text);

// A part of a file name or preference key: every character other than A-Z,
// a-z, 0-9, "_", "." and "-" becomes "_".
QString sanitizeFileNamePart(const QString& text);

}  // namespace orvane::common::format
