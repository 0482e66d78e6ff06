#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/sky_target_ref.h"

class QScrollArea;

namespace orvane::planning {

class YearVisibilitySheetBody;
class YearVisibilitySheetState;

// The year-visibility sheet of one target: its state (year, loading, selected
// night) shown by the sheet body in a scrolling column.
class YearVisibilitySheet : public QWidget {
 public:
  // `close` pops the sheet (after "Go to This Night").
  YearVisibilitySheet(SkyTargetRef ref, QString title, QStringList aliases, std::function<void()> close,
                      QWidget* parent = nullptr);
  ~YearVisibilitySheet() override;

  const YearVisibilitySheetState& state() const { return *state_; }
  YearVisibilitySheetBody* body() const { return body_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  void rebuild();

  QString title_;
  QStringList aliases_;
  std::unique_ptr<YearVisibilitySheetState> state_;
  QScrollArea* scroll_;
  YearVisibilitySheetBody* body_;
};

// Shows the target's year-visibility sheet from `context`: a draggable sheet
// opening at 0.86 of the screen height (0.4 … 0.96, no snapping) that closes
// when dragged to its minimum. Completes when it is closed.
QCoro::Task<> openYearVisibilitySheet(QWidget* context, QStringList aliases, QString title, SkyTargetRef ref);

}  // namespace orvane::planning
