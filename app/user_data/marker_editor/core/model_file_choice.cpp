/*
 * Picks the file to import from a selection and gathers what goes with it. pickModelFile chooses
 * the model, findMaterialLibraryName tells which material file an OBJ text refers to, and
 * inlineMaterialText joins the two texts into one. The texture functions then look for a diffuse
 * map in material text, and the name functions derive a file name and a marker name. They share no
 * state, and a missing item is reported as an empty optional.
 */
#include "user_data/marker_editor/core/model_file_choice.h"

#include <algorithm>
#include <charconv>

#include "common/archive/core/archive_names.h"

namespace orvane::user_data {
namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The archive kind a name ends with after a ".", else its extension.
std::string modelFileKind(std::string_view path) {
  if (auto archive = common::archiveExtension(path)) return *archive;
  return common::fileExtension(path);
}

}  // namespace

std::optional<PickedModelFile> pickModelFile(const std::vector<PickedModelFile>& files) {
  // A full pass for OBJ comes first, so an OBJ file wins over an accepted file listed before it.
  for (const PickedModelFile& file : files) {
    if (lowered(file.path).ends_with(".obj")) return file;
  }
  for (const PickedModelFile& file : files) {
    // "tar.gz" is cut to "gz" below, which is in the accepted list; a kind without a dot is
    // compared as it is.
    std::string kind = modelFileKind(file.path);
    // "tar.gz", "tar.bz2" and "tar.xz" are not in the list, though the picker
    // offers them through "gz", "bz2" and "xz": their last part decides.
    if (const std::size_t dot = kind.rfind('.'); dot != std::string::npos) kind = kind.substr(dot + 1);
    if (std::find(acceptedModelFileKinds.begin(), acceptedModelFileKinds.end(), kind) != acceptedModelFileKinds.end()) {
      return file;
    }
  }
  return std::nullopt;
}

std::optional<std::string> findMaterialLibraryName(std::string_view objText) {
  // The search goes on after a name is found, because a later "newmtl" line still cancels it.
  std::optional<std::string> name;
  std::size_t start = 0;
  while (start <= objText.size()) {
    const std::size_t end = objText.find('\n', start);
    const std::string_view line =
        trimmed(objText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (line.starts_with("newmtl")) return std::nullopt;
    if (!name && line.starts_with("mtllib")) {
      const std::string_view rest = trimmed(line.substr(6));
      // An "mtllib" line without a name is passed over, so a later one can supply it.
      if (!rest.empty()) name = std::string(rest);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return name;
}

std::string inlineMaterialText(std::string_view objText, std::string_view materialText) {
  // The materials go first, so they are defined before the OBJ lines that use them. The added line
  // break keeps the last material line apart from the first OBJ line.
  return std::string(materialText) + "\n" + std::string(objText);
}

bool hasDiffuseTextureMap(std::string_view materialText) {
  return lowered(materialText).find("map_kd") != std::string::npos;
}

std::optional<std::string> diffuseTextureMapName(std::string_view materialText) {
  while (!materialText.empty()) {
    const std::size_t end = materialText.find('\n');
    // With no line break left, `end` is npos and substr takes the whole rest; the next statement
    // then empties the text and ends the loop.
    std::string_view line = trimmed(materialText.substr(0, end));
    materialText = end == std::string_view::npos ? std::string_view() : materialText.substr(end + 1);
    // The seventh character must be a blank, so a longer keyword that merely begins with "map_Kd"
    // does not count. A trimmed line holding the keyword alone is too short and is skipped.
    if (line.size() < 7 || lowered(line.substr(0, 6)) != "map_kd" || (line[6] != ' ' && line[6] != '\t')) continue;
    const std::string_view name = trimmed(line.substr(7));
    if (name.empty()) continue;
    // Either slash ends a folder, so "map_Kd textures\wall.png" gives "wall.png".
    const std::size_t slash = name.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
  }
  return std::nullopt;
}

std::string pickedFileName(const PickedModelFile& file) {
  const std::size_t slash = file.path.rfind('/');
  return slash == std::string::npos ? file.path : file.path.substr(slash + 1);
}

std::string modelBaseName(std::string_view fileName) {
  std::string_view rest = fileName;
  // Only the last extension goes: "a.tar.gz" becomes "a.tar", while ".obj" stays whole.
  if (const std::size_t dot = rest.rfind('.'); dot != std::string_view::npos && dot != 0) rest = rest.substr(0, dot);
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = rest.find('-', start);
    pieces.push_back(rest.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  if (pieces.size() == 1) return std::string(trimmed(pieces[0]));
  const std::string_view first = trimmed(pieces[0]);
  long long number = 0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
  // The first piece must be a number to its last character: "12-Bridge" gives "Bridge", but
  // "12a-Bridge" stays whole. So does a name that starts with a dash, as its first piece is empty.
  if (!first.empty() && error == std::errc() && end == first.data() + first.size()) {
    return std::string(trimmed(pieces[1]));
  }
  return std::string(rest);
}

}  // namespace orvane::user_data
