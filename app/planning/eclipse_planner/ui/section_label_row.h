#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace orvane::planning {

// The caption of a section of the eclipse pages: a 15 px icon and the title
// in the dim text colour (at most two lines, the second cut with "…"). With
// `collapsed` given, a 20 px chevron at the end points left while folded and
// down while open. With `onTap` the whole line runs it on a click.
class SectionLabelRow : public QWidget {
 public:
  SectionLabelRow(std::string icon, QString title, std::optional<bool> collapsed, std::function<void()> onTap,
                  QWidget* parent = nullptr);

  QString title() const { return title_; }
  // The chevron's icon name, empty without one.
  QString chevron() const;
  // The title as drawn in `width` pixels: one or two lines.
  QStringList titleLines(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int titleWidth(int width) const;
  QFont titleFont() const;

  std::string icon_;
  QString title_;
  std::optional<bool> collapsed_;
  std::function<void()> onTap_;
};

}  // namespace orvane::planning
