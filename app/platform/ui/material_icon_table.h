#pragma once

#include <cstddef>
#include <cstdint>

// The generated name -> codepoint table of the Material Icons font
// (material_icon_table.cpp, written by tools/material_icons/generate_icon_table.py).
namespace orvane::platform::ui::detail {

extern const std::size_t kMaterialIconCount;
extern const char kMaterialIconNames[];
extern const std::uint16_t kMaterialIconNameOffsets[];
extern const char16_t kMaterialIconCodepoints[];

}  // namespace orvane::platform::ui::detail
