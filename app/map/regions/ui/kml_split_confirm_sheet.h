#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include "map/regions/core/point_import.h"

class QLabel;

namespace orvane::map {

class ActionTextButton;

// Asks whether a file's points go into Markers and its paths and areas into
// Tracks: "Cancel" closes it with false, "Import" with true.
class KmlSplitConfirmSheet : public QWidget {
 public:
  KmlSplitConfirmSheet(QString text, QString cancel, QString import, QWidget* parent = nullptr);

  QString text() const;
  ActionTextButton* cancelButton() const { return cancel_; }
  ActionTextButton* importButton() const { return import_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* text_;
  ActionTextButton* cancel_;
  ActionTextButton* import_;
};

// Shows the sheet over `context`; true only when the user chose "Import"
// (dismissing it is a no).
QCoro::Task<bool> confirmKmlSplitImport(const QWidget* context, PointImportSummary counts);

}  // namespace orvane::map
