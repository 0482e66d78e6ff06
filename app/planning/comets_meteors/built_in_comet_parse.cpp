/*
 * Turns the shipped comet table into entries in three layers: a plain parse, the same parse on a
 * background worker, and a load that reads the file first. The file is read before the work moves
 * to the background, so only parsing leaves the calling thread.
 */
#include "planning/comets_meteors/built_in_comet_parse.h"

#include <QFile>

#include "planning/comets_meteors/core/built_in_comets.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

std::vector<CometEntry> parseBuiltInCometsInWorker(const std::string& assetText) {
  try {
    // Only CometDataError becomes an empty list; any other exception goes on to the caller.
    return builtInCometEntries(parseJplCometElements(assetText, kBuiltInCometsAsset));
  } catch (const CometDataError& error) {
    // The sky search then offers no built-in comets; the network list still works.
    platform::logLine(std::string("built-in comets: ") + error.what());
    return {};
  }
}

QCoro::Task<std::vector<CometEntry>> parseBuiltInComets(std::string assetText) {
  co_return co_await platform::runInBackground(
      [text = std::move(assetText)] { return parseBuiltInCometsInWorker(text); });
}

QCoro::Task<std::vector<CometEntry>> loadBuiltInComets(std::string path) {
  // The ":/" prefix makes QFile read from the resources built into the application.
  if (path.empty()) path = ":/" + std::string(kBuiltInCometsAsset);
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    platform::logLine("built-in comets: " + path + " cannot be opened (" + file.errorString().toStdString() + ")");
    co_return std::vector<CometEntry>{};
  }
  const QByteArray bytes = file.readAll();
  // The explicit size copies the bytes whole, even past a zero byte.
  QCoro::Task<std::vector<CometEntry>> parsing =
      parseBuiltInComets(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  co_return co_await std::move(parsing);
}

}  // namespace orvane::planning
