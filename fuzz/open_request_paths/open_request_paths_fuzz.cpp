// Fuzzes the reader of the system's open requests: one path a line, handed
// to the external-file channel as one request. None may crash; a request is
// taken only when one of its files is named "*.ser" in any case, and every
// payload is a file URL whose name is the path's last part.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "host/external_file_handler.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  using orvane::host::ExternalFileHandler;

  const QString text = QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const QStringList paths = text.split(QLatin1Char('\n'));
  bool named = false;
  for (const QString& path : paths) {
    if (path.isEmpty()) continue;  // the request's entries hand over files only
    const QString last = path.section(QLatin1Char('/'), -1);
    named = named || last.endsWith(QLatin1String(".ser"), Qt::CaseInsensitive);
    const nlohmann::json payload = ExternalFileHandler::filePayload(path);
    (void)payload.dump();  // throws on text that is no UTF-8
    if (!payload["uri"].get<std::string>().starts_with("file:")) finding("a payload whose uri is no file URL");
    if (payload["kind"] != "ser" || payload["mimeType"] != "application/x-ser") finding("a payload of another kind");
  }
  if (ExternalFileHandler::handleOpenFiles(paths) && !named) finding("a request without a recording was taken");
  return 0;
}
