#pragma once

#include <string>
#include <vector>

namespace orvane::weather {

// One animation feed of the NOAA SWPC service, built into the application.
struct AnimationProduct {
  std::string id{};            // stable identifier, "geospace_global"
  std::string chineseLabel{};  // shown when the application language is Chinese
  std::string label{};         // shown in every other language
  std::string framesPath{};    // path of the feed's frame list on the SWPC service

  friend bool operator==(const AnimationProduct&, const AnimationProduct&) = default;
};

// The path of the WSA-Enlil solar wind model's frame list on the SWPC service.
inline constexpr const char* kEnlilFramesPath = "/products/animations/enlil.json";

// The 55 model animation feeds, in the order of the model source sheet.
const std::vector<AnimationProduct>& modelAnimationProducts();

// The product every new model animation card starts with: "geospace_global",
// else the first product.
const AnimationProduct& defaultAnimationProduct();

}  // namespace orvane::weather
