#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

#include <nlohmann/json.hpp>

class QLabel;

namespace orvane::map {

class ActionTextButton;

// Asks whether a marker moved on the map keeps its new place: a title, a
// text, "Discard" (closes with false) and "Save" (closes with true).
class MarkerChangeSheet : public QWidget {
 public:
  MarkerChangeSheet(QString title, QString text, QString discard, QString save, QWidget* parent = nullptr);

  QString title() const;
  QString text() const;
  ActionTextButton* discardButton() const { return discard_; }
  ActionTextButton* saveButton() const { return save_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_;
  QLabel* text_;
  ActionTextButton* discard_;
  ActionTextButton* save_;
};

// The marker's open callout on the map, as its selection sheet holds it.
struct MarkerChangeCallout {
  std::function<bool()> isOpen{};
  // Closes the callout (waiting for an open still pending) and clears it.
  std::function<QCoro::Task<>()> close{};
};

// What the marker's selection sheet hands over after a marker was dragged.
struct MarkerChange {
  MarkerChangeCallout callout{};
  // Puts the previous value back into the sheet.
  std::function<void()> restoreValue{};
  std::function<void()> onDiscard{};
  std::function<void(const nlohmann::json& previous)> onRestore{};
  // Saves the marker; fails with the reason.
  std::function<QCoro::Task<>()> save{};
  nlohmann::json previous{};
};

// Asks over `context` whether to save the moved marker. Save: closes the
// callout, saves (a failure shows "hmsel_could_not_save_marker" with its
// text). Discard, a sheet closed without an answer or no context (gone
// meanwhile): onDiscard, onRestore with the previous value, the sheet's
// value restored, the callout closed. Either way the home selection is
// cleared afterwards.
QCoro::Task<> confirmMarkerChange(QPointer<const QWidget> context, MarkerChange change);

}  // namespace orvane::map
