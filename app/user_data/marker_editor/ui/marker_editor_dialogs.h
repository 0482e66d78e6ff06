#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "user_data/markers/core/marker_record.h"

class QWidget;

namespace orvane::user_data {

// One action of an editor dialog: its label, what the dialog closes with,
// and whether it is the filled button.
struct EditorDialogAction {
  QString label;
  nlohmann::json result;
  bool filled = false;
};

// A finding of the publish checklist.
struct EditorChecklistItem {
  QString title;
  QString hint;
};

// What a dialog of the marker editor shows: its title, a text or a list of
// checklist rows (or nothing), and its actions in a row.
struct EditorDialog {
  std::string name;
  QString title;
  std::optional<QString> text;
  std::vector<EditorChecklistItem> checklist;
  std::vector<EditorDialogAction> actions;
  // The replace-model title keeps the default title colour.
  bool plainTitle = false;
};

// The dialog's widget (title in the page's primary text colour, content in
// its secondary one, on the page's surface colour); each action closes the
// dialog's route with its result.
QWidget* buildEditorDialogView(const EditorDialog& dialog, const QWidget* context);

// Shows the dialog over the editor page and completes with what it closes
// with; when the page's own route goes while it is shown, the dialog goes
// too and the answer is null. Not dismissible: only an action closes it.
QCoro::Task<nlohmann::json> showEditorDialog(QWidget* page, EditorDialog dialog, bool dismissible = true);

// "Save changes?": Cancel (null), Discard (false), Save (true, filled).
EditorDialog buildSaveChangesDialog(const QWidget* context);
// The delete question; with `canDeactivate` also Deactivate ("deactivate");
// Delete closes with "delete".
EditorDialog buildDeleteMarkerDialog(const QWidget* context, const MarkerRecord& record, bool canDeactivate);
// The findings that keep a marker from being published, with Close.
EditorDialog buildPublishChecklistDialog(const QWidget* context, std::vector<EditorChecklistItem> items);
// "Publish marker?" for staff or for review, with the framing notice when
// the marker has framings; Cancel (false) and Publish (true).
EditorDialog buildPublishConfirmationDialog(const QWidget* context, bool staffUser, bool hasFramings);
// The outcome of a publication: "Marker published" when the marker went
// public at once, else "Marker submitted" for review; with
// `offerNotifications` first "Notify Me of Review Results" (closing with
// "notify"), then the filled Close (null).
EditorDialog buildMarkerPublishResultDialog(const QWidget* context, bool published, bool offerNotifications);
// Shows the publication's outcome over the editor page; runs
// `onEnableNotifications`, when given, if the user asks to be told the
// review's result. Completes when the dialog closes.
QCoro::Task<> showMarkerPublishResultDialog(QWidget* page, bool published,
                                            std::function<void()> onEnableNotifications = {});
// "Remove photo?": Cancel (false) and Remove (true).
EditorDialog buildRemovePhotoDialog(const QWidget* context);

}  // namespace orvane::user_data
