// The grammar reference text and the builder's localized names.
#include "user_data/model_builder/objex_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/display_settings.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "user_data/model_builder/block_names.h"

namespace orvane::user_data {
namespace {

// Splits at each newline and keeps empty lines. What follows the last newline is added too, so
// "a\n" gives "a" and an empty line, and an empty text gives one empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The lines of the section whose heading is `heading`, up to the next "## ".
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& heading) {
  std::vector<std::string> out;
  bool inside = false;
  for (const auto& line : lines) {
    // The heading line itself is not collected. A "### " subheading has no blank as its third
    // character, so it does not end the section and is collected with it. An unknown heading gives
    // an empty list.
    if (line.starts_with("## ")) inside = line == heading;
    else if (inside) out.push_back(line);
  }
  return out;
}

// The form lines under a "### " subheading.
std::vector<std::string> forms(const std::vector<std::string>& lines, const std::string& subheading) {
  std::vector<std::string> out;
  bool inside = false;
  for (const auto& line : lines) {
    // Any line that starts with "#" ends the previous block, whatever its level, and opens a new
    // one only when it equals the wanted subheading in full.
    if (line.starts_with("#")) {
      inside = line == subheading;
    } else if (inside) {
      // The forms end at the first empty line, so text that follows the block is not counted as a
      // form.
      if (line.empty()) break;
      out.push_back(line);
    }
  }
  return out;
}

// Pins the skeleton of the reference: the opening lines, the order of the headings and the command
// lines under each. Long notes are checked by their start or against the message itself.
TEST(ObjExReference, EnglishTextInOrder) {
  const auto viviz = l10n::viviz::makeLocaleMessages("en");
  const std::string text = buildObjExReference(*viviz, ModelBuilderUnit::metre);
  const auto lines = linesOf(text);
  // The checks below index the first four lines, so the test has to stop here when there are
  // fewer.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Orvane OBJ-EX v2");
  EXPECT_EQ(lines[1], "");
  EXPECT_TRUE(lines[2].starts_with("Use this reference to create Orvane-compatible 3D models."));
  EXPECT_EQ(lines[3], "");
  // The text ends on its last command without a newline. That is why the last section below has no
  // empty line at its end, while the others do.
  EXPECT_FALSE(text.ends_with("\n"));
  EXPECT_TRUE(text.ends_with("usemtl roof\npy 24 24 10"));

  std::vector<std::string> headings;
  for (const auto& line : lines) {
    if (line.starts_with("## ")) headings.push_back(line);
  }
  // Compares the whole list, so a section that is added, removed or moved shows up here.
  EXPECT_EQ(headings, (std::vector<std::string>{"## Core rules", "## Units", "## Shapes", "## Move / rotate",
                                                "## Materials", "## Custom OBJ geometry", "## Optional map geometry",
                                                "## Complete example"}));
  const auto rules = section(lines, "## Core rules");
  // The size is asserted first because the checks below read up to index 8.
  ASSERT_EQ(rules.size(), 9u);  // seven bullets, the notation note, an empty line
  EXPECT_EQ(rules[0], "• Write one command per line. Blank lines are allowed.");
  EXPECT_EQ(rules[5], "• sides is a whole number from 3 to 50. More sides look smoother but create more geometry.");
  EXPECT_EQ(rules[6], "• Lines beginning with # are comments; unknown commands are ignored.");
  EXPECT_TRUE(rules[7].starts_with("Notation: <parameter> is a value to replace"));
  EXPECT_EQ(rules[8], "");

  const auto units = section(lines, "## Units");
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0], "# file units = <mm | cm | m | in | ft | yd>");
  // The sentence quotes the unit header for the unit passed in, here metres, so the text a reader
  // copies agrees with what the builder writes.
  EXPECT_NE(units[1].find("The block builder writes \"# file units = m\" — your Units & format choice"),
            std::string::npos);

  // Every shape with its forms; "pf" six lines and "to" and "ar" four,
  // although the builder's catalogue has five and two.
  EXPECT_EQ(forms(lines, "### Cuboid"),
            (std::vector<std::string>{"cu <length>", "cu <length> <height>", "cu <length> <width> <height>",
                                      "cu <length> <width> <height> <topOffsetX> <topOffsetY>"}));
  // These counts are set by the reference's own text, not by the builder's catalogue, so a new
  // form in the catalogue does not change them.
  EXPECT_EQ(forms(lines, "### Pyramidal frustum").size(), 6u);
  EXPECT_EQ(forms(lines, "### Torus").size(), 4u);
  EXPECT_EQ(forms(lines, "### Arch").size(), 4u);
  EXPECT_EQ(forms(lines, "### Pagoda").back(), "pgd <levels> <baseRadius> <topRadius> <height> <tipHeight> <sides>");
  std::size_t shapeHeadings = 0;
  // Counts subheadings only, as the form lines between them do not start with "### ".
  for (const auto& line : section(lines, "## Shapes")) shapeHeadings += line.starts_with("### ") ? 1 : 0;
  EXPECT_EQ(shapeHeadings, 16u);
  const std::vector<std::pair<std::string, std::string>> transforms = {
      {"### Move XYZ", "m <x> <y> <z>"}, {"### Move X", "mx <x>"},        {"### Move Y", "my <y>"},
      {"### Move Z", "mz <z>"},         {"### Rotate Z", "r <degree>"},  {"### Rotate X", "rx <degree>"},
      {"### Rotate Y", "ry <degree>"}};
  // Each move and rotation has exactly one form, so comparing with a list of one also rules out
  // extra lines.
  for (const auto& [heading, line] : transforms) EXPECT_EQ(forms(lines, heading), std::vector<std::string>{line});

  // The note is taken from the same messages that built the text, so rewording it does not break
  // the test, while the command lines are fixed here. The empty string is the blank line before
  // the next heading.
  EXPECT_EQ(section(lines, "## Materials"),
            (std::vector<std::string>{viviz->message("mb_ai_material_notes"), "newmtl <name>", "Kd <r> <g> <b>",
                                      "Ks <r> <g> <b>", "Ns <shininess 0..1000>", "Ni <refraction 1..3>",
                                      "d <opacity 0..1>", "Tr <transparency 0..1>", "color <r> <g> <b>",
                                      "usemtl <name>", ""}));
  EXPECT_EQ(section(lines, "## Custom OBJ geometry"),
            (std::vector<std::string>{viviz->message("mb_ai_custom_geometry_notes"), "v <x> <y> <z>",
                                      "f <vertex1> <vertex2> <vertex3> [...]", ""}));
  EXPECT_EQ(section(lines, "## Optional map geometry").size(), 6u);
  // The example begins with the unit header, and each material is defined before the line that
  // uses it.
  EXPECT_EQ(section(lines, "## Complete example"),
            (std::vector<std::string>{"# file units = m", "newmtl walls", "Kd 0.72 0.68 0.60", "usemtl walls",
                                      "cu 20 20 60", "newmtl roof", "color 170 55 40", "usemtl roof", "py 24 24 10"}));
}

