#pragma once

#include <QString>

namespace orvane::common {

// `text` as a single-quoted script literal for a web page: backslashes
// doubled, then single quotes escaped, wrapped in single quotes; everything
// else (line breaks included) is left as it is.
QString quoteJsString(const QString& text);

}  // namespace orvane::common
