#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline models {

// A 3D model read from model text: a flat list of vertex coordinates (x east,
// y north, z up, millimetres; three per vertex, in order), faces and line
// segments as lists of 0-based vertex indices, and what the reader had to
// skip. A face may carry a material key (by position; a missing or empty
// key is none) whose ARGB colour the material table holds.
struct MeshModel {
  std::vector<double> vertices;
  std::vector<std::vector<int>> faces;
  std::vector<std::vector<int>> lines;
  std::vector<std::string> messages;
  std::vector<std::string> faceMaterials;
  std::map<std::string, std::uint32_t> materials;
};

// Whether the mesh has neither faces nor line segments.
bool isMeshEmpty(const MeshModel& mesh);

// Whether the text is to be read as a model script rather than OBJ: the first
// token of the first line (blank lines and "#" comments skipped) that is a
// word of the script language ("unit", "units", "color", or a "kml_" word)
// says so at once; otherwise a text with a line starting with "v" or "f" is
// OBJ and any other text (also an empty one) counts as a script.
bool looksLikeObjExScript(std::string_view text);

// Reads OBJ text: "v x y z" vertices (metres, kept as millimetres), "f" faces
// and "l" line segments of 1-based or negative (relative) indices, each
// index optionally followed by "/texture/normal". Never fails: a line that
// does not read, or an index outside the vertices read so far, is skipped
// with a message naming the line number.
MeshModel parseObjModelText(std::string_view text);

}  // namespace orvane::common::models
