#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::common::inline widgets {

// What a detail row shows; the views are taken over by the row.
struct DetailRowInputs {
  QWidget* leading = nullptr;     // icon, tile, check box, date badge; required
  QWidget* title = nullptr;       // the first line; required
  QWidget* subtitle = nullptr;    // the block under the title
  std::function<void()> onTap{};
  std::function<void()> onLongPress{};
  QWidget* trailing = nullptr;    // a control at the right end; active only outside selection mode
  QWidget* titleBadge = nullptr;  // right after the title (a chip, a photo mark)
  QWidget* sideInfo = nullptr;    // between the texts and the trailing control
  bool selected = false;
  bool selectionMode = false;
  bool leadingInCircle = false;  // the leading view on an accent-tinted disc 32 high
  bool showSubtitle = true;
  bool stretch = false;  // children as tall as the tallest, a rule before the side info
  int leadingWidth = 32;
};

// One entry of the lists over the user's data: the leading view in its box
// (at least 36 high, growing with the text size up to 50.4), 10 px, the title
// line (the title in the body font at weight 600 and the badge 6 px after it)
// over the subtitle (0.85 × base, dim), then the side info and the trailing
// control. Its background is the accent's soft tint while selected, else the
// colour of the card it sits on (groupColorOf), else the theme's background;
// a change of it fades over 200 ms. Starts 12 px in and ends 4 px before the
// edge with a trailing control, 12 without.
class DetailRow : public QWidget {
 public:
  static constexpr int kStartInset = 12;
  static constexpr int kTrailingEndInset = 4;

  explicit DetailRow(DetailRowInputs inputs, QWidget* parent = nullptr);
  ~DetailRow() override;

  // The background the row is drawn on now (before a running fade ends, its target).
  QColor backgroundColour() const;
  // The end inset of the row's contents, logical pixels.
  int endInset() const;
  const DetailRowInputs& inputs() const { return inputs_; }
  // The rule before the side info of a stretched row; none otherwise.
  QWidget* sideInfoRule() const { return rule_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildLeadingBox();
  QWidget* buildTexts();

  DetailRowInputs inputs_;
  QWidget* rule_ = nullptr;
  std::unique_ptr<platform::ui::Animation> fade_;
  platform::ListenerHandle fadeFollower_;
  bool painted_ = false;
  QColor from_;
  QColor target_;
};

}  // namespace orvane::common::widgets
