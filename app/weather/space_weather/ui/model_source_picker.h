#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

class QWidget;

namespace orvane::weather {

class AnimationPlayer;

// The model source sheet over `context`: a draggable sheet (48 % of the
// screen, dragged between 32 % and 86 %) with the title and one check row per
// product, the player's product checked. A tap closes the sheet and then
// hands the product to selectAnimationProduct. Completes when it closes.
QCoro::Task<> showModelSourcePicker(QWidget* context, std::weak_ptr<AnimationPlayer> player);

}  // namespace orvane::weather
