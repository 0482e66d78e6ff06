#include "root/markers/ui/marker_bulk_edit_form.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/settings/settings_section.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "root/widgets/root_controls.h"

namespace orvane::root {

using platform::ui::Theme;

namespace {

constexpr int kNotesLines = 5;
constexpr int kIconTile = 30;

// A row of the form: the label above the input.
QWidget* labelled(const QString& label, QWidget* input, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(16, 8, 16, 8);
  column->setSpacing(4);
  column->addWidget(themedLabel(label, block, 0.85, 600, Theme::of(parent).colors().dimText));
  input->setParent(block);
  column->addWidget(input);
  return block;
}

// A flat tappable area around a layout.
class TapArea : public QAbstractButton {
 public:
  explicit TapArea(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!isDown()) return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().accentSoft);
    painter.drawRoundedRect(rect(), 10, 10);
  }
};

const char* categoryGlyph(const std::string& id) {
  if (id == "camera") return "photo_camera";
  if (id == "building") return "apartment";
  if (id == "terrain") return "terrain";
  if (id == "travel") return "flight";
  if (id == "nature") return "park";
  return "place";
}

}  // namespace

QPixmap bulkMarkerIconPixmap(int iconId, int size, QColor ink, double devicePixelRatio) {
  if (const auto& icon = markerBulkEditPort.get().markerIconPixmap) return icon(iconId, size);
  // Without the marker editor's icons: a pin with the id under it.
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(ink);
  painter.setFont(platform::ui::materialIconFont(size * 0.62));
  painter.drawText(QRectF(0, 0, size, size * 0.66), Qt::AlignCenter, platform::ui::materialIcon("place"));
  QFont digits = Theme::application().font(1.0, 600);
  digits.setPixelSize(std::max(7, static_cast<int>(size * 0.3)));
  painter.setFont(digits);
  painter.drawText(QRectF(0, size * 0.62, size, size * 0.38), Qt::AlignCenter, QString::number(iconId));
  return pixmap;
}

// --- BulkTagsEditor ---

BulkTagsEditor::BulkTagsEditor(std::vector<std::string>& tags, std::function<void()> onChanged, QString hint,
                               QString addLabel, QWidget* parent)
    : QWidget(parent), tags_(tags), onChanged_(std::move(onChanged)), hint_(std::move(hint)) {
  setObjectName(QStringLiteral("tags"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(8);
  chips_ = new QWidget(this);
  new common::WrapLayout(chips_, 6, 6);
  column->addWidget(chips_);
  input_ = themedLineEdit(this);
  input_->setObjectName(QStringLiteral("tagInput"));
  input_->setPlaceholderText(addLabel);
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    addTag(input_->text());
    input_->clear();
  });
  column->addWidget(input_);
  rebuildChips();
}

void BulkTagsEditor::setHintShown(bool shown) { input_->setPlaceholderText(shown ? hint_ : QString()); }

void BulkTagsEditor::addTag(const QString& tag) {
  const std::string text(base::trimmedText(tag.toStdString()));
  if (text.empty() || std::find(tags_.begin(), tags_.end(), text) != tags_.end()) return;
  tags_.push_back(text);
  rebuildChips();
  if (onChanged_) onChanged_();
}

void BulkTagsEditor::removeTag(const std::string& tag) {
  const auto it = std::find(tags_.begin(), tags_.end(), tag);
  if (it == tags_.end()) return;
  tags_.erase(it);
  rebuildChips();
  if (onChanged_) onChanged_();
}

