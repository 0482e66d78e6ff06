/*
 * Reads the picture table on first use and answers lookups through an index over it. Both sit in
 * one static holder and fill on demand: an object lookup asks for the index, which asks for the
 * table, which reads the asset.
 */
#include "planning/deep_sky/deep_sky_image_table.h"

#include <QFile>
#include <memory>
#include <optional>
#include <string>

#include "planning/deep_sky/core/deep_sky_image_table_reader.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::planning {

namespace {

// No table means not read yet, while an empty one means read, so a failed read is not repeated.
struct TableHolder {
  std::optional<std::vector<DeepSkyImageRecord>> table;
  std::unique_ptr<DeepSkyImageIndex> index;
};

TableHolder& holder() {
  static TableHolder instance;
  return instance;
}

std::vector<DeepSkyImageRecord> readTable() {
  QFile file(kDeepSkyImageTableAsset);
  try {
    if (!file.open(QIODevice::ReadOnly)) {
      throw DeepSkyImageTableError(std::string(kDeepSkyImageTableAsset) + ": cannot be opened (" +
                                   file.errorString().toStdString() + ")");
    }
    const QByteArray bytes = file.readAll();
    return parseDeepSkyImageTable(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                  kDeepSkyImageTableAsset);
  } catch (const DeepSkyImageTableError& error) {
    platform::logLine(std::string("[deep_sky] picture table: ") + error.what());
    // Must stay inside the handler, where std::current_exception still yields the error.
    platform::reportUncaughtError(std::current_exception());
    return {};
  }
}

}  // namespace

const std::vector<DeepSkyImageRecord>& deepSkyImageTable() {
  TableHolder& state = holder();
  if (!state.table) state.table = readTable();
  return *state.table;
}

const DeepSkyImageIndex& deepSkyImageIndex() {
  TableHolder& state = holder();
  if (!state.index) state.index = std::make_unique<DeepSkyImageIndex>(deepSkyImageTable());
  return *state.index;
}

const DeepSkyImageRecord* imageRecordFor(const common::DeepSkyObject& object) {
  return imageRecordFor(deepSkyImageIndex(), object);
}

void setDeepSkyImageTableForTesting(std::optional<std::vector<DeepSkyImageRecord>> records) {
  TableHolder& state = holder();
  // The index was built from the old table, so it goes too and the next lookup builds a new one.
  state.index.reset();
  state.table = std::move(records);
}

}  // namespace orvane::planning
