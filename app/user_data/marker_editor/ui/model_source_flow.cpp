/*
 * Coroutines that give a marker its 3D model, from the block builder or from picked files.
 * openModelSource chooses the route, and a successful run on either ends by updating the
 * dimensions and calling refresh_. The page can disappear during any wait, so gone() is checked
 * after a co_await before the page, state or model is used again; new steps must do the same. The
 * importing flag covers the time in which files are read.
 */
#include "user_data/marker_editor/ui/model_source_flow.h"

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/models/core/model_script_port.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/model_mesh_check.h"
#include "platform/core/log.h"
#include "user_data/marker_editor/core/model_file_choice.h"
#include "user_data/marker_editor/marker_editor_state.h"
#include "user_data/marker_editor/marker_model_attachment.h"
#include "user_data/marker_editor/model_file_import.h"
#include "user_data/marker_editor/ui/marker_editor_dialogs.h"
#include "user_data/marker_editor/ui/model_import_error_text.h"
#include "user_data/marker_editor/ui/model_source_sheet.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/model_builder/ui/routes.h"

namespace orvane::user_data {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Empty text counts as blank too, so a model of nothing but whitespace is treated like no model.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Accepts both separators, whichever comes last: "models/house.obj" gives "house.obj", and a path
// without a separator comes back whole.
std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModelSourceFlow::ModelSourceFlow(Host host)
    : page_(host.page), state_(host.state), model_(host.model), refresh_(std::move(host.refresh)) {}

// The message is shown on the page, so it is dropped once the page is gone.
void ModelSourceFlow::say(const QString& message) const {
  if (!gone()) common::showSnackMessage(page_, message);
}

// Does nothing while the state is busy or an import is being read, so a second tap cannot start a
// parallel run.
QCoro::Task<> ModelSourceFlow::openModelSource() {
  if (gone() || state_->busy || state_->importing) co_return;
  const MarkerRecord& marker = state_->record();
  const bool blockModel = marker.model && !isBlank(*marker.model) && !marker.modelImported;
  // What the builder can edit opens there directly. The sheet is left for a missing, blank or
  // imported model.
  if (isKmlModelReference(marker.model) || blockModel) {
    co_await openBlockBuilder();
    co_return;
  }
  const std::optional<ModelSourceChoice> choice = co_await showModelSourceSheet(page_, blockModel);
  if (gone() || !choice) co_return;
  if (*choice == ModelSourceChoice::buildBlocks) {
    co_await openBlockBuilder();
  } else {
    co_await importModelFile();
  }
}

// Returns true when there was no result to handle: the page is gone, the state is busy or the
// builder closed without one. A refused build and an applied one both return false.
QCoro::Task<bool> ModelSourceFlow::openBlockBuilder() {
  if (gone() || state_->busy) co_return true;
  const MarkerRecord& marker = state_->record();
  // An imported model is not handed to the builder, which then starts from empty text.
  const bool editable = isKmlModelReference(marker.model) || (marker.model && !marker.modelImported);
  const std::optional<std::string> built =
      co_await openModelBuilder(page_, editable ? *marker.model : std::string(), marker.position);
  if (gone() || !built) co_return true;
  MarkerRecord& edited = state_->record();
  // A blank result means that the user cleared the build, so the model is removed.
  if (isBlank(*built)) {
    model_->removeModel();
  } else if (isKmlModelReference(*built)) {
    model_->setKmlModelReference(*built);
  } else {
    // Without a model script reader a built script cannot be measured; it is
    // kept as written rather than refused as having no geometry.
    const bool unmeasurable = common::looksLikeObjExScript(*built) && !common::modelScriptReaderAvailable();
    if (!unmeasurable) {
      const map::ModelMeshReport report = map::checkModelMesh(*built);
      // A report without stats is a refusal. Returning here leaves the marker's previous model in
      // place.
      if (!report.stats) {
        const l10n::viviz::Messages texts(*common::appMessagesOf(page_));
        say(qs(report.issue == map::ModelMeshIssue::noGeometry ? texts.meModelEmptyBuild()
                                                               : modelImportErrorText(texts, report.issue)));
        co_return false;
      }
    }
    model_->applyModelText(*built, false, true, false);
    // Written after applyModelText, so the height is the one the record holds at that point; an
    // unset height is stored as JSON null.
    edited.extra["modelCalibration"] = {
        {"confirmed", true},
        {"reference", "blockDimensions"},
        {"heightMeters", edited.height ? nlohmann::ordered_json(*edited.height) : nlohmann::ordered_json()}};
  }
  state_->onDimensionsChanged();
  if (refresh_) refresh_();
  co_return false;
}

// The result may hold more than the model: importModelFile also looks through it for a material
// file.
QCoro::Task<std::vector<std::string>> ModelSourceFlow::chooseModelFiles() {
  std::vector<std::string> kinds(modelChooserFileKinds.begin(), modelChooserFileKinds.end());
  co_return co_await common::filePanels().chooseFiles(page_, std::move(kinds), true);
}

// Works on a separate ImportedModel through reading, checking, adding material and confirming. The
// record is first changed in applyImportedModel, so a cancel or refusal before that leaves the
// marker as it was.
QCoro::Task<> ModelSourceFlow::importModelFile() {
  if (gone() || state_->busy) co_return;
  const std::vector<std::string> paths = co_await chooseModelFiles();
  if (gone() || paths.empty()) co_return;
  const l10n::viviz::Messages texts(*common::appMessagesOf(page_));
  std::vector<PickedModelFile> picked;
  for (const std::string& path : paths) picked.push_back({path, {}});
  const std::optional<PickedModelFile> main = pickModelFile(picked);
  if (!main) {
    say(qs(texts.meModelChooseFile()));
    co_return;
  }
  const std::optional<std::string> material = findMaterialFile(paths, main->path);

  // Set before the wait and refreshed at once so that the page can show it. Both the success path
  // and the handler below must clear it, or openModelSource would refuse every later tap.
  state_->importing = true;
  if (refresh_) refresh_();
  ImportedModel imported;
  try {
    imported = co_await importModelFiles(main->path, material, paths);
  } catch (const ModelFileImportError& error) {
    if (gone()) co_return;
    state_->importing = false;
    if (refresh_) refresh_();
    platform::logLine(std::string("[marker editor] model import failed: ") + error.what());
    switch (error.kind()) {
      case ModelFileImportErrorKind::fileTooLarge: say(qs(texts.meModelTooLarge())); break;
      case ModelFileImportErrorKind::unreadable: say(qs(texts.meModelUnreadable())); break;
      default: say(qs(texts.meModelReadFailed(error.what()))); break;
    }
    co_return;
  }
  if (gone()) co_return;
  state_->importing = false;
  if (refresh_) refresh_();

  // Checked before any dialog, so the user is not asked about material for a model that will be
  // refused.
  map::ModelMeshReport report = map::checkModelMesh(imported.text, true);
  if (!report.stats) {
    say(qs(modelImportErrorText(texts, report.issue)));
    co_return;
  }
  std::string text = co_await supplyMissingMaterial(imported.text);
  if (gone()) co_return;
  // The first report describes the old text, so text with material added is checked again before
  // it replaces the original.
  if (text != imported.text) {
    report = map::checkModelMesh(text, true);
    if (!report.stats) {
      say(qs(modelImportErrorText(texts, report.issue)));
      co_return;
    }
    imported.text = std::move(text);
  }
  // Only a model with real content is worth a question; a blank one is replaced without asking.
  if (state_->record().model && !isBlank(*state_->record().model)) {
    const bool replace = co_await confirmModelReplace(imported.text);
    if (gone() || !replace) co_return;
  }
  // Measures the final text. If it gives no mesh, the width and height from the importer stay.
  if (const auto mesh = common::readModelMesh(imported.text)) {
    const common::ModelExtents extents = common::measureModelExtents(*mesh);
    imported.width = extents.width;
    imported.height = extents.height;
  }
  try {
    applyImportedModel(state_->record(), imported, modelBaseName(fileNameOf(main->path)));
  } catch (const std::exception& error) {
    say(qs(texts.meModelReadFailed(error.what())));
    co_return;
  }
  // The input fields hold their own text, so after the record changes they are refilled from it
  // before the dimensions are announced as changed.
  model_->reloadMesh();
  state_->nameField().setText(qs(state_->record().title));
  state_->syncDimensionFields();
  state_->syncRotationField();
  state_->onDimensionsChanged();
  if (refresh_) refresh_();
}

// Returns the text unchanged when no library name is found, the user declines or reading fails;
// the caller detects added material by comparing. The text is taken by value because a coroutine's
// reference parameter could dangle across a wait.
QCoro::Task<std::string> ModelSourceFlow::supplyMissingMaterial(std::string modelText) {
  const std::optional<std::string> library = findMaterialLibraryName(modelText);
  if (!library || gone()) co_return modelText;
  const l10n::viviz::Messages texts(*common::appMessagesOf(page_));
  const nlohmann::json answer = co_await showEditorDialog(
      page_, {.name = "MarkerModelMaterialDialog",
              .title = qs(texts.meModelMtlMissingTitle()),
              .text = qs(texts.meModelMtlMissingBody(*library)),
              .actions = {{qs(texts.meModelMtlSkip()), false, false}, {qs(texts.meModelMtlChoose()), true, true}}});
  // Any answer other than true counts as skipping, and the import goes on without the material.
  if (gone() || answer != true) co_return modelText;
  const std::vector<std::string> chosen = co_await common::filePanels().chooseFiles(page_, {"mtl"}, false);
  if (gone() || chosen.empty()) co_return modelText;
  try {
    const std::string material = co_await readMaterialFile(chosen.front());
    co_return inlineMaterialText(modelText, material);
  } catch (const ModelFileImportError& error) {
    if (!gone()) {
      say(qs(error.kind() == ModelFileImportErrorKind::fileTooLarge ? texts.meModelTooLarge()
                                                                    : texts.meModelReadFailed(error.what())));
    }
  }
  co_return modelText;
}

QCoro::Task<bool> ModelSourceFlow::confirmModelReplace(std::string newModelText) {
  if (gone()) co_return false;
  const l10n::viviz::Messages texts(*common::appMessagesOf(page_));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(page_));
  QString body = qs(texts.peReplaceModelBody());
  // The question names the new model's size when its mesh can be read, and otherwise keeps the
  // general wording.
  if (const auto mesh = common::readModelMesh(newModelText)) {
    const common::ModelExtents extents = common::measureModelExtents(*mesh);
    body = qs(texts.peReplaceModelDimensions(common::formatHeight(extents.width, 1), common::formatHeight(extents.depth, 1),
                                             common::formatHeight(extents.height, 1)));
  }
  const nlohmann::json answer = co_await showEditorDialog(
      page_, {.name = "MarkerReplaceModelDialog",
              .title = qs(texts.peReplaceModelTitle()),
              .text = body,
              .actions = {{qs(cards.actionCancel()), false, false}, {qs(texts.peReplaceModelAction()), true, true}},
              .plainTitle = true});
  co_return answer == true;
}

}  // namespace orvane::user_data
