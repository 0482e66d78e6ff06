/*
 * Edits several markers through one form: the widgets collect the changes in state_, and Save
 * applies them to the markers one by one. The text fields and the tags editor hold references into
 * state_, so a change lands there directly, is flagged as an edit and ends in refresh, which
 * derives the Save button and the tags hint from state_. An icon comes back from a modal sheet
 * through pickIcon. Sheets and saves suspend, and the form can be destroyed meanwhile, so the
 * coroutines hold it through a QPointer and check that before touching it again.
 */
#include "user_data/markers/ui/marker_bulk_edit_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/markers/ui/form_section_card.h"
#include "user_data/markers/ui/labelled_text_field.h"
#include "user_data/markers/ui/marker_icon_category_section.h"
#include "user_data/markers/ui/marker_icon_row.h"
#include "user_data/markers/ui/tri_state_row.h"

namespace orvane::user_data {

using platform::ui::Theme;

namespace {

constexpr int kNotesLines = 5;

// A field showing `field`'s text, hinting at mixed values, and marking the
// field edited on every change.
template <typename Field>
LabelledTextField::Params editedFieldParams(const QString& label, Field& field, const QString& mixedHint,
                                            std::function<void()> refresh) {
  LabelledTextField::Params params;
  params.text = common::qStr(field.text);
  params.label = label;
  if (field.mixed) params.hint = mixedHint;
  // The callback keeps a reference to the field, which must therefore outlive the input; the
  // callers pass members of the form's state_. The edited flag is set before refresh so that Save
  // sees it. It is not taken back when the old text is typed again, and an emptied field counts as
  // edited too.
  params.onChanged = [&field, refresh = std::move(refresh)](const QString& text) {
    field.text = text.toStdString();
    field.edited = true;
    refresh();
  };
  return params;
}

}  // namespace

QPixmap bulkMarkerIconPixmap(int iconId, int size, QColor ink, double devicePixelRatio) {
  // An icon from the port is returned as it is; ink and devicePixelRatio matter only for the drawn
  // pin below.
  if (const auto& icon = markerBulkEditPort.get().markerIconPixmap) return icon(iconId, size);
  // Without the marker editor's icons: a pin with the id under it.
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  // Set before the painter starts, so that drawing uses logical units: size 24 at ratio 2 has 48
  // by 48 real pixels but is painted as 24 by 24.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(ink);
  painter.setFont(platform::ui::materialIconFont(size * 0.62));
  painter.drawText(QRectF(0, 0, size, size * 0.66), Qt::AlignCenter, platform::ui::materialIcon("place"));
  QFont digits = Theme::application().font(1.0, 600);
  // The digits take 30 % of the size but at least 7 pixels: size 40 gives 12, size 20 would give 6
  // and gets 7.
  digits.setPixelSize(std::max(7, static_cast<int>(size * 0.3)));
  painter.setFont(digits);
  painter.drawText(QRectF(0, size * 0.62, size, size * 0.38), Qt::AlignCenter, QString::number(iconId));
  return pixmap;
}

// --- BulkTagsEditor ---

BulkTagsEditor::BulkTagsEditor(std::vector<std::string>& tags, std::function<void()> onChanged, QString hint,
                               QString addLabel, QWidget* parent)
    : QWidget(parent), tags_(tags), onChanged_(std::move(onChanged)), hint_(std::move(hint)) {
  // tags_ refers to the caller's vector, so adding and removing change it in place, and it must
  // outlive this widget.
  setObjectName(QStringLiteral("tags"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(8);
  chips_ = new QWidget(this);
  new common::WrapLayout(chips_, 6, 6);
  column->addWidget(chips_);
  input_ = common::themedLineEdit(this);
  input_->setObjectName(QStringLiteral("tagInput"));
  input_->setPlaceholderText(addLabel);
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    // The input is cleared even when addTag turns the text down as blank or already present.
    addTag(input_->text());
    input_->clear();
  });
  column->addWidget(input_);
  rebuildChips();
}

void BulkTagsEditor::setHintShown(bool shown) { input_->setPlaceholderText(shown ? hint_ : QString()); }

void BulkTagsEditor::addTag(const QString& tag) {
  const std::string text(base::trimmedText(tag.toStdString()));
  // The comparison is exact after trimming: " red " is dropped when "red" is there, while "Red" is
  // a new tag. A dropped tag does not call onChanged_, so it does not count as an edit.
  if (text.empty() || std::find(tags_.begin(), tags_.end(), text) != tags_.end()) return;
  tags_.push_back(text);
  rebuildChips();
  if (onChanged_) onChanged_();
}

void BulkTagsEditor::removeTag(const std::string& tag) {
  const auto it = std::find(tags_.begin(), tags_.end(), tag);
  // An unknown tag leaves the chips alone and reports no change.
  if (it == tags_.end()) return;
  tags_.erase(it);
  rebuildChips();
  if (onChanged_) onChanged_();
}

void BulkTagsEditor::rebuildChips() {
  QLayout* layout = chips_->layout();
  // takeAt only detaches the item from the layout; the chip would stay visible as a child of
  // chips_, so both the widget and the item are deleted.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const auto& colors = Theme::of(this).colors();
  for (const std::string& tag : tags_) {
    auto* chip = new QWidget(chips_);
    chip->setObjectName(QStringLiteral("tagChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the background and radius off the label and button inside the
    // chip.
    chip->setStyleSheet(QStringLiteral("QWidget#%1{background:%2;border-radius:12px;}")
                            .arg(QStringLiteral("tagChip"), colors.accentSoft.name(QColor::HexArgb)));
    chip->setProperty("tag", common::qStr(tag));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(common::themedLabel(common::qStr(tag), chip, 0.9, 500, {}, false));
    // The lambda copies the tag, because the loop's reference points into tags_, whose elements
    // move when a tag is added or erased.
    row->addWidget(new common::CompactIconButton("close", [this, tag] { removeTag(tag); }, {}, chip));
    layout->addWidget(chip);
  }
  // A hidden widget takes no room in the column, so without tags there is no empty strip above the
  // input.
  chips_->setVisible(!tags_.empty());
}

// --- MarkerBulkEditForm ---

MarkerBulkEditForm::MarkerBulkEditForm(std::vector<BulkEditMarker> markers, const QObject* messagesFrom,
                                       QWidget* parent)
    : QWidget(parent),
      markers_(std::move(markers)),
      usUnits_(common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us),
      state_(initialBulkEditState(markers_, usUnits_)) {
  // state_ is built from markers_ and usUnits_, and members are initialised in the order of their
  // declaration, so the header must keep those two above state_. The unit system is read once: the
  // labels, the starting values and the later save all use the same unit, even if the setting
  // changes while the form is open.
  setObjectName(QStringLiteral("markerBulkEditForm"));
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(messagesFrom));
  // Must be set before the first field is built, because textField and numberField pass it on as
  // the hint for mixed values.
  multipleValues_ = common::qStr(texts.markerBulkMultipleValues());
  const QString unit = usUnits_ ? QStringLiteral("ft") : QStringLiteral("m");
  const auto withUnit = [&unit](const std::string& label) { return common::qStr(label) + " (" + unit + ")"; };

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

  QLabel* count = common::themedLabel(common::qStr(texts.markerBulkCount(static_cast<std::int64_t>(markers_.size()))), content, 16.0 / 14,
                              700);
  count->setObjectName(QStringLiteral("count"));
  count->setContentsMargins(4, 0, 4, 12);
  column->addWidget(count);

  // Identity: name and icon.
  name_ = textField(content, common::qStr(cards.textName()), state_.name, 1);
  name_->setObjectName(QStringLiteral("name"));
  iconRow_ = new MarkerIconRow(state_.icon.value, state_.icon.mixed, [this] {
    QPointer<MarkerBulkEditForm> self(this);
    // The lambda captures nothing and gets its values as parameters, since a coroutine copies
    // parameters into its frame while captures would die with the lambda object. The form is
    // checked again after the wait because it may be gone by the time the sheet closes.
    platform::runDetached([](QPointer<MarkerBulkEditForm> form, std::optional<int> current) -> QCoro::Task<> {
      const std::optional<int> picked = co_await pickMarkerIcon(form, current);
      if (form) form->pickIcon(picked);
    }(self, state_.icon.value));
  }, content);
  column->addWidget(new FormSectionCard(common::qStr(texts.meCardIdentity()), {name_, iconRow_}, content));

  // Dimensions and the above-sea-level flag.
  height_ = numberField(content, withUnit(cards.textHeight()), state_.height);
  height_->setObjectName(QStringLiteral("height"));
  baseHeight_ = numberField(content, withUnit(texts.meDimBaseHeight()), state_.baseHeight);
  baseHeight_->setObjectName(QStringLiteral("baseHeight"));
  width_ = numberField(content, withUnit(cards.textWidth()), state_.width);
  width_->setObjectName(QStringLiteral("width"));
  const auto onFlag = [this] { refresh(); };
  aboveSeaLevel_ = new TriStateRow("terrain", common::qStr(texts.meDimAboveSeaLevel()), state_.aboveSeaLevel, onFlag, content);
  column->addWidget(
      new FormSectionCard(common::qStr(texts.meCardDimensions()), {height_, baseHeight_, width_, aboveSeaLevel_}, content));

  showNameOnMap_ = new TriStateRow("label_outline", common::qStr(texts.hmselShowNameOnMap()), state_.showNameOnMap, onFlag,
                                   content);
  showMarkerInVf_ = new TriStateRow("crop_free", common::qStr(texts.hmselShowMarkerInVf()), state_.showMarkerInViewfinder,
                                    onFlag, content);
  showNameInVf_ = new TriStateRow("text_fields", common::qStr(texts.hmselShowNameInVf()), state_.showNameInViewfinder,
                                  onFlag, content);
  column->addWidget(new FormSectionCard(common::qStr(texts.meCardVisibility()),
                                        {showNameOnMap_, showMarkerInVf_, showNameInVf_}, content));

  // Notes and tags.
  notes_ = textField(content, common::qStr(texts.meCardNotes()), state_.notes, kNotesLines);
  notes_->setObjectName(QStringLiteral("notes"));
  // The editor changes state_.commonTags itself, so the callback only has to flag the edit and
  // refresh.
  tags_ = new BulkTagsEditor(
      state_.commonTags,
      [this] {
        state_.tagsEdited = true;
        refresh();
      },
      multipleValues_, {}, content);
  column->addWidget(new FormSectionCard(common::qStr(texts.meCardNotes()), {notes_, tags_}, content));

  save_ = common::accentButton(common::qStr(cards.actionSave()), content);
  save_->setObjectName(QStringLiteral("save"));
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(saveBulkMarkerEdits()); });
  column->addWidget(save_);
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  // refresh uses tags_ and save_, so it can first run here, once both exist; this call gives Save
  // its initial icon and enabled state.
  refresh();
}

