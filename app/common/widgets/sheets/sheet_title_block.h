#pragma once

#include <QString>
#include <QWidget>

namespace orvane::common::inline widgets {

class ThemedText;

// The title of an item's sheet, left aligned: the title (1.3 × base, weight
// 600, text colour, at most 4 lines) and, when given, the subtitle (0.85 ×
// base, dim text, at most 2 lines); a longer text ends in "…".
class SheetTitleBlock : public QWidget {
 public:
  static constexpr int kTitleLines = 4;
  static constexpr int kSubtitleLines = 2;

  SheetTitleBlock(QString title, QString subtitle = {}, QWidget* parent = nullptr);

  ThemedText* title() const { return title_; }
  // None without a subtitle.
  ThemedText* subtitle() const { return subtitle_; }

 private:
  ThemedText* title_ = nullptr;
  ThemedText* subtitle_ = nullptr;
};

}  // namespace orvane::common::widgets
