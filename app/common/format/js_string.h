#pragma once

#include <QString>

namespace orvane::common::inline format {

// `text` as a single-quoted script literal for a web page: backslashes
// doubled, then single quotes escaped, line feeds and carriage returns
// written as \n and \r, wrapped in single quotes; everything else is left
// as it is.
QString quoteJsString(const QString& text);

}  // namespace orvane::common::format
