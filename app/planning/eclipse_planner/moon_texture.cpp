/*
 * Loads the packaged Moon picture once and shares it between painters. moonTextureImage answers at
 * once with what the slot holds, and its first call starts the load; on arrival the revision
 * rises, which tells views to ask again.
 */
#include "planning/eclipse_planner/moon_texture.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <string>

#include "common/widgets/controls/package_image.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

constexpr int kMoonTextureWidth = 256;

struct MoonTextureSlot {
  std::optional<QImage> image;
  bool requested = false;
};

MoonTextureSlot& slot() {
  static MoonTextureSlot instance;
  return instance;
}

QCoro::Task<> loadMoonTexture() {
  try {
    QImage image = co_await common::loadPackageImage("images/moon.png");
    // Stored before the revision moves, because a listener may ask for the image during setValue.
    slot().image = image.scaledToWidth(kMoonTextureWidth, Qt::SmoothTransformation);
    moonTextureRevision().setValue(moonTextureRevision().value() + 1);
  } catch (const std::exception& error) {
    // The painters draw the Moon without its texture.
    platform::logLine(std::string("moon texture: ") + error.what());
  }
}

}  // namespace

std::optional<QImage> moonTextureImage() {
  MoonTextureSlot& texture = slot();
  if (!texture.image && !texture.requested) {
    // Set before the load starts, so repaints during the load do not start another.
    texture.requested = true;
    platform::runDetached(loadMoonTexture());
  }
  return texture.image;
}

platform::ValueNotifier<int>& moonTextureRevision() {
  static platform::ValueNotifier<int> revision(0);
  return revision;
}

}  // namespace orvane::planning