QLineEdit* MarkerBulkEditForm::nameField() const { return name_->lineEdit(); }
QPlainTextEdit* MarkerBulkEditForm::notesField() const { return notes_->textEdit(); }
// The number fields keep the default of one line, so their lineEdit() is set; giving them more
// lines would make these accessors return nullptr.
QLineEdit* MarkerBulkEditForm::heightField() const { return height_->lineEdit(); }
QLineEdit* MarkerBulkEditForm::baseHeightField() const { return baseHeight_->lineEdit(); }
QLineEdit* MarkerBulkEditForm::widthField() const { return width_->lineEdit(); }

LabelledTextField* MarkerBulkEditForm::textField(QWidget* parent, const QString& label, BulkTextField& field,
                                                 int lines) {
  LabelledTextField::Params params = editedFieldParams(label, field, multipleValues_, [this] { refresh(); });
  params.lines = lines;
  return new LabelledTextField(std::move(params), parent);
}

LabelledTextField* MarkerBulkEditForm::numberField(QWidget* parent, const QString& label, BulkNumberField& field) {
  LabelledTextField::Params params = editedFieldParams(label, field, multipleValues_, [this] { refresh(); });
  params.keyboard = KeyboardKind::signedDecimal;
  params.allowedCharacters = QStringLiteral("[-0-9.]");
  return new LabelledTextField(std::move(params), parent);
}