void BulkTagsEditor::rebuildChips() {
  QLayout* layout = chips_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const auto& colors = Theme::of(this).colors();
  for (const std::string& tag : tags_) {
    auto* chip = new QWidget(chips_);
    chip->setObjectName(QStringLiteral("tagChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(QStringLiteral("QWidget#%1{background:%2;border-radius:12px;}")
                            .arg(QStringLiteral("tagChip"), colors.accentSoft.name(QColor::HexArgb)));
    chip->setProperty("tag", qStr(tag));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(themedLabel(qStr(tag), chip, 0.9, 500, {}, false));
    row->addWidget(new common::CompactIconButton("close", [this, tag] { removeTag(tag); }, {}, chip));
    layout->addWidget(chip);
  }
  chips_->setVisible(!tags_.empty());
}

// --- MarkerBulkEditForm ---

MarkerBulkEditForm::MarkerBulkEditForm(std::vector<BulkEditMarker> markers, const QObject* messagesFrom,
                                       QWidget* parent)
    : QWidget(parent),
      markers_(std::move(markers)),
      usUnits_(common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us),
      state_(initialBulkEditState(markers_, usUnits_)) {
  setObjectName(QStringLiteral("markerBulkEditForm"));
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(messagesFrom));
  const auto& colors = Theme::of(this).colors();
  multipleValues_ = qStr(texts.markerBulkMultipleValues());
  const QString unit = usUnits_ ? QStringLiteral("ft") : QStringLiteral("m");
  const auto withUnit = [&unit](const std::string& label) { return qStr(label) + " (" + unit + ")"; };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  common::useThinScrollBars(scroll);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(0);

  QLabel* count = themedLabel(qStr(texts.markerBulkCount(static_cast<std::int64_t>(markers_.size()))), content, 16.0 / 14,
                              700);
  count->setObjectName(QStringLiteral("count"));
  count->setContentsMargins(4, 0, 4, 12);
  column->addWidget(count);

  // Identity: name and icon.
  name_ = themedLineEdit(content);
  name_->setObjectName(QStringLiteral("name"));
  name_->setText(qStr(state_.name.text));
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    state_.name.text = text.toStdString();
    state_.name.edited = true;
    refresh();
  });
  iconTile_ = new TapArea(content);
  iconTile_->setObjectName(QStringLiteral("iconTile"));
  auto* iconRow = new QHBoxLayout(iconTile_);
  iconRow->setContentsMargins(16, 8, 16, 8);
  iconRow->setSpacing(12);
  iconImage_ = new QLabel(iconTile_);
  iconImage_->setFixedSize(kIconTile, kIconTile);
  iconRow->addWidget(iconImage_);
  iconText_ = themedLabel({}, iconTile_, 1.0, 500);
  iconRow->addWidget(iconText_, 1);
  iconRow->addWidget(iconLabel("chevron_right", 20, colors.dimText, iconTile_));
  connect(iconTile_, &QAbstractButton::clicked, this, [this] {
    QPointer<MarkerBulkEditForm> self(this);
    platform::runDetached([](QPointer<MarkerBulkEditForm> form, std::optional<int> current) -> QCoro::Task<> {
      const std::optional<int> picked = co_await pickMarkerIcon(form, current);
      if (form) form->pickIcon(picked);
    }(self, state_.icon.value));
  });
  column->addWidget(new common::SettingsSection(
      {qStr(texts.meCardIdentity()), {labelled(qStr(cards.textName()), name_, content), iconTile_}}, content));

  // Dimensions and the above-sea-level flag.
  height_ = numberField(state_.height);
  height_->setObjectName(QStringLiteral("height"));
  baseHeight_ = numberField(state_.baseHeight);
  baseHeight_->setObjectName(QStringLiteral("baseHeight"));
  width_ = numberField(state_.width);
  width_->setObjectName(QStringLiteral("width"));
  column->addWidget(new common::SettingsSection(
      {qStr(texts.meCardDimensions()),
       {labelled(withUnit(cards.textHeight()), height_, content),
        labelled(withUnit(texts.meDimBaseHeight()), baseHeight_, content),
        labelled(withUnit(cards.textWidth()), width_, content),
        switchRow(qStr(texts.meDimAboveSeaLevel()), "terrain", state_.aboveSeaLevel, aboveSeaLevel_)}},
      content));

  column->addWidget(new common::SettingsSection(
      {qStr(texts.meCardVisibility()),
       {switchRow(qStr(texts.hmselShowNameOnMap()), "label_outline", state_.showNameOnMap, showNameOnMap_),
        switchRow(qStr(texts.hmselShowMarkerInVf()), "crop_free", state_.showMarkerInViewfinder, showMarkerInVf_),
        switchRow(qStr(texts.hmselShowNameInVf()), "text_fields", state_.showNameInViewfinder, showNameInVf_)}},
      content));

  // Notes and tags.
  notes_ = new QPlainTextEdit(content);
  notes_->setObjectName(QStringLiteral("notes"));
  notes_->setFont(Theme::of(this).font(1.0));
  notes_->setPlainText(qStr(state_.notes.text));
  notes_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:1px solid %3;border-radius:10px;"
                                       "padding:4px;}QPlainTextEdit:focus{border-color:%4;}")
                            .arg(colors.surfaceAlt.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                                 colors.border.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
  notes_->setFixedHeight(QFontMetrics(notes_->font()).lineSpacing() * kNotesLines + 20);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    const std::string text = notes_->toPlainText().toStdString();
    if (text == state_.notes.text) return;
    state_.notes.text = text;
    state_.notes.edited = true;
    refresh();
  });
  tags_ = new BulkTagsEditor(
      state_.commonTags,
      [this] {
        state_.tagsEdited = true;
        refresh();
      },
      multipleValues_, {}, content);
  column->addWidget(new common::SettingsSection(
      {qStr(texts.meCardNotes()), {labelled(qStr(texts.meCardNotes()), notes_, content), tags_}}, content));

  save_ = accentButton(qStr(cards.actionSave()), content);
  save_->setObjectName(QStringLiteral("save"));
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(saveBulkMarkerEdits()); });
  column->addWidget(save_);
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  refresh();
}

