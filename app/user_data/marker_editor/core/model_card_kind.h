#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orvane::user_data {

// What the model card of the marker editor shows a marker's model as, first
// match winning: a KML area (some line starting "kml_" after its leading
// white space), a block model (present and not imported), an imported model,
// or none.
enum class ModelCardKind { kmlArea, blockModel, imported, none };
ModelCardKind modelCardKind(const std::optional<std::string>& model, bool imported);

// A model text's size by its number of characters: below 1024 the number and
// " B", above 1048575 the number / 1048576 with one decimal and " MB", else
// / 1024 with one decimal and " KB" (1024 gives "1.0 KB").
std::string formatByteSize(std::size_t characters);

}  // namespace orvane::user_data