void MarkerBulkEditForm::pickIcon(std::optional<int> iconId) {
  // Dismissing the picker leaves the icon and its changed flag as they were.
  if (!iconId) return;
  state_.icon.value = *iconId;
  state_.icon.changed = true;
  iconRow_->setIcon(state_.icon.value, state_.icon.mixed);
  refresh();
}

void MarkerBulkEditForm::refresh() {
  const auto& colors = Theme::of(this).colors();
  // The first edit of the tags removes the hint for good, even when the tags differ between the
  // markers.
  tags_->setHintShown(state_.tagsMixed && !state_.tagsEdited);
  save_->setEnabled(!state_.saving && state_.anythingEdited());
  // While saving, a progress ring stands where the icon was.
  save_->setIcon(state_.saving ? QIcon()
                               : QIcon(platform::ui::materialIconPixmap("save", colors.accentInk, 18,
                                                                        devicePixelRatioF())));
}

QCoro::Task<> MarkerBulkEditForm::saveBulkMarkerEdits() {
  // The button is disabled in these cases, but the method is public and can be called directly.
  // Because saving is set before the first wait, a second call during a save returns here.
  if (state_.saving || !state_.anythingEdited()) co_return;
  const auto& save = markerBulkEditPort.get().saveMarker;
  QPointer<MarkerBulkEditForm> self(this);
  state_.saving = true;
  refresh();
  // The ring is a child of the button and is destroyed with it if the form goes away. In a button
  // 40 high it sits at y = (40 - 16) / 2 = 12.
  auto* ring = new common::LoadingSpinner(16, 2, Theme::of(this).colors().dimText, save_);
  ring->move(12, (save_->height() - 16) / 2);
  ring->show();
  try {
    if (!save) throw MarkerServiceUnavailable("Saving markers");
    // From here to the end of the loop only these copies and the port's function are used, never
    // the form, so the loop can go on after the form is destroyed. Later changes to the fields do
    // not reach a save that is under way.
    const MarkerBulkEditState edits = state_;
    const std::vector<BulkEditMarker> markers = markers_;
    const bool us = usUnits_;
    for (const BulkEditMarker& marker : markers) {
      // Named first: a temporary inside a co_await expression is not safe here.
      BulkEditMarker edited{marker.sid, applyBulkEdits(edits, marker.data, us)};
      // Each save finishes before the next begins, and the first failure ends the loop. markers_
      // is not updated, so a retry starts again at the first marker and applies the edits to the
      // data the form was opened with.
      co_await save(std::move(edited));
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[markers] bulk edit failed: ") + error.what());
    // If the form is gone, so are the ring and state_; the failure has been logged by then and
    // nothing is left to reset.
    if (!self) co_return;
    delete ring;
    state_.saving = false;
    refresh();
    common::showSnackMessage(
        this, common::qStr(l10n::viviz::Messages(*common::appMessagesOf(this)).hmselCouldNotSaveMarker(error.what())));
    co_return;
  }
  // On success saving stays true, so Save remains disabled while the page closes.
  if (!self) co_return;
  platform::ui::Route* route = platform::ui::Route::of(this);
  // The page may have been left during the save, so only a route that is still active is removed;
  // true is its result.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, true);
}

// --- icon picker ---

namespace {

// The picker's content: a section per category, the current icon selected,
// scrolling when the sheet is shorter than the list; a tapped tile closes the
// picker with its id.
class MarkerIconPicker : public QWidget {
 public:
  MarkerIconPicker(std::optional<int> current, const QObject* messagesFrom) {
    setObjectName(QStringLiteral("markerIconPicker"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    common::useThinScrollBars(scroll);
    content_ = new QWidget(scroll);
    content_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 8, 16, 20);
    column->setSpacing(14);
    // The route is looked up on the tap and not here, because the picker is still being
    // constructed and has no parent yet. The id handed to removeRoute becomes the result that
    // pickMarkerIcon waits for.
    const auto close = [this](int id) {
      platform::ui::Route* route = platform::ui::Route::of(this);
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, id);
    };
    for (const MarkerIconGroup& category : markerIconGroups()) {
      column->addWidget(new MarkerIconCategorySection(category, current, close, content_, messagesFrom));
    }
    column->addStretch(1);
    scroll->setWidget(content_);
    outer->addWidget(scroll);
  }

  // As tall as the whole list; the sheet caps it and the list scrolls.
  QSize sizeHint() const override { return content_->sizeHint(); }

 private:
  QWidget* content_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<int>> pickMarkerIcon(const QWidget* context, std::optional<int> current) {
  if (context == nullptr) co_return std::nullopt;
  common::AppModalSheetOptions options;
  options.routeName = "root.markerIconPicker";
  options.scrollControlled = true;
  options.showDragHandle = true;
  // The context is held weakly, so a builder that runs after the context is destroyed gets a null
  // pointer and not a dangling one.
  common::SheetBuilder builder = [current, messagesFrom = QPointer<const QWidget>(context)] {
    return new MarkerIconPicker(current, messagesFrom);
  };
  const nlohmann::json picked = co_await common::showAppModalSheet(std::move(builder), context, std::move(options));
  // The result arrives as JSON: a tap on icon 12 yields the integer 12, and anything that is not
  // an integer counts as no choice.
  if (!picked.is_number_integer()) co_return std::nullopt;
  co_return picked.get<int>();
}

}  // namespace orvane::user_data
