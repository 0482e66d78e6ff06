#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::common::inline widgets {
class StyledLabel;
}

namespace orvane::viewfinder {

// What one readout chip shows.
struct ReadoutChipContent {
  QString value;
  QString caption;
  QColor valueColor;
  double valueSize = 18.2;   // px
  double captionSize = 8.4;  // px
  std::function<void()> onTap{};
  // On a panel the texts are plain; over the scene they are outlined.
  bool panel = false;
};

// A readout of the viewfinder: the value in bold (700) over its caption in
// bold with letter spacing 0.5, both centred. The caption takes the value's
// colour, at 70 % over the scene. With a tap callback the whole chip is the
// tap area.
class ReadoutChip : public QWidget {
 public:
  explicit ReadoutChip(ReadoutChipContent content, QWidget* parent = nullptr);

  const ReadoutChipContent& content() const { return content_; }
  common::StyledLabel* valueLabel() const { return value_; }
  common::StyledLabel* captionLabel() const { return caption_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ReadoutChipContent content_;
  common::StyledLabel* value_ = nullptr;
  common::StyledLabel* caption_ = nullptr;
};

}  // namespace orvane::viewfinder
