/*
 * Runs the card where a marker's name and icon are edited. The name lives in a shared text
 * controller that the field is bound to and whose listener keeps the card's summary current, while
 * the icon is written straight into the marker record. Preview, tabs and tiles get their icon and
 * selection at construction, so a pick writes the record, has rebuildIcons() replace them all and
 * then runs the owner's callback. Replaced widgets are hidden at once but deleted later, because
 * the pick can come from a click inside one of them.
 */
#include "user_data/marker_editor/ui/marker_identity_section.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/theme.h"
#include "user_data/markers/marker_icon_category_label.h"
#include "user_data/markers/ports.h"
#include "user_data/markers/ui/marker_icon_tile.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

constexpr double kUnselectedBarOpacity = 0.4;

// The port's label function may be unset, or may have no name for the id; both give an empty
// caption.
QString iconCaption(const QObject* messagesFrom, int iconId) {
  const auto& label = markerBulkEditPort.get().markerIconLabel;
  if (!label) return {};
  return label(messagesFrom, iconId).value_or(QString());
}

}  // namespace

// The image is fetched once for this id and size, so showing another icon takes a new preview.
// With no pixmap function set, image_ stays null and paintEvent() draws the disc.
MarkerIconPreview::MarkerIconPreview(int iconId, int size, QWidget* parent) : QWidget(parent), iconId_(iconId) {
  setObjectName("markerIconPreview");
  setFixedSize(size, size);
  if (const auto& pixmap = markerBulkEditPort.get().markerIconPixmap) image_ = pixmap(iconId, size);
}

void MarkerIconPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!image_.isNull()) {
    painter.drawPixmap(rect(), image_);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(markerIconQColor(iconId_));
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The tab takes its colour from the category's first icon; a category without icons uses the
// colour of id 0.
IconCategoryTab::IconCategoryTab(const MarkerIconGroup& category, bool selected, std::function<void()> onTap,
                                 QWidget* parent)
    : QAbstractButton(parent),
      category_(category.category),
      colour_(markerIconQColor(category.iconIds.empty() ? 0 : category.iconIds.front())),
      selected_(selected) {
  const std::string_view word = markerIconCategoryWord(category.category);
  setObjectName(QStringLiteral("tab_") + QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
  setText(markerIconCategoryLabel(parent, category.category));
  setCursor(Qt::PointingHandCursor);
  // The label's width does not count in the layout, so the tabs share the row and paintEvent() has
  // to fit the text into what it gets.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize IconCategoryTab::sizeHint() const { return {40, fontMetrics().height() + 14}; }

void IconCategoryTab::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  QFont font = Theme::of(this).font(0.85, selected_ ? 700 : 500);
  // One line, shrunk until it fits the tab.
  for (int pixels = font.pixelSize() > 0 ? font.pixelSize() : 12; pixels > 7; --pixels) {
    // The first size that fits is kept. A 64 px wide tab gives the text 60 px; starting from 12,
    // the loop tries 12, 11, 10, 9 and 8, and stays at 8 even if that is still too wide.
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(text()) <= width() - 4) break;
  }
  painter.setFont(font);
  painter.setPen(selected_ ? colour_ : colors.dimText);
  painter.drawText(QRect(2, 0, width() - 4, height() - 4), Qt::AlignCenter, text());
  QColor bar = selected_ ? colour_ : platform::ui::withAlpha(colors.border, kUnselectedBarOpacity);
  painter.fillRect(QRectF(0, height() - (selected_ ? 3 : 2), width(), selected_ ? 3 : 2), bar);
}

MarkerIconChoice::MarkerIconChoice(int iconId, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), iconId_(iconId), selected_(selected) {
  setObjectName(QStringLiteral("icon/%1").arg(iconId));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  image_ = tintedMarkerIconImage(iconId, 28, devicePixelRatioF());
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

void MarkerIconChoice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  // The 2 px pen reaches 1 px beyond its path, so an inset of 1.5 px keeps the ring half a pixel
  // inside the tile.
  const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  if (selected_) {
    painter.setPen(QPen(colors.accent, 2));
    painter.setBrush(colors.surfaceAlt);
    painter.drawEllipse(circle);
  }
  if (!image_.isNull()) {
    painter.drawPixmap((kSize - 28) / 2, (kSize - 28) / 2, image_);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(markerIconQColor(iconId_));
  painter.drawEllipse(QRectF(kSize / 2.0 - 11, kSize / 2.0 - 11, 22, 22));
}

// The record is held by reference and must outlive the card. The base class receives an empty body
// widget, which is filled below through body(). The name controller is copied into the member, not
// moved, because the code below still uses it.
MarkerIdentitySection::MarkerIdentitySection(MarkerRecord& marker, std::shared_ptr<platform::ui::TextController> name,
                                             std::function<void()> onIconChanged, QWidget* parent)
    : MarkerEditorSection("identity", "badge", common::viewMessage(parent, "me_card_identity"), new QWidget, true,
                          parent),
      marker_(marker),
      nameController_(name),
      onIconChanged_(std::move(onIconChanged)) {
  const auto& colors = Theme::of(parent).colors();
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* nameRow = new QHBoxLayout();
  nameRow->setSpacing(12);
  // Keeps the preview's place in the row. The slot has no layout, so rebuildIcons() can put a new
  // preview at its origin without touching the row.
  previewSlot_ = new QWidget(body());
  previewSlot_->setFixedSize(kPreviewSize, kPreviewSize);
  nameRow->addWidget(previewSlot_, 0, Qt::AlignBottom);
  auto* nameColumn = new QVBoxLayout();
  nameColumn->setSpacing(2);
  auto* label = new QLabel(common::viewMessage(parent, "text_name"), body());
  label->setFont(Theme::of(parent).font(0.8, 600));
  label->setStyleSheet(QStringLiteral("color: %1").arg(colors.dimText.name()));
  nameColumn->addWidget(label);
  name_ = new QLineEdit(body());
  name_->setObjectName("nameField");
  name_->setAccessibleName(label->text());
  name_->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %1; background: transparent;"
                                      " padding: 4px 0; }"
                                      "QLineEdit:focus { border-bottom: 1px solid %2; }")
                           .arg(colors.border.name(), colors.accent.name()));
  platform::ui::bindTextController(name_, name);
  // The shared clear control, shown while the field holds text; the owner
  // hears of the change through the name controller.
  common::withClearButtonWhileText(name_);
  nameColumn->addWidget(name_);
  nameRow->addLayout(nameColumn, 1);
  column->addLayout(nameRow);

  tabRow_ = new QWidget(body());
  tabRow_->setObjectName("iconCategoryTabs");
  auto* tabs = new QHBoxLayout(tabRow_);
  tabs->setContentsMargins(0, 0, 0, 0);
  tabs->setSpacing(0);
  column->addWidget(tabRow_);

  caption_ = new QLabel(body());
  caption_->setObjectName("iconCaption");
  caption_->setStyleSheet(QStringLiteral("color: %1").arg(colors.dimText.name()));
  caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // Keeps its one-line height when empty.
  caption_->setFixedHeight(caption_->fontMetrics().height() + 2);
  column->addWidget(caption_);

  stripArea_ = new QScrollArea(body());
  stripArea_->setObjectName("iconStrip");
  stripArea_->setFrameShape(QFrame::NoFrame);
  stripArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // This makes 54 px: the 44 px tiles and the strip's 2 px margins above and below take 48, which
  // leaves room for the 4 px scroll bar.
  stripArea_->setFixedHeight(MarkerIconChoice::kSize + 10);
  stripArea_->horizontalScrollBar()->setStyleSheet(
      QStringLiteral("QScrollBar:horizontal { height: 4px; background: transparent; margin: 0; }"
                     "QScrollBar::handle:horizontal { background: %1; border-radius: 2px; min-width: 24px; }"
                     "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
                     "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
          .arg(colors.border.name()));
  stripArea_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  column->addWidget(stripArea_);

  nameListener_ = name->addListener([this] {
    const QString trimmed = nameController_->text().trimmed();
    setSummary(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
  });
  // Sets the summary for the name the controller already holds. A name of blanks alone counts as
  // none and hides the summary.
  const QString trimmed = name->text().trimmed();
  setSummary(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
  rebuildIcons();
}

void MarkerIdentitySection::rebuildIcons() {
  if (preview_ != nullptr) {
    preview_->hide();
    preview_->deleteLater();
  }
  preview_ = new MarkerIconPreview(marker_.icon, kPreviewSize, previewSlot_);
  // A child added to a parent that is already on screen stays hidden until it is shown.
  preview_->show();

  const std::vector<MarkerIconGroup>& all = markerIconGroups();
  const MarkerIconGroup& current = markerIconGroupOf(marker_.icon);
  QLayout* tabs = tabRow_->layout();
  for (IconCategoryTab* tab : tabs_) {
    tabs->removeWidget(tab);
    // Hidden at once: the tab being tapped goes when the loop comes back.
    tab->hide();
    tab->deleteLater();
  }
  tabs_.clear();
  for (const MarkerIconGroup& group : all) {
    // The selected group is found by address, so markerIconGroupOf() has to return an element of
    // the markerIconGroups() list, not a copy. The tap handler also refers to that element, so the
    // list must stay in place while the tabs exist.
    auto* tab = new IconCategoryTab(group, &group == &current, [this, &group] { pickCategory(group); }, tabRow_);
    tabs->addWidget(tab);
    tabs_.push_back(tab);
  }

  caption_->setText(iconCaption(this, marker_.icon));

  auto* strip = new QWidget();
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(4);
  tiles_.clear();
  for (const int id : current.iconIds) {
    auto* tile = new MarkerIconChoice(id, id == marker_.icon, [this, id] { pickIcon(id); }, strip);
    row->addWidget(tile);
    tiles_.push_back(tile);
  }
  row->addStretch(1);
  const int scrolled = stripArea_->horizontalScrollBar()->value();
  // The old strip may hold the tile being clicked: it goes when the loop comes back.
  if (QWidget* old = stripArea_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  // setWidget() gives the strip its size hint, so the tiles have to be in it by now. The position
  // saved above is then put back, which keeps the strip still when a tile is tapped; the bar
  // limits it to the range of a shorter strip.
  stripArea_->setWidget(strip);
  stripArea_->horizontalScrollBar()->setValue(scrolled);
}

// A tap on the selected tab counts too: with the ids 4, 7 and 9 and the marker at 9, it sets the
// icon back to 4. An empty category has no first id and changes nothing.
void MarkerIdentitySection::pickCategory(const MarkerIconGroup& category) {
  if (category.iconIds.empty()) return;
  marker_.icon = category.iconIds.front();
  rebuildIcons();
  if (onIconChanged_) onIconChanged_();
}

// The record is written first, so the rebuild and the callback both see the new id. The callback
// runs even when the id was already set.
void MarkerIdentitySection::pickIcon(int iconId) {
  marker_.icon = iconId;
  rebuildIcons();
  if (onIconChanged_) onIconChanged_();
}

}  // namespace orvane::user_data
