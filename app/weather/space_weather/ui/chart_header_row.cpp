/*
 * Builds the header row of a chart and the two kinds of value view that go into its pill. A caller
 * makes the value with chartRichValue() or chartOneLineValue(), or brings its own widget, and
 * hands it to ChartHeaderRow, which takes it over. The one-line label keeps its whole text beside
 * the text it shows, so it can be cut again at each new width.
 */
#include "weather/space_weather/ui/chart_header_row.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

// Shows as much of its text as fits, ending with an ellipsis when cut.
class OneLineLabel : public QLabel {
 public:
  OneLineLabel(QString text, const QFont& font) : full_(std::move(text)) {
    setFont(font);
    setText(full_);
    setToolTip(full_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // With no minimum width the layout may make the label narrower than its text, and resizeEvent()
  // then cuts it.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  // The whole text's width, so that cutting it never shrinks the room it asks for.
  QSize sizeHint() const override {
    const QMargins margins = contentsMargins();
    return {static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(full_))) + margins.left() +
                margins.right(),
            QLabel::sizeHint().height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    const int room = contentsRect().width();
    // Cuts from the whole text, not from the shown one, so a label that grows again gets its
    // letters back. sizeHint() measures the same whole text, so this setText() leaves the wanted
    // width as it was.
    setText(QFontMetricsF(font()).elidedText(full_, Qt::ElideRight, room));
  }

 private:
  QString full_;
};

}  // namespace

QWidget* chartRichValue(const QString& html) {
  auto* label = new QLabel(html);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Two lines at most: the runs keep their own fonts, so the height does the cutting.
  label->setMaximumHeight(static_cast<int>(2 * QFontMetricsF(platform::ui::Theme::application().font(1.0, 700))
                                                       .lineSpacing()) +
                          6);
  return label;
}

QWidget* chartOneLineValue(const QString& text, const QFont& font, const QColor& colour) {
  auto* label = new OneLineLabel(text, font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
  return label;
}

ChartHeaderRow::ChartHeaderRow(const QString& title, QWidget* value, const QColor& colour, QWidget* leading,
                               QWidget* parent)
    : QWidget(parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // A leading view wins over the title. With neither, the row holds the stretch and the pill
  // alone.
  if (leading) {
    leading->setParent(this);
    row->addWidget(leading);
    row->addSpacing(8);
  } else if (!title.isEmpty()) {
    auto* label = new QLabel(title, this);
    label->setObjectName("chartTitle");
    label->setFont(theme.font(0.85, 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
    row->addWidget(label);
    row->addSpacing(8);
  }
  row->addStretch(1);
  auto* pill = new QWidget(this);
  pill->setObjectName("chartValue");
  pill->setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the tint and the rounded corners on the pill. A bare rule would pass
  // down to the value view inside it.
  pill->setStyleSheet(QStringLiteral("#chartValue { background: %1; border-radius: 8px; }")
                          .arg(platform::ui::withAlpha(colour, 0.15).name(QColor::HexArgb)));
  auto* inner = new QHBoxLayout(pill);
  inner->setContentsMargins(8, 3, 8, 3);
  // `value` must not be null, as it is used here without a check.
  value->setParent(pill);
  inner->addWidget(value);
  row->addWidget(pill, 0, Qt::AlignRight);
}

}  // namespace orvane::weather
