#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/plans/document_marker_import.h"
#include "user_data/plans/plan_file_embedder.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// Where imported plans go: the active plan, a plan the user picked (its sid
// and title), or a new plan folder (its title). The save panel's targets are
// the same three.
using PlanImportDestination = ShotParent;

// The answer of the import destination sheet.
struct PlanImportChoice {
  PlanImportDestination destination;
  bool importMarkers = false;
  friend bool operator==(const PlanImportChoice&, const PlanImportChoice&) = default;
};

// One plan of an imported document, ready to store under the destination.
struct ImportedPlanEntry {
  nlohmann::ordered_json plan;  // normalised, without "name" and "priority"
  std::string title;
  int priority = 0;         // stored only above 0, clamped to 3
};

// What storing an import did.
struct StoredPlanImport {
  // The plan folder the plans went into, and the folder made for them (none
  // when they went into a plan that was there before).
  std::string folderSid;
  std::string folderTitle;
  std::optional<UserDataItem> createdFolder;
  // One row per entry, in entry order: the new plan, or the stored plan that
  // already holds the same document.
  std::vector<UserDataItem> plans;
  int newPlanCount = 0;
  MarkerImportCounts markerCounts;
};

// Stores the plans of one import and, when given, its markers, all in one
// transaction: a failure leaves the store as it was. The destination decides
// the parent: the active plan (a new one made from `folderRecord` when none
// is active), a new folder made from `folderRecord` (without "parentSid"
// and "plans") titled by the destination's title, else `folderTitle`
// ("Untitled plan" when blank), or the given plan (its stored title when
// the destination names none). Each plan gets "title", "parentSid",
// "priority" (above 0 only, at most 3) and "modifiedAt" under a new
// 24-character sid. A plan equal to a live stored plan apart from its
// parent and its modification time is not stored again (so the same file
// imported twice leaves one copy), and without any new plan no folder is
// made. Marker items go through prepareMarkerItems against the stored
// markers.
QCoro::Task<StoredPlanImport> storeImportedPlans(PlanImportDestination destination,
                                                 nlohmann::ordered_json folderRecord, std::string folderTitle,
                                                 std::vector<ImportedPlanEntry> plans,
                                                 std::vector<nlohmann::ordered_json> markerItems,
                                                 PlanFileEmbedder embedder = PlanFileEmbedder());

// The duplicate key of a plan document: its JSON with sorted keys, without
// "parentSid" and "modifiedAt".
std::string planImportKey(const nlohmann::ordered_json& plan);

// The entries of a folder document's plans: each without "name" and
// "priority", normalised; titled by its trimmed "name", else the stem, a
// blank and its 1-based position; "priority" read as a number and rounded
// (0 when missing).
std::vector<ImportedPlanEntry> folderPlanEntries(const std::vector<nlohmann::ordered_json>& plans,
                                                 const std::string& stem);

}  // namespace orvane::user_data
