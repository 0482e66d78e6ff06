#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// Rewrites of a marker's model text that move or turn its geometry. Model
// scripts are shifted by inserting a move command ("m x y z") after the unit
// lines at their top, so the unit lines keep their effect; OBJ texts get their
// vertex lines rewritten. None of them throws on bad input: what cannot be
// rewritten gives none.

// A horizontal offset in metres (x east, y north).
struct ModelOffset {
  double east = 0;
  double north = 0;
};

// The script with a move line by the offset, in the script's own unit
// (formatModelNumber), inserted before its first line that is neither empty
// nor a unit line; a zero offset gives the text unchanged.
std::string shiftModelScript(std::string_view text, ModelOffset offset);

// The OBJ text (LF, CRLF or CR lines, each written back with "\n") with every
// vertex line "v x y z [...]" moved by the offset in the text's unit (metres
// until a unit line says otherwise); further tokens of a vertex line follow
// its coordinates, joined by single blanks. None when no vertex line was
// rewritten; a zero offset gives the text unchanged.
std::optional<std::string> shiftObjVertices(std::string_view text, ModelOffset offset);

// The script with a move line that puts its footprint's centre on the origin
// (`centre`) and its lowest point on z = 0 (`ground`); none when the script
// has no geometry or nothing needs moving.
std::optional<std::string> recentreModelScript(std::string_view text, bool centre, bool ground);

// The OBJ text with its vertices moved the same way (in the file's own units);
// a rewritten vertex line keeps only its three coordinates. None without a
// vertex line or when nothing needs moving.
std::optional<std::string> recentreObjModelText(std::string_view text, bool centre, bool ground);

// The text's mesh written as OBJ with every vertex (x, y, z) as (x, -z, y);
// none when the text has no geometry.
std::optional<std::string> swapObjAxes(std::string_view text);

}  // namespace orvane::user_data
