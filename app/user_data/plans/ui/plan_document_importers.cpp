/*
 * Runs the imports of marker files and plan documents from decoding to the closing message. Text
 * and file entry points decode into the same JSON form and join in importMarkerDocument or
 * importPlanValue, which hands a document with nested plans to importPlanFolder. Both paths ask
 * the user before they store anything, and they open a plan or move the map only after storing has
 * succeeded. The screen can vanish during a wait, so it is held as a QPointer and tested again
 * afterwards. Failures leave as exceptions whose text starts with the file's name.
 */
#include "user_data/plans/ui/plan_document_importers.h"

#include <QPointer>
#include <chrono>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "base/file_stem.h"
#include "base/json_nesting_error.h"
#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/plan_import_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/imported_plan_document_reader.h"
#include "user_data/plans/plan_document_import.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/ui/plan_import_destination_sheet.h"
#include "user_data/plans/working_session.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

// With the interval below this gives the map about four seconds to appear: 40 checks, 100 ms
// apart.
constexpr int kMapViewChecks = 40;
constexpr std::chrono::milliseconds kMapViewCheckInterval{100};

// The failure of an import, named by its file.
[[noreturn]] void failImport(const std::string& name, const std::string& reason) {
  throw std::runtime_error(name + ": " + reason);
}

// The failure of a document that does not read, with the byte where it stopped.
[[noreturn]] void failDecoding(const std::string& name, const Ordered::parse_error& error) {
  const std::string where = " (byte " + std::to_string(error.byte) + ")";
  // Too deep nesting arrives as the same exception type as broken syntax, so it is told apart
  // here. Broken syntax in "trip.ruv" reads like "trip.ruv: not valid JSON (byte 120)".
  if (base::isJsonNestingError(error)) {
    failImport(name, "nests deeper than " + std::to_string(base::kMaxJsonNesting) + " levels" + where);
  }
  failImport(name, "not valid JSON" + where);
}

// The staging folder of a marker file's photos, in the pictures folder.
std::shared_ptr<StagedPhotoFolder> markerPhotoStaging() {
  return std::make_shared<StagedPhotoFolder>(markerPicturesDirectory());
}

// Reads text from memory through the stream reader that files use as well. The staging folder is
// null for plan documents, whose photos stay in the JSON as text.
ImportedPlanDocument decodeDocument(const std::string& name, const std::string& text,
                                std::shared_ptr<StagedPhotoFolder> staging) {
  std::istringstream input(text);
  try {
    return readImportedPlanDocument(input, std::move(staging));
  } catch (const Ordered::parse_error& error) {
    failDecoding(name, error);
  }
}

// The document of a file, read in a worker.
QCoro::Task<ImportedPlanDocument> decodeDocumentFile(std::string name, std::filesystem::path file,
                                                 std::shared_ptr<StagedPhotoFolder> staging) {
  // The worker gets its own copy of the path and a share of the staging folder, so it does not
  // depend on this coroutine's frame. The lambda is mutable because it moves that share on to the
  // reader.
  auto reading = platform::runInBackground([file, staging]() mutable {
    std::ifstream input(file, std::ios::binary);
    if (!input) throw DocumentReadError("the file could not be opened");
    return readImportedPlanDocument(input, std::move(staging));
  });
  std::optional<ImportedPlanDocument> document;
  try {
    // What the worker throws surfaces at this await, where the two expected kinds are turned into
    // errors that carry the file's name.
    document = co_await std::move(reading);
  } catch (const Ordered::parse_error& error) {
    failDecoding(name, error);
  } catch (const DocumentReadError& error) {
    failImport(name, error.what());
  }
  co_return std::move(*document);
}

std::vector<Ordered> itemsOf(const std::string& name, const Ordered& decoded) {
  try {
    return readPlanJsonItems(decoded);
  } catch (const PlanImportDocumentError& error) {
    failImport(name, error.what());
  }
}

