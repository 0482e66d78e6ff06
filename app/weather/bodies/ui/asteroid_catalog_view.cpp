#include "weather/bodies/ui/asteroid_catalog_view.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/animated_height_box.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/bodies/core/small_body_list.h"
#include "weather/bodies/ports.h"
#include "weather/bodies/small_body_catalogue_loader.h"
#include "weather/bodies/small_body_horizontal.h"
#include "weather/bodies/ui/asteroid_result_row.h"
#include "weather/bodies/ui/asteroid_target_summary.h"

namespace orvane::weather {

using common::ThemedText;

namespace {
QColor dimText(const platform::ui::ThemeColors& colors) { return colors.dimText; }
}  // namespace

// The tune button at the end of the search field: accent while the panel is
// open or a class is chosen, on a soft accent disc while the panel is open.
class AsteroidFilterButton : public QWidget {
 public:
  AsteroidFilterButton(std::function<void()> onPressed, QWidget* parent)
      : QWidget(parent), onPressed_(std::move(onPressed)) {
    setObjectName("asteroidFilterButton");
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    setToolTip(common::viewMessage(this, "asteroid_class_filter_toggle"));
  }
  void setLook(bool highlighted, bool selected) {
    highlighted_ = highlighted;
    selected_ = selected;
    update();
  }
  bool isHighlighted() const { return highlighted_; }
  bool isSelected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = platform::ui::Theme::of(this).colors();
    if (selected_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colors.accentSoft);
      painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "tune", highlighted_ ? colors.accent : colors.dimText, 20);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (rect().contains(event->position().toPoint()) && onPressed_) onPressed_();
  }

 private:
  std::function<void()> onPressed_;
  bool highlighted_ = false;
  bool selected_ = false;
};

namespace {

// One orbit-class chip: the class label on a pill, accent while chosen.
class OrbitClassChip : public QWidget {
 public:
  OrbitClassChip(const std::string& code, bool selected, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), label_(orbitClassLabel(this, code)), selected_(selected), onTap_(std::move(onTap)) {
    setObjectName(QString::fromStdString("orbitClassChip_" + code));
    setCursor(Qt::PointingHandCursor);
  }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override {
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    return {QFontMetrics(f).horizontalAdvance(label_) + 24, 30};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = platform::ui::Theme::of(this).colors();
    painter.setPen(QPen(selected_ ? colors.accent : colors.border, 1));
    painter.setBrush(selected_ ? colors.accentSoft : colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    painter.setFont(f);
    painter.setPen(selected_ ? colors.accent : colors.text);
    painter.drawText(rect(), Qt::AlignCenter, label_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  QString label_;
  bool selected_;
  std::function<void()> onTap_;
};

class FramedBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(platform::ui::Theme::of(this).colors().border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// The chips wrapped over as many lines as the width needs.
class ChipFlow : public QWidget {
 public:
  using QWidget::QWidget;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return place(width, false); }
  QSize sizeHint() const override { return {320, heightForWidth(320)}; }

 protected:
  void resizeEvent(QResizeEvent*) override { place(width(), true); }

 private:
  int place(int width, bool move) const {
    int x = 0, y = 0, line = 0;
    for (QWidget* chip : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QSize size = chip->sizeHint();
      if (x > 0 && x + size.width() > width) {
        x = 0;
        y += line + 8;
        line = 0;
      }
      if (move) chip->setGeometry(x, y, size.width(), size.height());
      x += size.width() + 8;
      line = std::max(line, size.height());
    }
    return y + line + 4;
  }
};

}  // namespace

AsteroidCatalogView::AsteroidCatalogView(bool showHeader, QWidget* parent, AsteroidCatalogServices services)
    : QWidget(parent), showHeader_(showHeader), services_(std::move(services)) {
  setObjectName("asteroidCatalogView");
  if (!services_.loadCatalogue) services_.loadCatalogue = &loadSmallBodyCatalogue;
  if (!services_.instant) services_.instant = &smallBodyListInstant;
  const BodiesHomeSkyTargetPort& home = bodiesHomeSkyTargetPort.get();
  showTargetSummary_ = home.catalogueHostedInHome && home.catalogueHostedInHome() && home.skyTargetAsteroidActive &&
                       home.skyTargetAsteroidActive() && home.skyTargetAsteroid && home.skyTargetAsteroid().has_value();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(16, 16, 16, 16);
  outer->addWidget(common::buildRoundedCard(body, this));
  // Positions follow the planning time and place.
  common::PlanningContext& context = common::PlanningContext::instance();
  clockListener_ = context.clock().addListener([this] { rebuild(); });
  placeListener_ = context.place().addListener([this] { rebuild(); });
  platform::runDetached(load());
  rebuild();
}

AsteroidCatalogView::~AsteroidCatalogView() { *alive_ = false; }

QCoro::Task<> AsteroidCatalogView::load() {
  std::shared_ptr<bool> alive = alive_;
  std::shared_ptr<const SmallBodyCatalogue> catalogue;
  bool failed = false;
  try {
    catalogue = co_await services_.loadCatalogue();
  } catch (const std::exception&) {
    // The loader has logged why; the page shows its failure line.
    failed = true;
  }
  if (!*alive) co_return;
  catalogue_ = std::move(catalogue);
  phase_ = failed || !catalogue_ ? Phase::failed : Phase::ready;
  rebuild();
}

base::DateTime AsteroidCatalogView::instant() const { return services_.instant().toUtc(); }

void AsteroidCatalogView::forgetScreen() {
  search_ = nullptr;
  clearButton_ = nullptr;
  filterButton_ = nullptr;
  filterPanel_ = nullptr;
  status_ = nullptr;
  list_ = nullptr;
}

void AsteroidCatalogView::showContent(QWidget* content) {
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  column_->addWidget(content_);
  content_->show();
}

void AsteroidCatalogView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
    forgetScreen();
    rebuild();
  }
}

void AsteroidCatalogView::rebuild() {
  if (!common::LocalizationScope::nearest(this)) return;
  const BodiesHomeSkyTargetPort& home = bodiesHomeSkyTargetPort.get();
  if (showTargetSummary_ && home.skyTargetAsteroid) {
    if (const std::optional<SmallBodyElements> target = home.skyTargetAsteroid()) {
      forgetScreen();
      showContent(new AsteroidTargetSummary(*target, showHeader_, instant(), this));
      return;
    }
  }
  switch (phase_) {
    case Phase::loading: {
      if (content_ && content_->objectName() == "asteroidLoading") return;
      auto* row = new QWidget(this);
      row->setObjectName("asteroidLoading");
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 8, 0, 8);
      layout->setSpacing(10);
      layout->addWidget(new common::LoadingSpinner(18, 2, platform::ui::Theme::of(this).colors().accent, row));
      layout->addWidget(new ThemedText(common::viewMessage(row, "asteroid_loading"), {}, row), 1);
      forgetScreen();
      showContent(row);
      return;
    }
    case Phase::failed: {
      if (content_ && content_->objectName() == "asteroidLoadFailed") return;
      auto* line = new ThemedText(common::viewMessage(this, "asteroid_load_failed"),
                                  {.color = [](const platform::ui::ThemeColors& c) { return c.statusBad; }}, this);
      line->setObjectName("asteroidLoadFailed");
      forgetScreen();
      showContent(line);
      return;
    }
    case Phase::ready:
      break;
  }
  if (!search_) showContent(buildScreen());
  refreshFilterPanel();
  refreshList();
}

