#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/plans/document_marker_import.h"

namespace orvane::user_data {

// The imports of marker files (".mrk") and plan documents (".ruv") handed
// over from outside, over the screen `context`. A file that is no JSON, a
// marker list with an element that is no map, or a failure while storing
// throws an error whose text starts with the file's name; the store is left
// as it was then. Dismissing the confirmation or the destination sheet ends
// the import without changes.

// Each comes for a text held in memory and for a file (`file`; `name` is the
// name shown), which is read as it comes (readImportedPlanDocument, in a worker)
// and never held whole; both read through the same reader. The embedded
// photos of a marker file's items are written to a staging folder in the
// pictures folder while it is read; what storing does not move in is removed
// when the import ends, however it ends.

// Asks to import the file's usable markers, stores those not stored yet,
// moves the home map to the file's view and tells the counts.
QCoro::Task<> importMarkerFile(QWidget* context, std::string name, std::string text);
QCoro::Task<> importMarkerFileAt(QWidget* context, std::string name, std::filesystem::path file);

// Asks where the document's plan (or its folder of plans) goes and whether
// its markers come along, saves the working session first when the map is
// shown, stores them, opens what was imported and tells what happened. The
// plan keeps its markers' photos as text: they are stored with it.
QCoro::Task<> importPlanDocument(QWidget* context, std::string name, std::string text);
QCoro::Task<> importPlanDocumentAt(QWidget* context, std::string name, std::filesystem::path file);

// The folder form of a plan document: its "plans" entries.
QCoro::Task<> importPlanFolder(QWidget* context, std::string name, nlohmann::ordered_json document,
                               std::vector<nlohmann::ordered_json> plans);

// "Import 1 marker from this file?" with Cancel and Import; true only for Import.
QCoro::Task<bool> confirmMarkerImport(const QWidget* context, int count);

// The counts as the import reports them: the imported count, then the
// skipped count when there is one.
QString formatMarkerImportCounts(const QWidget* context, const MarkerImportCounts& counts);

// Moves the home map to the view a marker file names (documentView), once a
// map view is there; nothing when it names none.
QCoro::Task<> moveMapToDocumentView(nlohmann::ordered_json decoded);

// Waits until the home map has a view that reports its state: up to 40
// checks 100 ms apart; returns at once without a home map in this build.
QCoro::Task<> waitForMapView();

}  // namespace orvane::user_data