// Gives nothing both when the port has no such call and when the map has no view to report, so
// callers need a single test.
std::optional<PlanMapStatePort::MapView> mapView() {
  const auto read = planMapStatePort.get().mapView;
  if (!read) return std::nullopt;
  return read();
}

bool mapViewAttached() {
  const std::optional<PlanMapStatePort::MapView> view = mapView();
  // A view that does not report a target yet counts as not attached, which keeps waitForMapView()
  // waiting.
  return view && view->target;
}

// A screen that was closed in the meantime leaves the pointer null, and the message is dropped.
void tell(const QPointer<QWidget>& view, const QString& text) {
  if (view) common::showSnackMessage(view, text);
}

// The working session goes into its plan before another plan is opened.
QCoro::Task<> saveSessionWhenMapShown() {
  if (mapViewAttached()) co_await saveWorkingSession();
}

// The row is a reference used after several suspensions, so the caller must await this call in the
// expression that creates the value, or keep the value alive until it ends. Without a row no plan
// is opened, but the title is still refreshed.
QCoro::Task<> openImportedPlan(const std::optional<UserDataItem>& row) {
  co_await waitForMapView();
  if (row) {
    UserDataStore* store = co_await userDataSyncService().getUserDataStore();
    co_await openSavedPlan(*store, *row, usualPlanningTimeSetter());
  }
  co_await refreshActivePlanTitle();
}

// The report of a plan import: its own text, then the marker counts when there are any.
QString withMarkerCounts(const QWidget* view, QString text, const MarkerImportCounts& counts) {
  if (counts.imported != 0 || counts.skipped != 0) text += QStringLiteral(" ") + formatMarkerImportCounts(view, counts);
  return text;
}

// An empty list stands for markers the user declined, so storing takes the same path either way.
std::vector<Ordered> onlyWhen(bool wanted, std::vector<Ordered> items) {
  return wanted ? std::move(items) : std::vector<Ordered>{};
}

