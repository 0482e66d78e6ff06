#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::map {

class MarkerDialogFrame;

// What the user chose in the delete confirmation of a marker.
enum class MarkerDeleteChoice { remove, deactivate };

// The delete confirmation of a marker sheet. With `withDeactivate` (a
// published marker): "Delete or deactivate marker?", the explanation, Cancel,
// Deactivate and Delete; else "Delete marker?", the marker's trimmed title in
// quotes (or "This marker will be deleted." without one), Cancel and Delete.
// Closes with "delete", "deactivate" or nothing.
MarkerDialogFrame* buildMarkerDeleteDialog(const QWidget* messagesFrom, const std::string& title, bool withDeactivate);

// Shows the confirmation; completes with the choice, none when cancelled or dismissed.
QCoro::Task<std::optional<MarkerDeleteChoice>> showMarkerDeleteDialog(const QWidget* context, std::string title,
                                                                      bool withDeactivate);

// The confirmation of deleting several markers: "Delete marker?", "N markers
// will be deleted." (one: "This marker will be deleted."), Cancel and Delete.
MarkerDialogFrame* buildBulkDeleteDialog(const QWidget* messagesFrom, int count);
// Shows it; true only for Delete.
QCoro::Task<bool> showBulkDeleteDialog(const QWidget* context, int count);

}  // namespace orvane::map
