/*
 * Picks a photo, reads its metadata and passes on its position, with every outside step behind a
 * replaceable function in the sources. A pick marks the state busy, waits for the file and then
 * for the reader, and stores the record through the setters, which tell the card to redraw. The
 * busy mark keeps a second pick from starting, and the state may be destroyed during either wait.
 */
#include "planning/photo_calculators/tools/photo_metadata_tool_state.h"

#include <QPointer>
#include <exception>
#include <filesystem>

#include "common/photo/photo_metadata_reader.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::planning {

PhotoMetadataSources defaultPhotoMetadataSources() {
  return {
      .pickPhoto = [](const QWidget* context) { return common::filePanels().openFile(context, "jpg"); },
      .pickFile = [](const QWidget* context) { return common::filePanels().openFile(context, ""); },
      .read = [](QByteArray bytes, std::string name) {
        return common::readPhotoMetadataInBackground(std::move(bytes), std::move(name));
      },
      .showOnHomeMap =
          [](const QWidget* context, const common::GeoPoint& point) {
            if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context)) {
              // The predicate matches no route, so none on the way stops the popping.
              navigator->popUntil([](const platform::ui::Route&) { return false; });
            }
            map::selectMapLocation(point);
            map::homeMapCamera().moveCamera({.target = point, .animate = true});
          },
  };
}

PhotoMetadataToolState::PhotoMetadataToolState(PhotoMetadataSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)) {}

void PhotoMetadataToolState::setBusySource(std::optional<PhotoPickSource> source) {
  // An unchanged value returns early, so it causes no rebuild of the card.
  if (busySource_ == source) return;
  busySource_ = source;
  changed();
}

void PhotoMetadataToolState::setResult(common::PhotoMetadata result) {
  result_ = std::move(result);
  changed();
}

QCoro::Task<> pickAndReadPhoto(PhotoMetadataToolState& tool, bool fromFile, const QWidget* context) {
  const PhotoMetadataSources& sources = tool.sources();
  const auto& pick = fromFile ? sources.pickFile : sources.pickPhoto;
  // Checked before the first wait, so a refused pick leaves the state untouched.
  if (!pick || !sources.read || tool.busySource()) co_return;
  // Becomes null when the state is destroyed; after a wait, use this and not `tool` or `sources`,
  // which would dangle.
  QPointer<PhotoMetadataToolState> state(&tool);
  // Copies: the state may go while the pick or the read runs.
  const auto pickNow = pick;
  const auto read = sources.read;
  // Set before the first co_await, so a second tap already finds the state busy.
  state->setBusySource(fromFile ? PhotoPickSource::file : PhotoPickSource::photo);
  std::optional<common::PickedFile> picked;
  std::optional<common::PhotoMetadata> metadata;
  bool failed = false;
  try {
    picked = co_await pickNow(context);
    if (picked) {
      const std::string name = std::filesystem::path(picked->path).filename().string();
      // Copies the picked bytes, so the reader's buffer does not depend on `picked`.
      QByteArray bytes(reinterpret_cast<const char*>(picked->bytes.data()),
                       static_cast<qsizetype>(picked->bytes.size()));
      metadata = co_await read(std::move(bytes), name);
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[photo metadata] reading a photo failed: ") + error.what());
    failed = true;
  }
  if (!state) co_return;
  // Cleared on success, cancel and failure alike; otherwise both buttons would stay disabled.
  state->setBusySource(std::nullopt);
  if (failed) state->notice("photo_read_failed");
  if (!picked) co_return;
  if (!metadata || !metadata->hasFields()) {
    state->notice("photo_no_exif");
    co_return;
  }
  state->setResult(std::move(*metadata));
}

void showPhotoOnMap(const PhotoMetadataToolState& state, const QWidget* context) {
  const auto& result = state.result();
  if (!result || !result->latitude || !result->longitude || !state.sources().showOnHomeMap) return;
  state.sources().showOnHomeMap(context, common::GeoPoint{*result->latitude, *result->longitude});
}

}  // namespace orvane::planning
