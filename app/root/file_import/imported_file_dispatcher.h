#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "planning/file_import/core/external_file_content.h"

class QWidget;

namespace orvane::root {

using planning::kMaxImportedFileBytes;

// Sends a file the user opened or dropped to the import of its type (see
// core/imported_file_type.h): GPX and KML files onto the home map. A file that
// cannot be read, or is larger than kMaxImportedFileBytes, says so and names
// the file; an unsupported type says that the file cannot be imported; an
// import that fails shows "Import failed: " with its reason. The file is read
// off the UI loop.
QCoro::Task<> dispatchImportedFile(QWidget* context, std::string path);

// Sends a file handed over from outside to the import of its type, as above:
// marker files and plan documents to their imports. An import's failure is
// thrown, its text naming the file.
QCoro::Task<> dispatchFileImport(QWidget* context, planning::ExternalFileContent content);

}  // namespace orvane::root
