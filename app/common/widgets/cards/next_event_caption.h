#pragma once

#include <QLabel>
#include <QString>
#include <optional>

namespace orvane::common::inline widgets {

// The caption of the next sky event ("2h 5m until sunset"): its text and the
// part to set off (UTF-16 positions; start −1 for none).
struct NextEventCaption {
  QString text;
  int highlightStart = -1;
  int highlightLength = 0;

  bool operator==(const NextEventCaption&) const = default;
};

// The text with every space made non-breaking and a word joiner (U+2060)
// between any two characters, so that no line breaks inside it.
QString unbreakableText(const QString& text);

// A caption as it is shown: the part before the highlight and a zero-width
// space, the highlight kept whole, a zero-width space and the rest, so that
// lines break only around the highlight. Without a valid highlight (start at
// least 0, length at least 1, inside the text) everything is in `before`.
struct CaptionSpans {
  QString before;
  QString highlight;
  QString after;

  bool operator==(const CaptionSpans&) const = default;
};
CaptionSpans captionSpans(const std::optional<NextEventCaption>& caption);

// Shows a caption centred on at most four lines, its highlight in bold in the
// accent colour; an empty line for no caption.
class NextEventCaptionLabel : public QLabel {
 public:
  static constexpr int kMaxLines = 4;

  explicit NextEventCaptionLabel(QWidget* parent = nullptr);

  const std::optional<NextEventCaption>& caption() const { return caption_; }
  void setCaption(std::optional<NextEventCaption> caption);

 private:
  void render();

  std::optional<NextEventCaption> caption_;
};

}  // namespace orvane::common::widgets
