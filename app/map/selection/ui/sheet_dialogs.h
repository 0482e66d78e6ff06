#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::map {

// The small dialogs the selection sheets ask through: a yes-or-no question
// and a one-line text entry, opened over the sheet (a workspace pane's own
// navigator inside a pane, else the root navigator).

struct SheetConfirmDialog {
  QString title;
  QString body;  // none when empty
  QString cancelLabel;
  QString confirmLabel;
  // The confirm button's fill; the accent colour when none is given.
  std::optional<QColor> confirmColour{};
};

// True only for the confirm button; cancel and a dismissed dialog give false.
QCoro::Task<bool> askSheetConfirmation(QWidget* context, SheetConfirmDialog dialog);

struct SheetTextEntry {
  QString title;
  QString hint;
  QString preset;
  QString cancelLabel;
  QString saveLabel;
};

// The text of the field when saved (as typed, not trimmed); none when
// cancelled or dismissed.
QCoro::Task<std::optional<std::string>> askSheetText(QWidget* context, SheetTextEntry entry);

}  // namespace orvane::map