QLineEdit* MarkerBulkEditForm::numberField(BulkNumberField& field) {
  QLineEdit* edit = themedLineEdit(this);
  edit->setText(qStr(field.text));
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), edit));
  edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  connect(edit, &QLineEdit::textEdited, this, [this, &field](const QString& text) {
    field.text = text.toStdString();
    field.edited = true;
    refresh();
  });
  return edit;
}

QWidget* MarkerBulkEditForm::switchRow(const QString& label, const char* icon, BulkChoice<bool>& choice,
                                       common::CompactSwitch*& view) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 6, 12, 6);
  layout->setSpacing(12);
  layout->addWidget(iconLabel(icon, 20, Theme::of(this).colors().dimText, row));
  layout->addWidget(themedLabel(label, row, 1.0, 500), 1);
  view = new common::CompactSwitch(choice.value.value_or(false), [this, &choice, &view](bool on) {
    choice.value = on;
    choice.chosen = true;
    view->setOn(on);
    refresh();
  }, row);
  layout->addWidget(view);
  return row;
}

void MarkerBulkEditForm::pickIcon(std::optional<int> iconId) {
  if (!iconId) return;
  state_.icon.value = *iconId;
  state_.icon.chosen = true;
  refresh();
}

void MarkerBulkEditForm::refresh() {
  const auto& colors = Theme::of(this).colors();
  const auto hint = [this](QLineEdit* edit, const BulkNumberField& field) {
    edit->setPlaceholderText(field.mixed ? multipleValues_ : QString());
  };
  name_->setPlaceholderText(state_.name.mixed ? multipleValues_ : QString());
  notes_->setPlaceholderText(state_.notes.mixed ? multipleValues_ : QString());
  hint(height_, state_.height);
  hint(baseHeight_, state_.baseHeight);
  hint(width_, state_.width);
  tags_->setHintShown(state_.tagsMixed && !state_.tagsEdited);
  if (state_.icon.value) {
    iconImage_->setPixmap(bulkMarkerIconPixmap(*state_.icon.value, kIconTile, colors.text, devicePixelRatioF()));
    iconText_->setText(QString());
  } else {
    iconImage_->setPixmap(platform::ui::materialIconPixmap("category", colors.dimText, kIconTile, devicePixelRatioF()));
    iconText_->setText(state_.icon.mixed ? multipleValues_ : QString());
  }
  save_->setEnabled(!state_.saving && state_.anythingEdited());
  // While saving, a progress ring stands where the icon was.
  save_->setIcon(state_.saving ? QIcon()
                               : QIcon(platform::ui::materialIconPixmap("save", colors.accentInk, 18,
                                                                        devicePixelRatioF())));
}

