/*
 * Answers a shape command word with a fixed text of the forms it accepts, found by a linear search
 * through a compile-time table. The table stands apart from the block catalogue and nothing here
 * compares the two, so a form changed in the catalogue has to be changed here by hand. No call
 * alters any state, so calls may come in any order.
 */
#include "user_data/model_builder/core/block_usage_forms.h"

#include <array>
#include <utility>

namespace orvane::user_data {

// The result is a view of a string literal, so it stays valid for the whole run whatever happens
// to the argument.
std::string_view blockUsageForms(std::string_view command) {
  // The size has to follow the rows: a row too many fails to compile, while a row too few leaves
  // an empty pair at the end. Adjacent literals join without a separator, so a text broken across
  // source lines needs the blank before its closing quote, or two parameters would run together.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kForms = {{
      {"cu", "cu <length> OR cu <length> <height> OR cu <length> <width> <height> OR cu <length> <width> <height> "
             "<topOffsetX> <topOffsetY>"},
      {"py", "py <length> OR py <length> <height> OR py <length> <width> <height> OR py <length> <width> <height> "
             "<topOffsetX> <topOffsetY>"},
      {"pf", "pf <length> OR pf <length> <height> OR pf <bottomLength> <topLength> <height> OR pf <bottomLength> "
             "<bottomWidth> <topLength> <height> OR pf <bottomLength> <bottomWidth> <topLength> <topWidth> <height> OR "
             "pf <bottomLength> <bottomWidth> <topLength> <topWidth> <height> <topOffsetX> <topOffsetY>"},
      {"cy", "cy <radius> <height> OR cy <radius> <height> <sides> OR cy <radiusX> <radiusY> <height> <sides>"},
      {"co", "co <radius> <height> OR co <radius> <height> <sides> OR co <radiusX> <radiusY> <height> <sides>"},
      {"cf", "cf <bottomRadius> <topRadius> <height> OR cf <bottomRadius> <topRadius> <height> <sides> OR cf "
             "<bottomRadiusX> <bottomRadiusY> <topRadiusX> <topRadiusY> <height> OR cf <bottomRadiusX> <bottomRadiusY> "
             "<topRadiusX> <topRadiusY> <height> <sides>"},
      {"ocy", "ocy <radius> <topOffset> <height> OR ocy <radius> <topOffsetX> <topOffsetY> <height> OR ocy <radiusX> "
              "<radiusY> <topOffsetX> <topOffsetY> <height> <sides>"},
      {"oco", "oco <radius> <topOffset> <height> OR oco <radius> <topOffset> <height> <sides> OR oco <radiusX> "
              "<radiusY> <topOffsetX> <topOffsetY> <height> <sides>"},
      {"ocf", "ocf <bottomRadius> <topRadius> <topOffset> <height> OR ocf <bottomRadius> <topRadius> <topOffsetX> "
              "<topOffsetY> <height> OR ocf <bottomRadiusX> <bottomRadiusY> <topRadiusX> <topRadiusY> <topOffsetX> "
              "<topOffsetY> <height> OR ocf <bottomRadiusX> <bottomRadiusY> <topRadiusX> <topRadiusY> <topOffsetX> "
              "<topOffsetY> <height> <sides>"},
      {"sp", "sp <radius> OR sp <radius> <radiusZ> OR sp <radiusX> <radiusY> <radiusZ> OR sp <radiusX> <radiusY> "
             "<radiusZ> <sides>"},
      {"do", "do <radius> OR do <radius> <radiusZ> OR do <radiusX> <radiusY> <radiusZ> OR do <radiusX> <radiusY> "
             "<radiusZ> <sides>"},
      {"to", "to <ringRadius> <pipeRadius> OR to <ringRadius> <pipeRadius> <sides> OR to <ringRadiusX> <ringRadiusY> "
             "<pipeRadiusX> <pipeRadiusZ> OR to <ringRadiusX> <ringRadiusY> <pipeRadiusX> <pipeRadiusZ> <sides>"},
      {"ar", "ar <archRadius> <pipeRadius> OR ar <archRadius> <pipeRadius> <sides> OR ar <archRadiusX> <archRadiusZ> "
             "<pipeRadiusX> <pipeRadiusZ> OR ar <archRadiusX> <archRadiusZ> <pipeRadiusX> <pipeRadiusZ> <sides>"},
      {"cco", "cco <radius> <height> OR cco <radius> <height> <sides> OR cco <radiusX> <radiusY> <height> <sides>"},
      {"ccf", "ccf <bottomRadius> <topRadius> <height> OR ccf <bottomRadius> <topRadius> <height> <sides> OR ccf "
              "<bottomRadiusX> <bottomRadiusY> <topRadiusX> <topRadiusY> <height> OR ccf <bottomRadiusX> "
              "<bottomRadiusY> <topRadiusX> <topRadiusY> <height> <sides>"},
      {"pgd", "pgd <levels> <baseRadius> <height> OR pgd <levels> <baseRadius> <height> <tipHeight> OR pgd <levels> "
              "<baseRadius> <topRadius> <height> <tipHeight> OR pgd <levels> <baseRadius> <topRadius> <height> "
              "<tipHeight> <sides>"},
  }};
  // The whole word has to match, case included: "cc" finds neither "cco" nor "ccf", and "CU" finds
  // nothing. The words are distinct, so the order of the rows does not affect the result.
  for (const auto& [word, forms] : kForms) {
    if (word == command) return forms;
  }
  return {};
}

}  // namespace orvane::user_data
