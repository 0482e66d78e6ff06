/*
 * Builds the contents of one step's card once, in the constructor, from top to bottom in a column
 * layout. The card keeps no step state: a click only calls the callback it was given, and showing
 * another step takes a new card. The card paints just its rounded surface; the shadow around it is
 * drawn by the guide beneath.
 */
#include "home/welcome_guide/ui/welcome_guide_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/controls/box_decoration.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr double kCornerRadius = 20;
constexpr int kPadding = 20;

// The dots of the steps, the current one long.
class StepDots : public QWidget {
 public:
  StepDots(int index, int count, QWidget* parent) : QWidget(parent), index_(index), count_(count) {
    setFixedHeight(6);
    // Room for the long dot of 16 plus a gap of 6 and a dot of 6 for each other step: three steps
    // need 16 + 2 × 12 = 40.
    setMinimumWidth(16 + (count - 1) * 12);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = 0;
    for (int i = 0; i < count_; ++i) {
      const double width = i == index_ ? 16 : 6;
      painter.setBrush(i == index_ ? colors.accent : common::withOpacity(colors.dimText, 0.4));
      painter.drawRoundedRect(QRectF(x, 0, width, 6), 3, 3);
      // The gap is added to the width just drawn, so dots after the current one shift right: with
      // index 1 of 3 they start at 0, 12 and 34.
      x += width + 6;
    }
  }

 private:
  int index_;
  int count_;
};

// An invalid colour stands for no fill or no border. The colours are written with their alpha, so
// translucent theme colours stay translucent.
QString buttonStyle(const QColor& fill, const QColor& ink, const QColor& border) {
  return QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: 12px;"
                        " padding: 8px 18px; font-weight: 600; }")
      .arg(fill.isValid() ? fill.name(QColor::HexArgb) : QStringLiteral("transparent"), ink.name(QColor::HexArgb),
           border.isValid() ? QStringLiteral("1px solid ") + border.name(QColor::HexArgb) : QStringLiteral("none"));
}

}  // namespace

// The parameter is moved from in the initialiser, so the body reads inputs_ only.
WelcomeGuideCard::WelcomeGuideCard(WelcomeGuideCardInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("welcomeGuideCard"));
  setMaximumWidth(kMaxWidth);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  if (inputs_.stepCount > 1) {
    dots_ = new StepDots(inputs_.stepIndex, inputs_.stepCount, this);
    dots_->setObjectName(QStringLiteral("welcomeGuideDots"));
    column->addWidget(dots_, 0, Qt::AlignLeft);
    column->addSpacing(14);
  }
  auto* title = new QLabel(inputs_.title, this);
  title->setObjectName(QStringLiteral("welcomeGuideTitle"));
  title->setFont(theme.font(1.3, 700));
  title->setWordWrap(true);
  title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(title);
  column->addSpacing(8);
  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("welcomeGuideBody"));
  body->setWordWrap(true);
  body->setFont(theme.font(1.0));
  body->setTextFormat(Qt::RichText);
  // Line height 1.35 of the base size.
  body->setText(QStringLiteral("<div style=\"line-height: 135%;\">%1</div>").arg(inputs_.body.toHtmlEscaped()));
  body->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colors.text.name(QColor::HexArgb)));
  column->addWidget(body);
  column->addSpacing(18);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  if (inputs_.canGoBack) {
    auto* back = new QPushButton(inputs_.backLabel, this);
    back->setObjectName(QStringLiteral("welcomeGuideBack"));
    back->setStyleSheet(buttonStyle(QColor(), colors.text, colors.border));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] {
      // Calling an empty std::function throws, so a card without callbacks needs this test.
      if (inputs_.onBack) inputs_.onBack();
    });
    buttons->addWidget(back);
    back_ = back;
  }
  // The stretch pushes the next button to the right end, with or without a back button before it.
  buttons->addStretch(1);
  auto* next = new QPushButton(inputs_.nextLabel, this);
  next->setObjectName(QStringLiteral("welcomeGuideNext"));
  next->setStyleSheet(buttonStyle(colors.accent, colors.accentInk, QColor()));
  next->setCursor(Qt::PointingHandCursor);
  connect(next, &QPushButton::clicked, this, [this] {
    if (inputs_.onNext) inputs_.onNext();
  });
  buttons->addWidget(next);
  next_ = next;
  column->addLayout(buttons);
}

// The corners outside the rounded rectangle are left unpainted, so what lies beneath shows there.
void WelcomeGuideCard::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surface);
  painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

}  // namespace orvane::home
