// Fuzzes the rewrites of imported model texts: moving, recentring and
// rescaling an OBJ text, and the material library and file choices of the
// import. Nothing may throw; a rewrite either gives none or a text whose
// vertex lines read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/marker_editor/core/model_file_choice.h"
#include "user_data/marker_editor/core/model_text_edits.h"
#include "user_data/model_builder/core/model_scale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto moved = shiftObjVertices(text, {1.5, -2})) {
    if (!shiftObjVertices(*moved, {-1.5, 2})) orvane::fuzz::finding("a moved text lost its vertices");
  }
  if (const auto centred = recentreObjModelText(text, true, true)) {
    if (!shiftObjVertices(*centred, {1, 1})) orvane::fuzz::finding("a recentred text lost its vertices");
  }
  (void)rescaleObjModelText(text, 2, 2, 0.5);
  (void)shiftModelScript(text, {3, 4});
  (void)rescaleModelScript(text, 2, 3, 4);
  (void)findMaterialLibraryName(text);
  (void)modelBaseName(text);
  (void)pickModelFile({{text, {}}});
  return 0;
}
