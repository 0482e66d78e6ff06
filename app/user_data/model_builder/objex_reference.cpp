/*
 * Writes the script language reference as a list of lines, section by section, and joins them at
 * the end. Prose comes from the localised messages, shape and transform forms from the block
 * catalogues, and the remaining command forms are fixed text. The "## " and "### " prefixes and
 * the title match what classifyModelSyntaxLine looks for, so a change to them has to be made in
 * both places.
 */
#include "user_data/model_builder/objex_reference.h"

#include <vector>

#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/core/block_usage_forms.h"

namespace orvane::user_data {
namespace {

// Appends the pieces of the text to the list. Empty pieces are kept, so a blank line within a
// message survives, and a text without the separator is added as one line.
void splitInto(std::vector<std::string>& lines, std::string_view text, std::string_view separator) {
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    lines.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  lines.emplace_back(text.substr(start));
}

}  // namespace

std::string buildObjExReference(const common::AppLocalizations& viviz, ModelBuilderUnit unit) {
  std::vector<std::string> lines;
  // Takes a message key, not the heading's text.
  const auto heading = [&](std::string_view key) { lines.push_back("## " + viviz.message(key)); };
  // The first line must equal kTitleLine in model_syntax_lines.cpp to be classified as a title;
  // the empty strings become blank lines.
  lines.insert(lines.end(), {"Orvane OBJ-EX v2", "", viviz.message("mb_ai_grammar_prompt"), ""});

  heading("mb_ai_section_rules");
  splitInto(lines, viviz.message("mb_ai_grammar_rules"), "\n");
  lines.insert(lines.end(), {viviz.message("mb_ai_grammar_notation"), ""});

  heading("mb_ai_section_units");
  lines.push_back("# file units = <mm | cm | m | in | ft | yd>");
  // The unit's code fills the {unit} argument of the message; the line above lists the same
  // choices whatever the unit is.
  lines.push_back(viviz.formatMessage("mb_ai_units_note", {{"unit", std::string(modelBuilderUnitCode(unit))}}));
  lines.emplace_back();

  heading("mb_palette_shapes");
  lines.emplace_back();
  for (const BlockKind& kind : blockShapeCatalogue()) {
    lines.push_back("### " + blockDisplayName(kind, viviz));
    // The usage text holds a command's alternative forms in one string joined by " OR "; each gets
    // its own line here, so that it starts with its command word.
    splitInto(lines, blockUsageForms(kind.command), " OR ");
    lines.emplace_back();
  }

  heading("mb_palette_transform");
  lines.emplace_back();
  for (const BlockKind& kind : blockTransformCatalogue()) {
    lines.push_back("### " + blockDisplayName(kind, viviz));
    std::string usage = kind.command;
    // A transform is described by its first form alone, so its forms must not be empty. Parameters
    // named a and b add " <a> <b>" to the command.
    for (const BlockParameter& parameter : kind.forms.front().parameters) usage += " <" + parameter.name + ">";
    lines.push_back(usage);
    lines.emplace_back();
  }

  heading("mb_ai_section_materials");
  lines.push_back(viviz.message("mb_ai_material_notes"));
  lines.insert(lines.end(), {"newmtl <name>", "Kd <r> <g> <b>", "Ks <r> <g> <b>", "Ns <shininess 0..1000>",
                             "Ni <refraction 1..3>", "d <opacity 0..1>", "Tr <transparency 0..1>", "color <r> <g> <b>",
                             "usemtl <name>", ""});

  heading("mb_ai_section_custom_geometry");
  lines.push_back(viviz.message("mb_ai_custom_geometry_notes"));
  lines.insert(lines.end(), {"v <x> <y> <z>", "f <vertex1> <vertex2> <vertex3> [...]", ""});

  heading("mb_ai_section_map_geometry");
  lines.push_back(viviz.message("mb_ai_map_geometry_notes"));
  // The adjacent string literals of the circle form are one line of the reference, not two; there
  // is no comma between them.
  lines.insert(lines.end(), {"kml_linestring <width> <longitude,latitude,altitude> [...]",
                             "kml_polygon <width> <longitude,latitude,altitude> [...]",
                             "kml_line <width> <longitude,latitude,altitude> <longitude,latitude,altitude>",
                             "kml_circle <width> <center-longitude,center-latitude,altitude> "
                             "<edge-longitude,edge-latitude,altitude>",
                             ""});

  heading("mb_ai_section_example");
  // Each material is defined before the usemtl that names it, and that line comes before the shape
  // it is meant for. No empty string follows, so the text ends with the last command.
  lines.insert(lines.end(), {"# file units = m", "newmtl walls", "Kd 0.72 0.68 0.60", "usemtl walls", "cu 20 20 60",
                             "newmtl roof", "color 170 55 40", "usemtl roof", "py 24 24 10"});

  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The break goes before each line but the first, which leaves none at the end.
    if (i > 0) text += "\n";
    text += lines[i];
  }
  return text;
}

std::string buildObjExReference(const common::AppLocalizations& viviz) {
  return buildObjExReference(viviz, defaultBuilderUnit());
}

}  // namespace orvane::user_data