// The marker import of a read document; its staged photos go when it ends.
QCoro::Task<> importMarkerDocument(QPointer<QWidget> view, std::string name, ImportedPlanDocument document) {
  const Ordered& decoded = document.value;
  std::vector<Ordered> items = itemsOf(name, decoded);
  const int usable = countUsableMarkerItems(items);
  // Nothing usable means no question; the message then reports an imported count of 0.
  if (usable == 0) {
    tell(view, formatMarkerImportCounts(view, {}));
    co_return;
  }
  const bool confirmed = co_await confirmMarkerImport(view, usable);
  // The screen may have been closed while the question was open, so it is tested together with the
  // answer.
  if (!confirmed || !view) co_return;
  MarkerImportCounts counts;
  std::optional<std::string> failure;
  try {
    counts = co_await importMarkerItems(std::move(items));
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The undo needs the notes in the staging folder, so it has to come before the throw, which
  // releases the document and with it the folder.
  if (failure) {
    // Nothing was stored: the photos that moved in for it go too.
    document.photos->removePlaced();
    failImport(name, *failure);
  }
  co_await moveMapToDocumentView(decoded);
  tell(view, formatMarkerImportCounts(view, counts));
}

// The plan import of a read document.
QCoro::Task<> importPlanValue(QPointer<QWidget> view, std::string name, Ordered decoded) {
  // Valid JSON of the wrong shape is told to the user as a message, unlike unreadable JSON, which
  // throws.
  if (!decoded.is_object()) {
    tell(view, common::viewMessage(view, "efi_plan_invalid"));
    co_return;
  }
  // A document with plans inside is a folder and is handled separately; otherwise the document
  // itself is the one plan.
  std::vector<Ordered> plans = readPlanDocuments(decoded);
  if (!plans.empty()) {
    co_await importPlanFolder(view, std::move(name), decoded, std::move(plans));
    co_return;
  }
  Ordered plan = normalizePlanDocument(decoded);
  const std::string stem = base::fileStemOf(name);
  // The marker items come from the document as read, not from the normalised plan.
  std::vector<Ordered> items = itemsOf(name, decoded);
  const std::optional<PlanImportChoice> choice =
      co_await showPlanImportDestination(view, countUsableMarkerItems(items), stem, 0);
  if (!choice || !view) co_return;
  // Comes after the choice, so that dismissing the sheet changes nothing, and before the opening,
  // which replaces the plan being worked on.
  co_await saveSessionWhenMapShown();
  StoredPlanImport stored;
  std::optional<std::string> failure;
  try {
    // The plan is handed over twice: as the document of the import and as its single entry, titled
    // by the file's stem.
    std::vector<ImportedPlanEntry> entries{{.plan = plan, .title = stem, .priority = 0}};
    stored = co_await storeImportedPlans(choice->destination, plan, stem, std::move(entries),
                                         onlyWhen(choice->importMarkers, std::move(items)));
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (failure) failImport(name, *failure);
  // If storing gives back no plan, only the wait for the map and the title refresh take place.
  co_await openImportedPlan(stored.plans.empty() ? std::nullopt : std::optional(stored.plans.front()));
  if (!view) co_return;
  // Zero new plans is no failure: the user is told that the plan had been imported before, and the
  // row storing gave back has still been opened.
  const char* key = stored.newPlanCount > 0 ? "efi_plan_shot_imported" : "efi_plan_already_imported";
  tell(view, withMarkerCounts(view, common::viewMessage(view, key), stored.markerCounts));
}

}  // namespace

QCoro::Task<bool> confirmMarkerImport(const QWidget* context, int count) {
  // Without a screen there is nowhere to ask, which counts as a refusal.
  if (!context) co_return false;
  co_return co_await common::askQuestion(
      context, "markerImportConfirm", common::viewMessage(context, "text_import"),
      common::viewMessage(context, "efi_marker_import_confirm", {{"count", static_cast<std::int64_t>(count)}}),
      common::viewMessage(context, "text_import"));
}

QString formatMarkerImportCounts(const QWidget* context, const MarkerImportCounts& counts) {
  QString text = common::viewMessage(context, "efi_marker_imported", {{"count", static_cast<std::int64_t>(counts.imported)}});
  if (counts.skipped > 0) {
    text += QStringLiteral(" ") + common::viewMessage(context, "efi_markers_skipped_existing",
                                                      {{"count", static_cast<std::int64_t>(counts.skipped)}});
  }
  return text;
}

// Running out of checks is not reported, so code that needs the view must look for it again
// afterwards, as moveMapToDocumentView() does.
QCoro::Task<> waitForMapView() {
  if (!planMapStatePort.get().mapView) co_return;
  for (int check = 0; check < kMapViewChecks; ++check) {
    // The first check comes before any delay, so a map that is already there costs no waiting.
    if (mapViewAttached()) co_return;
    co_await platform::delay(kMapViewCheckInterval);
  }
}

QCoro::Task<> moveMapToDocumentView(Ordered decoded) {
  const DocumentView target = documentView(decoded);
  // Tested before the wait, so a file that names no view does not hold up the closing message.
  if (target.empty()) co_return;
  co_await waitForMapView();
  const auto move = planOpeningPort.get().restorePlanCamera;
  if (!move) {
    platform::logLine("[plan import] moving the home map is not available");
    co_return;
  }
  // What the file leaves open stays as the map has it.
  const std::optional<PlanMapStatePort::MapView> current = mapView();
  // The file's value comes first, then the map's, then 0. A file with bearing 30 and no tilt,
  // opened over a map tilted by 45, gives 30 and 45.
  const double bearing = target.bearing.value_or(current ? current->bearing.value_or(0) : 0);
  const double tilt = target.tilt.value_or(current ? current->tilt.value_or(0) : 0);
  co_await move(target.centre, target.zoom, bearing, tilt);
}

QCoro::Task<> importMarkerFile(QWidget* context, std::string name, std::string text) {
  ImportedPlanDocument document = decodeDocument(name, text, markerPhotoStaging());
  // Drops the source text once it is decoded, so that it is not kept in memory beside the document
  // while the dialogs are open.
  text = std::string();
  co_await importMarkerDocument(context, std::move(name), std::move(document));
}

QCoro::Task<> importMarkerFileAt(QWidget* context, std::string name, std::filesystem::path file) {
  // Taken before the first suspension: the screen can be destroyed while the worker reads, and the
  // bare pointer would not show it.
  QPointer<QWidget> view(context);
  auto reading = decodeDocumentFile(name, std::move(file), markerPhotoStaging());
  ImportedPlanDocument document = co_await std::move(reading);
  if (!view) co_return;
  co_await importMarkerDocument(view, std::move(name), std::move(document));
}

QCoro::Task<> importPlanDocument(QWidget* context, std::string name, std::string text) {
  // Without a staging folder the embedded photos stay in the JSON and are stored with the plan.
  Ordered decoded = std::move(decodeDocument(name, text, nullptr).value);
  text = std::string();
  co_await importPlanValue(context, std::move(name), std::move(decoded));
}

QCoro::Task<> importPlanDocumentAt(QWidget* context, std::string name, std::filesystem::path file) {
  QPointer<QWidget> view(context);
  auto reading = decodeDocumentFile(name, std::move(file), nullptr);
  Ordered decoded = std::move((co_await std::move(reading)).value);
  if (!view) co_return;
  co_await importPlanValue(view, std::move(name), std::move(decoded));
}

QCoro::Task<> importPlanFolder(QWidget* context, std::string name, Ordered document, std::vector<Ordered> plans) {
  QPointer<QWidget> view(context);
  const std::string stem = base::fileStemOf(name);
  // Gathers the document's own items first and then those of each plan, so the sheet asks once for
  // the sum: 2 in the document and 3 and 1 in its plans make a list of 6.
  std::vector<Ordered> items = itemsOf(name, document);
  for (const Ordered& plan : plans) {
    std::vector<Ordered> more = itemsOf(name, plan);
    items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  const int planCount = static_cast<int>(plans.size());
  const std::optional<PlanImportChoice> choice =
      co_await showPlanImportDestination(view, countUsableMarkerItems(items), stem, planCount);
  if (!choice || !view) co_return;
  co_await saveSessionWhenMapShown();
  Ordered folder = document;
  // The plans are stored as entries of their own, so they are taken out of the folder's document
  // before it is normalised; otherwise it would carry them a second time.
  folder.erase("plans");
  folder = normalizePlanDocument(folder);
  StoredPlanImport stored;
  std::optional<std::string> failure;
  try {
    stored = co_await storeImportedPlans(choice->destination, folder,
                                         titleOrUntitled(base::trimmedText(stem)), folderPlanEntries(plans, stem),
                                         onlyWhen(choice->importMarkers, std::move(items)));
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (failure) failImport(name, *failure);
  std::optional<UserDataItem> opened;
  // A folder made for this import is opened itself. For another destination, or when no folder was
  // created, the first stored plan is opened; with neither, the title is just refreshed.
  if (choice->destination.kind == ShotParentKind::newPlan && stored.createdFolder) {
    opened = stored.createdFolder;
  } else if (!stored.plans.empty()) {
    opened = stored.plans.front();
  }
  co_await openImportedPlan(opened);
  if (!view) co_return;
  const QString report = stored.newPlanCount > 0
                             ? common::viewMessage(view, "efi_folder_imported", {{"count", static_cast<std::int64_t>(planCount)}})
                             : common::viewMessage(view, "efi_folder_already_imported");
  tell(view, withMarkerCounts(view, report, stored.markerCounts));
}

}  // namespace orvane::user_data
