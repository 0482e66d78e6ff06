#pragma once

#include <string>

#include "weather/space_weather/core/animation_product.h"

class QObject;

namespace orvane::weather {

// The product's label for the locale of the view `context`: the Chinese label
// when the locale's language (deprecated codes replaced) is Chinese, in
// either script or region; the label in every other language.
std::string productLabel(const AnimationProduct& product, const QObject* context);

}  // namespace orvane::weather
