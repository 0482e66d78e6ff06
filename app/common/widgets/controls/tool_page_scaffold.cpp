#include "common/widgets/controls/tool_page_scaffold.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/controls/view_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr const char* kSpacerProperty = "orvaneSpacerBox";
constexpr double kTitleFactor = 1.3;

// The chevron-left button of the title bar.
class BackButton : public QWidget {
 public:
  explicit BackButton(std::function<void()> onPress) : onPress_(std::move(onPress)) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("back"));
  }

 protected:
  void showEvent(QShowEvent*) override { setToolTip(cardsText(this, "action_back", QStringLiteral("Back"))); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    if (underMouse()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(colors.text.red(), colors.text.green(), colors.text.blue(), 20));
      painter.drawEllipse(QRectF(rect()));
    }
    platform::ui::paintMaterialIcon(painter, rect(), "chevron_left", colors.text, 24);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onPress_();
  }

 private:
  std::function<void()> onPress_;
};

}  // namespace

ToolPageScaffold::ToolPageScaffold(ToolPageScaffoldParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  titleBar_ = new QWidget(this);
  titleBar_->setFixedHeight(kTitleBarHeight);
  titleBar_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  auto* bar = new QHBoxLayout(titleBar_);
  bar->setContentsMargins(8, 0, 0, 0);
  bar->setSpacing(0);
  bar->addStretch(1);
  actionsBox_ = new QWidget(titleBar_);
  auto* actions = new QHBoxLayout(actionsBox_);
  actions->setContentsMargins(0, 0, 8, 0);
  actions->setSpacing(0);
  for (QWidget* action : params_.actions) {
    action->setParent(actionsBox_);
    actions->addSpacing(4);
    actions->addWidget(action, 0, Qt::AlignVCenter);
    actions->addSpacing(4);
  }
  bar->addWidget(actionsBox_);
  column->addWidget(titleBar_);
  if (params_.body != nullptr) {
    params_.body->setParent(this);
    column->addWidget(params_.body, 1);
  } else {
    column->addStretch(1);
  }
  Theme::repaintOnChange(this, [this] {
    update();
    titleBar_->update();
  });
}

QWidget* ToolPageScaffold::spacerBox(int width, int height) {
  auto* box = new QWidget;
  box->setFixedSize(width, height);
  box->setProperty(kSpacerProperty, true);
  return box;
}

bool ToolPageScaffold::isSpacerBox(const QWidget* view) {
  return view != nullptr && view->property(kSpacerProperty).toBool();
}

bool ToolPageScaffold::fewerThanTwoNonSpacers(const std::vector<QWidget*>& actions) {
  return std::count_if(actions.begin(), actions.end(), [](const QWidget* a) { return !isSpacerBox(a); }) < 2;
}

bool ToolPageScaffold::titleCentred() const {
  return params_.centreTitle.value_or(fewerThanTwoNonSpacers(params_.actions));
}

void ToolPageScaffold::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateBackButton();
}

void ToolPageScaffold::updateBackButton() {
  delete backButton_;
  backButton_ = nullptr;
  std::function<void()> back;
  if (const auto* pane = platform::ui::findScope<WorkspacePanePage>(this); pane != nullptr && pane->position >= 1) {
    back = [this] {
      const auto* p = platform::ui::findScope<WorkspacePanePage>(this);
      if (p != nullptr && p->popWorkspacePaneTo) p->popWorkspacePaneTo(p->position);
    };
  } else if (auto* navigator = platform::ui::Navigator::of(this); navigator != nullptr && navigator->canPop()) {
    back = [this] {
      if (auto* n = platform::ui::Navigator::of(this)) {
        // The route's pop guard may keep it open; nothing waits for the answer.
        auto asked = n->maybePop();
      }
    };
  }
  if (back) {
    backButton_ = new BackButton(std::move(back));
    backButton_->setParent(titleBar_);
    static_cast<QHBoxLayout*>(titleBar_->layout())->insertWidget(0, backButton_, 0, Qt::AlignVCenter);
    backButton_->show();
  }
  update();
}

QFont ToolPageScaffold::titleFont() const {
  const Theme& theme = Theme::of(this);
  QFont font = theme.font(kTitleFactor, 700);
  if (params_.titleSize) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(*params_.titleSize))));
    // Shrinks to fit its space; the title never wraps.
    const double room = titleRect().width();
    const double natural = QFontMetricsF(font).horizontalAdvance(params_.title);
    if (natural > room && room > 0) {
      font.setPixelSize(std::max(1, static_cast<int>(std::floor(*params_.titleSize * room / natural))));
    }
  }
  return font;
}

QRect ToolPageScaffold::titleRect() const {
  const int left = backButton_ != nullptr ? 8 + backButton_->width() + 8 : 16;
  const int right = actionsBox_->sizeHint().width() + 8;
  if (titleCentred()) {
    const int side = std::max(left, right);
    return QRect(side, 0, std::max(0, width() - 2 * side), kTitleBarHeight);
  }
  return QRect(left, 0, std::max(0, width() - left - right), kTitleBarHeight);
}

void ToolPageScaffold::setTitle(QString title) {
  if (params_.title == title) return;
  params_.title = std::move(title);
  update();
}

void ToolPageScaffold::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.fillRect(rect(), colors.background);
  const QFont font = titleFont();
  painter.setFont(font);
  painter.setPen(colors.text);
  const QRect area = titleRect();
  const Qt::Alignment align = (titleCentred() && !params_.titleSize ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
  painter.drawText(area, align, QFontMetricsF(font).elidedText(params_.title, Qt::ElideRight, area.width()));
}

void ToolPageScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

}  // namespace orvane::common::widgets
