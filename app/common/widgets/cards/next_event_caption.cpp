#include "common/widgets/cards/next_event_caption.h"

#include <QFontMetricsF>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

const QChar kZeroWidthSpace(0x200B);
const QChar kNoBreakSpace(0x00A0);
const QChar kWordJoiner(0x2060);
constexpr double kTextScale = 0.9;
constexpr int kBold = 700;

}  // namespace

QString unbreakableText(const QString& text) {
  QString result;
  bool first = true;
  for (const uint cp : text.toUcs4()) {
    if (!first) result += kWordJoiner;
    first = false;
    if (cp == ' ') {
      result += kNoBreakSpace;
    } else {
      const char32_t c = cp;
      result += QString::fromUcs4(&c, 1);
    }
  }
  return result;
}

CaptionSpans captionSpans(const std::optional<NextEventCaption>& caption) {
  if (!caption || caption->text.isEmpty()) return {};
  const NextEventCaption& c = *caption;
  const bool valid = c.highlightStart >= 0 && c.highlightLength >= 1 &&
                     c.highlightStart + c.highlightLength <= c.text.size();
  if (!valid) return {c.text, {}, {}};
  return {c.text.left(c.highlightStart) + kZeroWidthSpace,
          unbreakableText(c.text.mid(c.highlightStart, c.highlightLength)),
          kZeroWidthSpace + c.text.mid(c.highlightStart + c.highlightLength)};
}

NextEventCaptionLabel::NextEventCaptionLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setTextFormat(Qt::RichText);
  render();
  platform::ui::Theme::repaintOnChange(this, [this] { render(); });
}

void NextEventCaptionLabel::setCaption(std::optional<NextEventCaption> caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  render();
}

void NextEventCaptionLabel::render() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFont font = theme.font(kTextScale);
  setFont(font);
  setMaximumHeight(static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing() * kMaxLines)));
  const CaptionSpans spans = captionSpans(caption_);
  QString html = QStringLiteral("<span style=\"color:%1\">").arg(theme.colors().text.name()) + spans.before.toHtmlEscaped();
  if (!spans.highlight.isEmpty()) {
    html += QStringLiteral("<span style=\"font-weight:%1; color:%2\">")
                .arg(kBold)
                .arg(theme.colors().accent.name()) +
            spans.highlight.toHtmlEscaped() + QStringLiteral("</span>") + spans.after.toHtmlEscaped();
  }
  html += QStringLiteral("</span>");
  setText(html);
}

}  // namespace orvane::common::widgets
