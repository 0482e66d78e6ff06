#include "common/widgets/controls/tool_page_scaffold.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_title.h"
#include "common/widgets/controls/view_texts.h"
#include "common/widgets/panes/nested_page_scope.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr const char* kSpacerProperty = "orvaneSpacerBox";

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
  if (!params_.leading.empty()) {
    leadingBox_ = new QWidget(titleBar_);
    auto* leading = new QHBoxLayout(leadingBox_);
    leading->setContentsMargins(4, 0, 0, 0);
    leading->setSpacing(8);
    for (QWidget* view : params_.leading) {
      view->setParent(leadingBox_);
      leading->addWidget(view, 0, Qt::AlignVCenter);
    }
    bar->addWidget(leadingBox_);
  }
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
  title_ = new ToolPageTitle(params_.title, params_.titleSize, titleBar_);
  title_->setCentred(titleCentred());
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
  auto* bar = static_cast<QHBoxLayout*>(titleBar_->layout());
  if (const NestedPageScope* pane = nestedPageOf(this); pane != nullptr && pane->index >= 1) {
    backButton_ = new RoundIconButton(
        "chevron_left",
        [this] {
          // Closes this pane and the panes after it, this page among them.
          if (const NestedPageScope* p = nestedPageOf(this); p != nullptr && p->popNestedPagesTo) p->popNestedPagesTo(p->index);
        },
        RoundIconButton::Style{.tooltip = cardsText(this, "action_back", QStringLiteral("Back")), .iconSize = 24},
        titleBar_);
    backButton_->setObjectName(QStringLiteral("back"));
  } else if (auto* navigator = platform::ui::Navigator::of(this); navigator != nullptr && navigator->canPop()) {
    backButton_ = new BackButton([this] {
      if (auto* n = platform::ui::Navigator::of(this)) {
        // The route's pop guard may keep it open; nothing waits for the answer.
        auto asked = n->maybePop();
      }
    });
    backButton_->setParent(titleBar_);
  }
  if (backButton_ != nullptr) {
    bar->insertWidget(0, backButton_, 0, Qt::AlignVCenter);
    backButton_->show();
  }
  title_->setGeometry(titleRect());
}

QFont ToolPageScaffold::titleFont() const {
  title_->setGeometry(titleRect());
  return title_->titleFont();
}

QRect ToolPageScaffold::titleRect() const {
  int left = backButton_ != nullptr ? 8 + backButton_->width() + 8 : 16;
  if (leadingBox_ != nullptr) left = (backButton_ != nullptr ? 8 + backButton_->width() : 8) + leadingBox_->sizeHint().width() + 8;
  const int right = actionsBox_->sizeHint().width() + 8;
  if (titleCentred()) {
    const int side = std::max(left, right);
    return QRect(side, 0, std::max(0, width() - 2 * side), kTitleBarHeight);
  }
  return QRect(left, 0, std::max(0, width() - left - right), kTitleBarHeight);
}

void ToolPageScaffold::setTitle(QString title) {
  if (params_.title == title) return;
  params_.title = title;
  title_->setTitle(std::move(title));
}

void ToolPageScaffold::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::of(this).colors().background);
}

void ToolPageScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  title_->setGeometry(titleRect());
}

}  // namespace orvane::common::widgets
