#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QLabel;

namespace orvane::weather {

// A tappable rounded chip of the tide search form: filled in the accent
// colour with bold text when selected, outlined with semi-bold text
// otherwise, at 0.85 × the base font size; a change of state eases over
// 200 ms. A tap runs onTap, also when the chip is already selected.
class TideChoiceChip : public QAbstractButton {
 public:
  TideChoiceChip(QString text, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  // 1 when the selected look is shown, 0 for the outlined one.
  platform::ui::Animation look_;
  platform::ListenerHandle repaint_;
};

// One choice of a row: the value it stands for and its label.
struct TideChoice {
  int value = 0;
  QString label;
};

// A row of the tide search form: the title in a caption column of the given
// width and, filling the rest, the choices as chips that wrap onto further
// lines; the chip whose value equals the row's value is selected. A tap calls
// onSelect with the chip's value.
class TideChoiceRow : public QWidget {
 public:
  TideChoiceRow(const QString& title, int titleWidth, std::vector<TideChoice> choices, int value,
                std::function<void(int)> onSelect, QWidget* parent = nullptr);

  // Marks the chip of `value` selected (none when no chip has it).
  void setValue(int value);
  const std::vector<TideChoiceChip*>& chips() const { return chips_; }
  QLabel* title() const { return title_; }

 private:
  std::vector<TideChoice> choices_;
  std::vector<TideChoiceChip*> chips_;
  QLabel* title_;
};

// The caption column of a row: the title in the caption style, `width` wide.
QLabel* buildTideRowTitle(const QString& title, int width, QWidget* parent);

// The width of the form's caption column: the widest of the titles in the
// caption style, plus a gap, so the chips of all rows line up.
int tideRowTitleWidth(const QWidget* context, const std::vector<QString>& titles);

}  // namespace orvane::weather
