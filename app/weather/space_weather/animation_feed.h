#pragma once

#include <string>

class QObject;

namespace orvane::weather {

// A model-animation feed of the space-weather pages: its id, its label in
// Chinese and in English, and the address of its list of frames.
struct AnimationFeed {
  std::string id{};         // "lasco_c2"
  std::string labelChinese{};
  std::string labelEnglish{};// "LASCO C2"
  std::string framesUrl{};
};

// The feed's label for the locale of the view `context`: the Chinese label
// when the locale's language (deprecated codes replaced) is Chinese, in
// either script; the English label in every other language.
std::string feedLabelForLocale(const QObject* context, const AnimationFeed& feed);

}  // namespace orvane::weather
