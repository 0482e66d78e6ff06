/*
 * Builds the rows of the search result list and keeps them in step with new results.
 * DeepSkyResultList::showResults() reuses a row whose object is unchanged and otherwise makes a
 * new one, so a surviving row can run its expand animation instead of being redrawn from scratch.
 * A row does not decide about its own expansion: the toggle and the body only call the given
 * actions, and the new state comes back through setExpanded(). The detail card is supplied by the
 * views port and exists only while its row is expanded.
 */
#include "planning/deep_sky/ui/deep_sky_result_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/device_panels.h"
#include "planning/deep_sky/core/deep_sky_row_subtitle.h"
#include "planning/deep_sky/ui/deep_sky_thumbnail.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using namespace std::chrono_literals;

namespace {

// The body of a row: an ink area (rounded 8) that runs onTap when it has one
// and takes no taps otherwise.
class RowBody : public QWidget {
 public:
  explicit RowBody(QWidget* parent) : QWidget(parent) {
    setObjectName("deepSkyResultBody");
    // paintEvent() reads underMouse(), and this attribute makes Qt repaint when the pointer enters
    // or leaves.
    setAttribute(Qt::WA_Hover);
    Theme::repaintOnChange(this);
  }

  void setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A body without a tap action shows neither hover nor press, so it does not look clickable.
    if (!onTap_ || !(pressed_ || underMouse())) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(common::withOpacity(Theme::of(this).colors().text, pressed_ ? 0.12 : 0.05));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Passed to the base class, which ignores the event, so it travels on to the parent instead of
    // being swallowed here.
    if (!onTap_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    update();
    // Only a release inside the body counts, so dragging off it before letting go cancels the tap.
    if (rect().contains(event->position().toPoint()) && onTap_) {
      // The tap may rebuild what holds this row.
      const std::function<void()> onTap = onTap_;
      // Must stay the last statement: no member may be touched once the tap has run.
      onTap();
    }
  }

 private:
  std::function<void()> onTap_;
  bool pressed_ = false;
};

common::ThemedText* titleText(const QWidget* title, const char* name) {
  // Searches direct children only, because names as plain as "title" could also occur deeper down.
  // Callers use the result unchecked and rely on the constructor having made both texts.
  return title->findChild<common::ThemedText*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace

DeepSkyResultTitle::DeepSkyResultTitle(const common::DeepSkyObject& object, QWidget* parent) : QWidget(parent) {
  setObjectName("deepSkyResultTitle");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  // The locale is looked up from the parent, or from the title itself when it has none. The cast
  // gives both branches of the conditional a common type.
  const std::optional<SkyNameLocale> locale = skyNameLocaleOf(parent ? static_cast<const QObject*>(parent) : this);
  auto* title = new common::ThemedText(QString::fromStdString(deepSkyDisplayTitle(locale, object)),
                                       {.weight = 700, .maxLines = 2}, this);
  title->setObjectName("title");
  auto* subtitle = new common::ThemedText(
      QString::fromStdString(deepSkyRowSubtitle(locale, object)),
      {.sizeFactor = 0.85, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }, .maxLines = 2},
      this);
  subtitle->setObjectName("subtitle");
  column->addWidget(title);
  column->addWidget(subtitle);
}

QString DeepSkyResultTitle::title() const { return titleText(this, "title")->text(); }

QString DeepSkyResultTitle::subtitle() const { return titleText(this, "subtitle")->text(); }

DeepSkyResultRow::DeepSkyResultRow(const common::DeepSkyObject& object, bool expanded, DeepSkyRowActions actions,
                                   QWidget* parent)
    : QWidget(parent),
      object_(object),
      expanded_(expanded),
      fade_(platform::ui::Motion{180ms, platform::ui::curves::easeOutCubic}) {
  setObjectName(QString::fromStdString("deepSkyResultRow_" + object_.id));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 2, 0, 2);
  column->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(4);
  body_ = new RowBody(this);
  auto* bodyRow = new QHBoxLayout(body_);
  bodyRow->setContentsMargins(4, 4, 4, 4);
  bodyRow->setSpacing(10);
  bodyRow->addWidget(new DeepSkyThumbnail(object_, body_), 0, Qt::AlignTop);
  bodyRow->addWidget(new DeepSkyResultTitle(object_, body_), 1);
  top->addWidget(body_, 1);
  // Only reports the tap. actions_ is read at that moment, so actions given later through
  // setActions() apply without rewiring the toggle.
  toggle_ = new common::ExpandableSectionHeader(expanded_, [this] {
    if (actions_.onToggleExpanded) actions_.onToggleExpanded(object_);
  }, this);
  toggle_->setObjectName("deepSkyDetailsToggle");
  top->addWidget(toggle_, 0, Qt::AlignVCenter);
  column->addLayout(top);

  column->addWidget(makeImageCreditChip(object_, this), 0, Qt::AlignLeft);