TEST(ObjExReference, UnitAndLocale) {
  const auto english = l10n::viviz::makeLocaleMessages("en");
  const std::string metres = buildObjExReference(*english, ModelBuilderUnit::metre);
  const std::string feet = buildObjExReference(*english, ModelBuilderUnit::foot);
  EXPECT_NE(feet.find("writes \"# file units = ft\""), std::string::npos);
  // Only the units note depends on the unit.
  auto withoutNote = [](std::string text) {
    // Cuts from the start of the note to the end of its line. If the sentence were missing, erase
    // would throw, so the comparison cannot pass without having removed anything.
    const auto at = text.find("Start a model with a unit line");
    return text.erase(at, text.find('\n', at) - at);
  };
  EXPECT_EQ(withoutNote(metres), withoutNote(feet));
  // The unit new pages start in follows the display unit system.
  auto& settings = common::DisplaySettings::instance();
  // The settings are shared by the whole process, so the old unit system is kept here and put back
  // below. The checks in between do not stop the test on failure, so the restore is still reached.
  const auto before = settings.unitSystem();
  settings.setUnitSystem(common::UnitSystem::us);
  EXPECT_EQ(defaultBuilderUnit(), ModelBuilderUnit::foot);
  // Without a unit argument the builder's default is used, so the text must equal the one built
  // for feet.
  EXPECT_EQ(buildObjExReference(*english), feet);
  settings.setUnitSystem(common::UnitSystem::metric);
  EXPECT_EQ(defaultBuilderUnit(), ModelBuilderUnit::metre);
  EXPECT_EQ(buildObjExReference(*english), metres);
  settings.setUnitSystem(before);

  // The first line is the same everywhere; headings, notes and names follow
  // the locale.
  const auto german = l10n::viviz::makeLocaleMessages("de");
  // Headings and shape names are translated, but the command and its parameter names stay as they
  // are, because they belong to the script language and not to the display text.
  const auto lines = linesOf(buildObjExReference(*german, ModelBuilderUnit::metre));
  EXPECT_EQ(lines[0], "Orvane OBJ-EX v2");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "## Grundregeln"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "### Quader"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "cu <length> <width> <height>"), lines.end());
}

