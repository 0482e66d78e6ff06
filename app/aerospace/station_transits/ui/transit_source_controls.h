#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "aerospace/satellites/core/transit_target.h"
#include "common/widgets/cards/card_controls.h"

namespace orvane::aerospace {

// The "Sun / Moon / …" pill of the chosen targets (each in the user's
// language) with a star icon; a tap opens the target picker.
class TransitTargetsPill : public common::DropdownPill {
 public:
  TransitTargetsPill(const std::vector<TransitTarget>& targets, std::function<void()> onTap, QWidget* parent = nullptr);
  // The pill's label for the targets in the view's language.
  static QString labelFor(const QWidget* context, const std::vector<TransitTarget>& targets);
};

// The row of chips that switches between the element-source variants of a
// selected transit: each chip a dot in its colour and its label, the
// selected one in the accent colour on a faint accent fill; a tap selects.
class SourceChipRow : public QWidget {
 public:
  SourceChipRow(std::vector<QString> labels, std::vector<QColor> colours, int selected,
                std::function<void(int index)> onSelect, QWidget* parent = nullptr);
  int selected() const { return selected_; }
  int chipCount() const { return static_cast<int>(labels_.size()); }
  // Where chip `index` lies, in the row's coordinates.
  QRect chipRect(int index) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::vector<QString> labels_;
  std::vector<QColor> colours_;
  int selected_;
  std::function<void(int)> onSelect_;
};

}  // namespace orvane::aerospace
