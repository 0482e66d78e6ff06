/*
 * Shows the warnings held in the page's state on a card over the viewfinder page and lets a tap
 * clear them. The state is the source: the tap empties modelWarnings through the page's update,
 * and the follow function handed to addOverlay reads the layer plan and the state again whenever
 * it runs, then hides the card or fills, places and raises it. The card itself knows the page only
 * as its parent and reaches the state only through the tap callback.
 */
#include "viewfinder/page/ui/model_warnings_card.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {

namespace {

constexpr int kCardMargin = 12;
constexpr int kCardMaxWidth = 340;

void followCard(ViewfinderPage& page, ModelWarningsCard& card) {
  const std::vector<SceneLayer>& layers = sceneViewPlan(page.layerFlags()).layers;
  const bool shown = std::find(layers.begin(), layers.end(), SceneLayer::modelWarnings) != layers.end();
  card.setVisible(shown);
  if (!shown) return;
  card.setContent(QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(&card)).vrModelWarnings()),
                  page.state().modelWarnings);
  // The page's width less a margin on both sides, held between 0 and the maximum: a page 300 wide
  // gives 300 - 24 = 276, one 800 wide gives 340. The height is asked for this width and depends
  // on the wrapped text, so the content has to be set before.
  const int width = std::min(kCardMaxWidth, std::max(0, page.width() - 2 * kCardMargin));
  card.setGeometry(kCardMargin, static_cast<int>(kTopBarOffset) + kCardMargin, width, card.heightForWidth(width));
  card.raise();
}

}  // namespace

ModelWarningsCard::ModelWarningsCard(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("modelWarningsCard"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  title_->setWordWrap(true);
  body_ = new QLabel(this);
  body_->setWordWrap(true);
  for (QLabel* label : {title_, body_}) {
    // The labels cover most of the card; letting the mouse through them makes a release on the
    // text arrive at the card itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
  }
}

void ModelWarningsCard::setContent(const QString& title, const std::vector<std::string>& warnings) {
  QStringList lines;
  for (const std::string& warning : warnings) lines << QStringLiteral("\u2022 ") + QString::fromStdString(warning);
  const QString body = lines.join(QLatin1Char('\n'));
  if (title == title_->text() && body == body_->text()) return;
  title_->setText(title);
  body_->setText(body);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, colors.statusCaution);
  title_->setPalette(palette);
  palette.setColor(QPalette::WindowText, colors.text);
  body_->setPalette(palette);
}

QString ModelWarningsCard::title() const { return title_->text(); }
QString ModelWarningsCard::body() const { return body_->text(); }

void ModelWarningsCard::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(platform::ui::withAlpha(colors.statusCaution, 0.6), 1));
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.92));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void ModelWarningsCard::mouseReleaseEvent(QMouseEvent* event) {
  // The release counts only inside the card, so sliding off it before letting go cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  event->accept();
  if (onTap_) onTap_();
}

void installModelWarningsCard(ViewfinderPage& page) {
  // Both callbacks below hold the page by a guarded pointer, which turns null when the page is
  // destroyed, and so own nothing and do nothing after that.
  const QPointer<ViewfinderPage> target(&page);
  auto* card = new ModelWarningsCard(
      [target] {
        if (target) target->update([](ViewfinderPageState& state) { state.modelWarnings.clear(); });
      },
      &page);
  card->hide();
  page.addOverlay(card, [target, held = QPointer<ModelWarningsCard>(card)] {
    if (target && held) followCard(*target, *held);
  });
}

ModelWarningsCard* modelWarningsCardOf(const ViewfinderPage& page) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QObject* child : page.children()) {
    if (auto* card = dynamic_cast<ModelWarningsCard*>(child)) return card;
  }
  return nullptr;
}

}  // namespace orvane::viewfinder