TEST(BlockNames, ParameterLabelKeysAsTabled) {
  // Most names map to a key of the builder's own, while width, height and radius use general
  // "text_" keys. A name that breaks the pattern therefore needs its own entry.
  const std::vector<std::pair<std::string_view, std::string_view>> table = {
      {"length", "mb_param_length"},
      {"width", "text_width"},
      {"height", "text_height"},
      {"bottomLength", "mb_param_bottom_length"},
      {"topLength", "mb_param_top_length"},
      {"bottomWidth", "mb_param_bottom_width"},
      {"topWidth", "mb_param_top_width"},
      {"radius", "text_radius"},
      {"radiusX", "mb_param_radius_x"},
      {"radiusY", "mb_param_radius_y"},
      {"radiusZ", "mb_param_radius_z"},
      {"bottomRadius", "mb_param_bottom_radius"},
      {"topRadius", "mb_param_top_radius"},
      {"bottomRadiusX", "mb_param_bottom_radius_x"},
      {"bottomRadiusY", "mb_param_bottom_radius_y"},
      {"topRadiusX", "mb_param_top_radius_x"},
      {"topRadiusY", "mb_param_top_radius_y"},
      {"ringRadius", "mb_param_ring_radius"},
      {"archRadius", "mb_param_arch_radius"},
      {"baseRadius", "mb_param_base_radius"},
      {"pipeRadius", "mb_param_pipe_radius"},
      {"topOffset", "mb_param_top_offset"},
      {"topOffsetX", "mb_param_top_offset_x"},
      {"topOffsetY", "mb_param_top_offset_y"},
      {"tipHeight", "mb_param_tip_height"},
      {"sides", "mb_param_sides"},
      {"levels", "mb_param_levels"},
      {"x", "mb_param_x"},
      {"y", "mb_param_y"},
      {"z", "mb_param_z"},
      {"degree", "mb_param_degree"},
  };
  for (const auto& [name, key] : table) EXPECT_EQ(parameterLabelKey(name), key) << name;
  // A name outside the table gives an empty key, not a guessed one.
  EXPECT_EQ(parameterLabelKey("depth"), "");
}

// Walks both catalogues down to the single parameter, so a new block or parameter is covered
// without a change here.
TEST(BlockNames, EveryKindAndParameterHasItsMessage) {
  const auto viviz = l10n::viviz::makeLocaleMessages("en");
  const auto cards = l10n::cards::makeLocaleMessages("en");
  for (const auto catalogue : {blockShapeCatalogue(), blockTransformCatalogue()}) {
    for (const BlockKind& kind : catalogue) {
      // The English names are the catalogue's labels.
      EXPECT_EQ(blockDisplayName(kind, *viviz), kind.label);
      for (const BlockForm& form : kind.forms) {
        for (const BlockParameter& parameter : form.parameters) {
          // A label that only repeats the raw parameter name fails. A capital letter is enough of
          // a difference, as in "Degree" for "degree".
          EXPECT_NE(parameterLabel(parameter, *viviz, *cards), parameter.name) << kind.command << " " << parameter.name;
        }
      }
    }
  }
  const BlockKind& cuboid = *findBlockKind("cu");
  // A form is named by the labels of its parameters, in their order and joined by middle dots.
  // Index 3 is the cuboid's form with five values.
  EXPECT_EQ(formLabel(cuboid.forms[3], *viviz, *cards), "Length · Width · Height · Top offset X · Top offset Y");
  EXPECT_EQ(formLabel(findBlockKind("pgd")->forms[2], *viviz, *cards),
            "Levels · Base radius · Top radius · Height · Tip height · Sides");
  EXPECT_EQ(formLabel(findBlockKind("ry")->forms[0], *viviz, *cards), "Degree");
  const auto french = l10n::viviz::makeLocaleMessages("fr");
  EXPECT_EQ(blockDisplayName(cuboid, *french), "Pavé");
}

}  // namespace
}  // namespace orvane::user_data