QWidget* AsteroidCatalogView::buildScreen() {
  auto* screen = new QWidget(this);
  screen->setObjectName("asteroidCatalogScreen");
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = new ThemedText(common::viewMessage(screen, "title_asteroid_catalog"), {.sizeFactor = 1.3, .weight = 700},
                               screen);
  title->setObjectName("asteroidCatalogTitle");
  titles->addWidget(title);
  auto* count = new ThemedText(
      common::viewMessage(screen, "asteroid_catalog_count",
                          {{"count", static_cast<std::int64_t>(catalogue_->objects.size())}}),
      {.sizeFactor = 0.85, .color = dimText}, screen);
  count->setObjectName("asteroidCatalogCount");
  titles->addWidget(count);
  header->addLayout(titles, 1);
  header->addWidget(common::buildInfoButton(common::viewMessage(screen, "info_asteroid_catalog_body"),
                                            common::viewMessage(screen, "title_asteroid_catalog"), screen),
                    0, Qt::AlignTop);
  column->addLayout(header);

  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(4);
  search_ = new QLineEdit(screen);
  search_->setObjectName("asteroidSearchField");
  search_->setPlaceholderText(common::viewMessage(screen, "asteroid_search_hint"));
  search_->addAction(platform::ui::materialQIcon("search", platform::ui::Theme::of(this).colors().dimText, 20),
                     QLineEdit::LeadingPosition);
  search_->setText(QString::fromStdString(query_));
  QObject::connect(search_, &QLineEdit::textChanged, screen,
                   [this](const QString& text) { setQuery(text.toStdString()); });
  searchRow->addWidget(search_, 1);
  clearButton_ = new common::CompactIconButton(
      "close", [this] { setQuery(""); }, common::viewMessage(screen, "deep_sky_search_clear"), screen);
  clearButton_->setObjectName("asteroidSearchClear");
  searchRow->addWidget(clearButton_);
  filterButton_ = new AsteroidFilterButton([this] { toggleFilterPanel(); }, screen);
  searchRow->addWidget(filterButton_);
  column->addLayout(searchRow);

  filterPanel_ = new common::AnimatedHeightBox(screen);
  filterPanel_->setObjectName("asteroidFilterPanel");
  column->addWidget(filterPanel_);

  status_ = new ThemedText({}, {.sizeFactor = 0.85, .color = dimText}, screen);
  status_->setObjectName("asteroidStatusLine");
  column->addWidget(status_);

  auto* listHost = new QWidget(screen);
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(2);
  column->addWidget(listHost);

  auto* footer = new ThemedText(QString::fromStdString(catalogue_->source + " · " + catalogue_->license),
                                {.sizeFactor = 0.6, .color = dimText}, screen);
  footer->setObjectName("asteroidFooter");
  column->addWidget(footer);
  return screen;
}