QCoro::Task<> MarkerBulkEditForm::saveBulkMarkerEdits() {
  if (state_.saving || !state_.anythingEdited()) co_return;
  const auto& save = markerBulkEditPort.get().saveMarker;
  QPointer<MarkerBulkEditForm> self(this);
  state_.saving = true;
  refresh();
  auto* ring = new common::LoadingSpinner(16, 2, Theme::of(this).colors().dimText, save_);
  ring->move(12, (save_->height() - 16) / 2);
  ring->show();
  try {
    if (!save) throw MarkerServiceUnavailable("Saving markers");
    const MarkerBulkEditState edits = state_;
    const std::vector<BulkEditMarker> markers = markers_;
    const bool us = usUnits_;
    for (const BulkEditMarker& marker : markers) {
      // Named first: a temporary inside a co_await expression is not safe here.
      BulkEditMarker edited{marker.sid, applyBulkEdits(edits, marker.data, us)};
      co_await save(std::move(edited));
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[markers] bulk edit failed: ") + error.what());
    if (!self) co_return;
    delete ring;
    state_.saving = false;
    refresh();
    common::showSnackMessage(
        this, qStr(l10n::viviz::Messages(*common::appMessagesOf(this)).hmselCouldNotSaveMarker(error.what())));
    co_return;
  }
  if (!self) co_return;
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, true);
}

// --- icon picker ---

namespace {

// The picker's content: a row per category, the current icon ringed.
class MarkerIconPicker : public QWidget {
 public:
  MarkerIconPicker(std::optional<int> current, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("markerIconPicker"));
    const auto& colors = Theme::of(this).colors();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 20);
    column->setSpacing(10);
    for (const MarkerIconCategory& category : markerIconCategories()) {
      auto* row = new QWidget(this);
      row->setObjectName(QStringLiteral("category/") + qStr(category.id));
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(10);
      line->addWidget(iconLabel(categoryGlyph(category.id), 22, colors.accent, row), 0, Qt::AlignTop);
      auto* icons = new QWidget(row);
      auto* wrap = new common::WrapLayout(icons, 4, 4);
      for (int id : category.iconIds) {
        auto* tile = new QPushButton(icons);
        tile->setObjectName(QStringLiteral("icon/%1").arg(id));
        tile->setFixedSize(40, 40);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setIcon(QIcon(bulkMarkerIconPixmap(id, 30, colors.text, devicePixelRatioF())));
        tile->setIconSize(QSize(30, 30));
        const bool marked = current && *current == id;
        tile->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:%2;border-radius:10px;}")
                                .arg((marked ? colors.accentSoft : QColor(Qt::transparent)).name(QColor::HexArgb),
                                     marked ? QStringLiteral("2px solid ") + colors.accent.name(QColor::HexArgb)
                                            : QStringLiteral("none")));
        connect(tile, &QPushButton::clicked, this, [this, id] {
          platform::ui::Route* route = platform::ui::Route::of(this);
          if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, id);
        });
        wrap->addWidget(tile);
      }
      line->addWidget(icons, 1);
      column->addWidget(row);
    }
  }
};

}  // namespace

QCoro::Task<std::optional<int>> pickMarkerIcon(const QWidget* context, std::optional<int> current) {
  if (context == nullptr) co_return std::nullopt;
  common::AppModalSheetOptions options;
  options.routeName = "root.markerIconPicker";
  options.scrollControlled = true;
  options.showDragHandle = true;
  common::SheetBuilder builder = [current] { return new MarkerIconPicker(current); };
  const nlohmann::json picked = co_await common::showAppModalSheet(std::move(builder), context, std::move(options));
  if (!picked.is_number_integer()) co_return std::nullopt;
  co_return picked.get<int>();
}

}  // namespace orvane::root
