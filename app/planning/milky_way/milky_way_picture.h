#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The one Milky Way picture of the process, H-alpha or regular, that every
// view drawing the band shares (the sky dome, the band painter, the
// viewfinder and the home map). Equirectangular in galactic coordinates:
// x = (180 − l) / 360 × width, y = (90 − b) / 180 × height. UI thread only.

// The packaged pictures (paths under "packages/orvane_cards/").
inline constexpr const char* kMilkyWayHalphaPicture = "images/milkyway_halpha.png";
inline constexpr const char* kMilkyWayRegularPicture = "images/milkyway_regular.png";

// Chooses the picture: nothing when it is already the choice; else forgets
// the loaded picture and starts loading the chosen one. A load overtaken by a
// newer choice is dropped when it ends.
void selectMilkyWayImage(bool halpha);

// The picture once loaded: at once when it is; else the load in progress, or
// a new load of the current choice (the regular picture while none was made).
// None when the picture is missing or unreadable (the failure is logged).
QCoro::Task<std::optional<QImage>> milkyWayImageFuture();

// The loaded picture, or null while there is none (the band is then not drawn).
const QImage* currentMilkyWayImage();

// Increased each time a picture arrives; views drawing the band listen to it.
platform::ValueNotifier<std::int64_t>& milkyWayImageRevision();

// The loader of a packaged picture by path (tests put their own); an empty
// function restores the package loader. Also forgets the choice and picture.
using MilkyWayPictureLoader = std::function<QCoro::Task<QImage>(std::string path)>;
void resetMilkyWayPictureForTesting(MilkyWayPictureLoader loader = {});

}  // namespace orvane::planning