void AsteroidCatalogView::refreshFilterPanel() {
  if (!filterPanel_) return;
  filterButton_->setLook(filterPanelOpen_ || !classes_.empty(), filterPanelOpen_);
  clearButton_->setVisible(!query_.empty());
  if (!filterPanelOpen_) {
    auto* empty = new QWidget(filterPanel_);
    empty->setFixedHeight(0);
    filterPanel_->setContent(empty);
    return;
  }
  auto* chips = new ChipFlow(filterPanel_);
  chips->setObjectName("asteroidClassChips");
  for (const char* code : kAsteroidFilterClasses) {
    new OrbitClassChip(code, classes_.contains(code), [this, c = std::string(code)] { toggleClass(c); }, chips);
  }
  filterPanel_->setContent(chips);
}

void AsteroidCatalogView::refreshList() {
  if (!list_) return;
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const std::vector<SmallBodyRow> rows = filterSmallBodies(*catalogue_, classes_, query_, instant());
  const bool blank = QString::fromStdString(query_).trimmed().isEmpty();
  status_->setText(blank ? common::viewMessage(this, "asteroid_brightest_prompt")
                         : common::viewMessage(this, "deep_sky_matches_count",
                                               {{"count", static_cast<std::int64_t>(rows.size())}}));
  if (rows.empty()) {
    auto* box = new FramedBox(list_->parentWidget());
    box->setObjectName("asteroidNoMatches");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(
        new ThemedText(common::viewMessage(this, "asteroid_no_matches"), {.color = dimText, .alignment = Qt::AlignCenter}, box));
    list_->addWidget(box);
    box->show();
    return;
  }
  const int drawn = std::min<int>(kAsteroidRowsDrawn, static_cast<int>(rows.size()));
  for (int i = 0; i < drawn; ++i) {
    const SmallBodyRow& row = rows[static_cast<std::size_t>(i)];
    const bool expanded = expandedId_ == row.elements.id;
    auto* widget = new AsteroidResultRow(
        row, expanded, [this, elements = row.elements] { tapRow(elements); },
        [this, id = row.elements.id] { toggleExpanded(id); }, list_->parentWidget());
    list_->addWidget(widget);
    widget->show();
  }
}

void AsteroidCatalogView::setQuery(const std::string& text) {
  if (text == query_) return;
  query_ = text;
  if (search_ && search_->text().toStdString() != text) search_->setText(QString::fromStdString(text));
  rebuild();
}

void AsteroidCatalogView::toggleClass(const std::string& code) {
  if (!classes_.erase(code)) classes_.insert(code);
  rebuild();
}

void AsteroidCatalogView::toggleFilterPanel() {
  filterPanelOpen_ = !filterPanelOpen_;
  rebuild();
}

void AsteroidCatalogView::toggleExpanded(const std::string& id) {
  if (expandedId_ == id) {
    expandedId_.reset();
  } else {
    expandedId_ = id;
  }
  if (!list_) {
    rebuild();
    return;
  }
  // The rows stay, so that the chevrons turn and the details grow in.
  for (int i = 0; i < list_->count(); ++i) {
    if (auto* row = dynamic_cast<AsteroidResultRow*>(list_->itemAt(i)->widget())) {
      row->setExpanded(expandedId_ == row->asteroidId());
    }
  }
}

void AsteroidCatalogView::tapRow(const SmallBodyElements& asteroid) {
  const BodiesHomeSkyTargetPort& home = bodiesHomeSkyTargetPort.get();
  if (home.catalogueHostedInHome && home.catalogueHostedInHome() && home.selectSkyTargetAsteroid) {
    home.selectSkyTargetAsteroid(asteroid);
    return;
  }
  toggleExpanded(asteroid.id);
}

}  // namespace orvane::weather
