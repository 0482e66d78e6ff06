#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// The message keys of the catalogue's texts. A lookup that gives none means
// the built-in English text of the catalogue is shown.

// Title, description and note of a category by id.
std::optional<std::string_view> categoryTitleKey(std::string_view categoryId);
std::optional<std::string_view> categoryDescriptionKey(std::string_view categoryId);
std::optional<std::string_view> categoryNoteKey(std::string_view categoryId);

// The message of a built-in elevation choice label ("Srtm90 (Built-in)");
// none for a label shown unchanged ("GPXZ").
std::optional<std::string_view> elevationChoiceLabelKey(std::string_view label);

// The description message of a provider by id.
std::optional<std::string_view> providerDescriptionKey(std::string_view providerId);

// The localised key-field hint of a provider by id.
std::optional<std::string_view> providerKeyHintKey(std::string_view providerId);

}  // namespace orvane::map
