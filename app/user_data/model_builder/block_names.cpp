/*
 * Turns the block catalogue's kinds, parameters and forms into localized text, and chooses the
 * unit a builder starts in. Parameter names go through one table to message keys; a form's label
 * is built from its parameters' labels. Names without a key fall back to plain text, so a label is
 * still shown.
 */
#include "user_data/model_builder/block_names.h"

#include <map>
#include <string_view>

#include "common/format/length_formatters.h"

namespace orvane::user_data {
namespace {

// Built at the first call and kept. The views point to string literals, so a key handed out by
// parameterLabelKey() stays valid.
const std::map<std::string_view, std::string_view>& parameterKeys() {
  static const std::map<std::string_view, std::string_view> keys = {
      {"length", "mb_param_length"},
      {"width", "text_width"},
      {"height", "text_height"},
      {"topOffsetX", "mb_param_top_offset_x"},
      {"topOffsetY", "mb_param_top_offset_y"},
      {"bottomLength", "mb_param_bottom_length"},
      {"topLength", "mb_param_top_length"},
      {"bottomWidth", "mb_param_bottom_width"},
      {"topWidth", "mb_param_top_width"},
      {"radius", "text_radius"},
      {"sides", "mb_param_sides"},
      {"radiusX", "mb_param_radius_x"},
      {"radiusY", "mb_param_radius_y"},
      {"bottomRadius", "mb_param_bottom_radius"},
      {"topRadius", "mb_param_top_radius"},
      {"bottomRadiusX", "mb_param_bottom_radius_x"},
      {"bottomRadiusY", "mb_param_bottom_radius_y"},
      {"topRadiusX", "mb_param_top_radius_x"},
      {"topRadiusY", "mb_param_top_radius_y"},
      {"topOffset", "mb_param_top_offset"},
      {"radiusZ", "mb_param_radius_z"},
      {"ringRadius", "mb_param_ring_radius"},
      {"pipeRadius", "mb_param_pipe_radius"},
      {"archRadius", "mb_param_arch_radius"},
      {"levels", "mb_param_levels"},
      {"baseRadius", "mb_param_base_radius"},
      {"tipHeight", "mb_param_tip_height"},
      {"x", "mb_param_x"},
      {"y", "mb_param_y"},
      {"z", "mb_param_z"},
      {"degree", "mb_param_degree"},
  };
  return keys;
}

}  // namespace

std::string blockDisplayName(const BlockKind& kind, const common::AppLocalizations& viviz) {
  // Every catalogue kind has a key; a kind made elsewhere shows its label.
  return kind.nameKey.empty() ? kind.label : viviz.message(kind.nameKey);
}

std::string_view parameterLabelKey(std::string_view name) {
  const auto key = parameterKeys().find(name);
  return key == parameterKeys().end() ? std::string_view() : key->second;
}

std::string parameterLabel(const BlockParameter& parameter, const common::AppLocalizations& viviz,
                           const common::AppLocalizations& cards) {
  // A name missing from the table is shown as it stands.
  const std::string_view key = parameterLabelKey(parameter.name);
  if (key.empty()) return parameter.name;
  // Width and height are the cards catalogue's common words.
  if (key == "text_width" || key == "text_height") return cards.message(key);
  return viviz.message(key);
}

std::string formLabel(const BlockForm& form, const common::AppLocalizations& viviz,
                      const common::AppLocalizations& cards) {
  std::string label;
  for (const BlockParameter& parameter : form.parameters) {
    // The bytes are the UTF-8 form of the middle dot. The separator goes before each label but the
    // first, so three parameters give "a · b · c" and a form without parameters gives an empty
    // string.
    if (!label.empty()) label += " \xC2\xB7 ";
    label += parameterLabel(parameter, viviz, cards);
  }
  return label;
}

ModelBuilderUnit defaultBuilderUnit() {
  // Reads the display setting at each call, so a later change counts for the next caller.
  return common::usesImperialUnits() ? ModelBuilderUnit::foot : ModelBuilderUnit::metre;
}

}  // namespace orvane::user_data