  cardHolder_ = new QWidget;
  auto* holderColumn = new QVBoxLayout(cardHolder_);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  // A collapsed row builds no card, which keeps a long list cheap.
  if (expanded_) fillCard();
  details_ = new common::CollapsibleContent(expanded_, cardHolder_, nullptr, this,
                                            {180ms, platform::ui::curves::easeOutCubic});
  column->addWidget(details_);
  // Set before the listener is attached, so a row that is built expanded shows its card at full
  // opacity without a fade.
  fade_.setValue(1.0);
  fadeListener_ = fade_.addListener([this] { platform::ui::setFadeOpacity(cardHolder_, fade_.value()); });
  // Comes last because it wires the tap of body_, which has to exist by then.
  setActions(std::move(actions));
}

// The presence of onSelectTarget decides whether the body takes taps at all. Its callback reads
// actions_ when tapped, so it uses the latest set.
void DeepSkyResultRow::setActions(DeepSkyRowActions actions) {
  actions_ = std::move(actions);
  auto* body = static_cast<RowBody*>(body_);
  if (actions_.onSelectTarget) {
    body->setOnTap([this] { actions_.onSelectTarget(object_); });
  } else {
    body->setOnTap({});
  }
}

void DeepSkyResultRow::fillCard() {
  const DeepSkyTargetViewsPort& views = deepSkyTargetViewsPort.get();
  // Leaves an existing card alone and does nothing without a builder in the port; the row then
  // expands to an empty holder.
  if (card_ || !views.objectCard) return;
  card_ = views.objectCard(object_, cardHolder_);
  if (!card_) return;
  cardHolder_->layout()->addWidget(card_);
  // A hidden child takes no room in a layout, so the card is shown explicitly before setExpanded()
  // opens the details around it.
  card_->show();
}

void DeepSkyResultRow::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  toggle_->setExpanded(expanded);
  if (expanded) {
    // Filled before details_ is told to expand, so the opening already has the card's height to
    // work with.
    fillCard();
  } else if (card_) {
    // The card goes with the collapse; a later expansion builds it anew.
    card_->deleteLater();
    card_ = nullptr;
  }
  details_->setExpanded(expanded);
  if (expanded) {
    // Each expansion fades in from nothing; a collapse runs no fade.
    fade_.setValue(0.0);
    fade_.forward();
  }
}

DeepSkyNoMatches::DeepSkyNoMatches(QWidget* parent) : QWidget(parent) {
  setObjectName("deepSkyNoMatches");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 14, 12, 14);
  auto* text = new common::ThemedText(
      common::viewMessage(this, "deep_sky_no_matches"),
      {.sizeFactor = 0.85, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }}, this);
  text->setObjectName("noMatchesText");
  column->addWidget(text);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  Theme::repaintOnChange(this);
}

void DeepSkyNoMatches::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

DeepSkyResultList::DeepSkyResultList(QWidget* parent) : QWidget(parent) {
  setObjectName("deepSkyResultList");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(2);
}

// Makes the list match `results`, in their order. Old rows are gathered by id, kept ones are moved
// into the new order, and those left over are removed at the end.
void DeepSkyResultList::showResults(const std::vector<DeepSkySearchResult>& results,
                                    const std::optional<std::string>& expandedId, const DeepSkyRowActions& actions) {
  // The loop after this deletes only the layout items. The row widgets remain children of the
  // list, and this map is what still finds them once rows_ is cleared.
  std::map<std::string, DeepSkyResultRow*> previous;
  for (DeepSkyResultRow* row : rows_) previous.emplace(row->object().id, row);
  while (column_->count() > 0) delete column_->takeAt(0);
  rows_.clear();
  if (noMatches_) {
    noMatches_->deleteLater();
    noMatches_ = nullptr;
  }
  // At most kDeepSkyListedResults rows are built, however many results come in.
  const std::size_t count = std::min(results.size(), kDeepSkyListedResults);
  for (std::size_t i = 0; i < count; ++i) {
    const common::DeepSkyObject& object = *results[i].object;
    // An empty expandedId equals no id, so all rows come out collapsed.
    const bool expanded = expandedId == object.id;
    DeepSkyResultRow* row = nullptr;
    // The same id is not enough: if the object's data changed, the texts of the old row would be
    // stale, so a new row is built and the old one stays in the map for removal.
    if (auto kept = previous.find(object.id); kept != previous.end() && kept->second->object() == object) {
      row = kept->second;
      // Taking the row out of the map is what saves it from the removal loop below.
      previous.erase(kept);
      row->setActions(actions);
      row->setExpanded(expanded);
    } else {
      row = new DeepSkyResultRow(object, expanded, actions, this);
    }
    column_->addWidget(row);
    row->show();
    rows_.push_back(row);
  }
  for (auto& [id, row] : previous) {
    // Hidden at once, since the deletion waits for the event loop and the row would otherwise stay
    // visible beside the new ones.
    row->hide();
    row->deleteLater();
  }
  if (results.empty()) {
    noMatches_ = new DeepSkyNoMatches(this);
    column_->addWidget(noMatches_);
    noMatches_->show();
  }
}

}  // namespace orvane::planning
