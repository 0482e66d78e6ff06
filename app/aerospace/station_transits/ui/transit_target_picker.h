#pragma once

#include <QWidget>
#include <optional>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/transit_target.h"

class QVBoxLayout;
class QPushButton;

namespace orvane::aerospace {

// The bottom sheet's content that picks the bodies a transit search looks
// at: one check-box row per target, in the enumeration's order, and a done
// button that closes the sheet with the ticked targets (JSON: their stored
// names in the enumeration's order). The last ticked target cannot be
// cleared.
class TransitTargetPicker : public QWidget {
 public:
  explicit TransitTargetPicker(std::vector<TransitTarget> initialTargets, QWidget* parent = nullptr);

  const std::set<TransitTarget>& chosenTargets() const { return chosenTargets_; }
  // Ticks or clears a target as its row's tap does (a clear of the only one
  // does nothing).
  void setTargetChosen(TransitTarget target, bool chosen);
  // The ticked targets in the enumeration's order.
  std::vector<TransitTarget> result() const;
  QPushButton* doneButton() const { return done_; }
  // The content's height, at most the maximum (0.8 of the window's).
  QSize sizeHint() const override;

 private:
  void rebuildRows();

  std::set<TransitTarget> chosenTargets_;
  QVBoxLayout* rows_ = nullptr;
  QWidget* rowsView_ = nullptr;
  QWidget* body_ = nullptr;
  QPushButton* done_ = nullptr;
};

// Opens the picker in a bottom sheet from `context` with `current` ticked;
// completes with the chosen list, or none when the sheet was dismissed
// without the done button.
QCoro::Task<std::optional<std::vector<TransitTarget>>> pickTransitTargets(const QWidget* context,
                                                                          std::vector<TransitTarget> current);

}  // namespace orvane::aerospace
