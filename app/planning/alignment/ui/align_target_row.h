#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "common/alignment/align_target_candidate.h"

namespace orvane::planning {

// The type word of a target's source ("My markers", "Shared markers",
// "Landmarks", "Peaks").
QString alignTargetTypeLabel(const QWidget* view, common::AlignTargetSource source);
// The type word, "↑ " and the height when known, "elev " and the elevation
// when known, and the distance, joined by " · ".
QString alignTargetSubtitleText(const QWidget* view, const common::AlignTargetCandidate& target);
// The popularity shown with a target: a landmark's score rounded, none for
// every other source.
std::optional<int> alignTargetPopularity(const common::AlignTargetCandidate& target);
// The symbol colour of a landmark or a peak (opaque); invalid for markers.
QColor alignTargetSourceColour(common::AlignTargetSource source);

// One target of the target sheet: its symbol, its name (with its secondary
// name), the subtitle with the popularity, and the pin-scene button; tinted
// with the accent at 10 % while selected. Also the selection row on top of
// the list (`selection` true): the pin glyph, the name in bold ("Scene" for
// the bare scene pin, whose subtitle is its position) and a Done button;
// always tinted.
class AlignTargetRow : public QAbstractButton {
 public:
  AlignTargetRow(const common::AlignTargetCandidate& target, bool selected, std::function<void()> onTap,
                 std::function<void()> onPinScene, QWidget* parent = nullptr);
  // The selection row; a tap on it or on Done calls onDone.
  static AlignTargetRow* selectionRow(const common::AlignTargetCandidate& target, std::function<void()> onDone,
                                      QWidget* parent = nullptr);

  QString title() const { return title_; }
  QString subtitle() const { return subtitle_; }
  std::optional<int> popularity() const { return popularity_; }
  bool isSelected() const { return selected_; }
  // The trailing button: pin scene here, or Done on the selection row.
  QAbstractButton* trailingButton() const { return trailing_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  AlignTargetRow(QWidget* parent, common::AlignTargetSource source, int iconId, bool selected, bool selection);

  common::AlignTargetSource source_;
  int iconId_ = 0;
  bool selected_ = false;
  bool selection_ = false;
  QString title_;
  QString subtitle_;
  std::optional<int> popularity_;
  QAbstractButton* trailing_ = nullptr;
};

}  // namespace orvane::planning
