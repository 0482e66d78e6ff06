/*
 * Builds the ratings card of the marker editor: one row per scale, the modal sheet that offers the
 * grades, and the flow between them. A left-button release on a row starts a coroutine that shows
 * the sheet and waits for its answer, either a fixed string for clearing or a grade number. The
 * row doesn't change itself on that answer but hands it to its callback. The card's callback
 * writes the choice into the marker and then reloads the rows from it, so the marker stays the one
 * source of what is shown.
 */
#include "user_data/marker_editor/ui/marker_ratings_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "user_data/marker_editor/marker_rating_choice.h"
#include "user_data/marker_editor/ui/editor_tap_area.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;
using platform::ui::withAlpha;

QFont sizedFont(const QWidget* view, double factor, int weight = 400) { return Theme::of(view).font(factor, weight); }

// The colour goes into the style sheet as #AARRGGBB, so a theme colour that is partly transparent
// keeps its alpha; plain name() would drop it.
QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* view = new QLabel(text, parent);
  view->setFont(font);
  view->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
  return view;
}

// The sheet's answer for "Clear".
constexpr const char* kClearAnswer = "clear";

// Looks up the route from a widget inside the sheet and closes it with the answer, which pickLevel
// then receives from its co_await. Does nothing when no route is found.
void closeSheet(QWidget* inside, nlohmann::json answer) {
  if (platform::ui::Route* route = platform::ui::Route::of(inside)) route->close(std::move(answer));
}

// A scroll area that asks for the whole height of its content, so that the
// sheet grows to its list (up to its own limit) and scrolls only beyond it.
class FittingScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    // Without a widget there is no content to measure, so the default hint stands. Otherwise the
    // frame is added twice, for the top and the bottom edge.
    if (widget() == nullptr) return QScrollArea::sizeHint();
    const QSize content = widget()->sizeHint();
    return {content.width(), content.height() + 2 * frameWidth()};
  }
  // The null check here also covers heightForWidth, which uses the widget unchecked: layouts ask
  // for it only when this returns true.
  bool hasHeightForWidth() const override { return widget() != nullptr && widget()->hasHeightForWidth(); }
  int heightForWidth(int width) const override {
    // Measured as if the scroll bar took its room, so that the content fits without one.
    const int room = width - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    // With no frame and a scroll bar 14 pixels wide, a width of 400 is measured as 386. Wrapped
    // text needs at least as much height at 386 as at 400, so the answer is never too small for
    // the real width.
    return widget()->heightForWidth(room) + 2 * frameWidth();
  }
};

// The sheet's content: the scale's title, the clear entry and the six grades.
QWidget* gradeSheet(const RatingKind& kind, std::optional<int> current, const QWidget* context) {
  const auto& colours = Theme::of(context).colors();
  auto* sheet = new QWidget;
  sheet->setObjectName("ratingSheet");
  auto* outer = new QVBoxLayout(sheet);
  outer->setContentsMargins(0, 0, 0, 8);
  auto* heading = label(common::viewMessage(context, kind.titleKey), sizedFont(context, 1.1, 600), colours.text, sheet);
  heading->setContentsMargins(20, 4, 20, 8);
  outer->addWidget(heading);

  auto* scroll = new FittingScrollArea(sheet);
  scroll->setFrameShape(QFrame::NoFrame);
  // Makes the list follow the width of the viewport; without it the list would keep its own size
  // whatever the width of the sheet.
  scroll->setWidgetResizable(true);
  // The second selector reaches the list inside the viewport. QScrollArea::setWidget switches on
  // the list's background fill, which would otherwise cover the sheet's own background.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* list = new QWidget(scroll);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(8, 0, 8, 0);
  column->setSpacing(2);

  // The route is looked up when the entry is tapped, not here: while the sheet is being built it
  // has no parent and so belongs to no route yet.
  auto* clear = new EditorTapArea([sheet] { closeSheet(sheet, kClearAnswer); }, list);
  clear->setObjectName("ratingClear");
  auto* clearRow = new QHBoxLayout(clear);
  clearRow->setContentsMargins(12, 8, 12, 8);
  clearRow->setSpacing(14);
  auto* icon = new QLabel(clear);
  icon->setPixmap(platform::ui::materialIconPixmap("clear", colours.dimText, 22, context->devicePixelRatioF()));
  icon->setFixedSize(26, 26);
  icon->setAlignment(Qt::AlignCenter);
  clearRow->addWidget(icon);
  auto* clearTexts = new QVBoxLayout;
  clearTexts->setSpacing(1);
  clearTexts->addWidget(
      label(common::viewMessage(context, "action_clear"), sizedFont(context, 1.0, 600), colours.text, clear));
  clearTexts->addWidget(
      label(common::viewMessage(context, "hmsel_not_set"), sizedFont(context, 0.85), colours.dimText, clear));
  clearRow->addLayout(clearTexts, 1);
  column->addWidget(clear);

  for (int level = 0; level < kRatingGrades; ++level) {
    // Comparing the optional with the level is false for every level while no grade is set, even
    // for 0, so an unset scale shows no tile as selected.
    auto* tile =
        new RatingLevelTile(kind, level, current == level, [sheet, level] { closeSheet(sheet, level); }, context, list);
    column->addWidget(tile);
  }
  // Takes up height left over below the last tile, so that the entries keep their own height and
  // stay at the top.
  column->addStretch(1);
  // Called only once the list has its layout and entries, because QScrollArea::setWidget expects
  // the layout to be in place.
  scroll->setWidget(list);
  outer->addWidget(scroll, 1);
  return sheet;
}

}  // namespace

// Maps the step from ratingColourStep to a theme colour; whether a high grade is good or bad is
// settled there, not here. The test for an unset grade must come first, since the switch
// dereferences it. A step outside 1 to 3 gets the same dim text as no grade.
QColor ratingTierColour(const platform::ui::ThemeColors& colours, const RatingKind& kind, std::optional<int> grade) {
  if (!grade) return colours.dimText;
  switch (ratingColourStep(kind, *grade)) {
    case 1:
      return colours.statusGood;
    case 2:
      return colours.statusCaution;
    case 3:
      return colours.statusBad;
    default:
      return colours.dimText;
  }
}

// --- RatingLevelTile ---------------------------------------------------------

RatingLevelTile::RatingLevelTile(const RatingKind& kind, int level, bool selected, std::function<void()> onTap,
                                 const QWidget* context, QWidget* parent)
    : QWidget(parent), level_(level), selected_(selected), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("ratingLevel_%1").arg(level));
  setCursor(Qt::PointingHandCursor);
  const auto& colours = Theme::of(context).colors();
  const QColor tier = ratingTierColour(colours, kind, level);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(14);
  auto* number = label(QString::number(level), sizedFont(context, 0.9, 700), tier, this);
  number->setObjectName("levelNumber");
  number->setFixedSize(26, 26);
  number->setAlignment(Qt::AlignCenter);
  // This replaces the style sheet set by label(), so the text colour has to be given again. The
  // radius of 13 is half of the 26 pixel box, which turns it into a circle.
  number->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 13px;")
                            .arg(tier.name(), withAlpha(tier, 0.18).name(QColor::HexArgb)));
  row->addWidget(number, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  name_ = label(common::viewMessage(context, ratingShortLabelKey(kind, level)), sizedFont(context, 1.0, 600),
                selected ? colours.accent : colours.text, this);
  texts->addWidget(name_);
  texts->addWidget(new common::ThemedText(
      common::viewMessage(context, ratingLongLabelKey(kind, level)),
      {.sizeFactor = 0.85, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }}, this));
  row->addLayout(texts, 1);
  if (selected) {
    auto* check = new QLabel(this);
    check->setObjectName("levelCheck");
    check->setPixmap(platform::ui::materialIconPixmap("check", colours.accent, 20, devicePixelRatioF()));
    row->addWidget(check, 0, Qt::AlignVCenter);
  }
}

QString RatingLevelTile::name() const { return name_->text(); }

void RatingLevelTile::paintEvent(QPaintEvent*) {
  // Only a selected tile paints a tint, and Qt draws the child labels on top of it. The flag is
  // fixed at construction, as the sheet is built anew for each opening.
  if (!selected_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(Theme::of(this).colors().accent, 0.12));
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

void RatingLevelTile::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even if the pointer has left it, so the
  // position is checked: dragging off the tile cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// --- RatingPickerRow ----------------------------------------------------------

RatingPickerRow::RatingPickerRow(const RatingKind& kind, std::optional<int> level,
                                 std::function<void(std::optional<int>)> onChanged, QWidget* parent)
    : QWidget(parent), kind_(kind), onChanged_(std::move(onChanged)) {
  // The key is passed with its length, so it needn't end in a null character. The row keeps only a
  // reference to the kind, which must therefore outlive it; the card passes elements of
  // kRatingKinds.
  setObjectName(QString::fromLatin1(kind.key.data(), static_cast<int>(kind.key.size())));
  setCursor(Qt::PointingHandCursor);
  const auto& colours = Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(label(common::viewMessage(parent, kind.titleKey), sizedFont(parent, 0.95), colours.text, this));
  description_ = new common::ThemedText(
      QString(), {.sizeFactor = 0.8, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }, .maxLines = 4},
      this);
  description_->setObjectName("ratingDescription");
  texts->addWidget(description_);
  row->addLayout(texts, 1);
  badge_ = new QLabel(this);
  badge_->setObjectName("ratingBadge");
  badge_->setFont(sizedFont(parent, 0.8, 600));
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  // Comes last because it fills the description and the badge, which must exist by then.
  setLevel(level);
}

// Changes only what the row shows. It neither touches the marker nor calls onChanged_, so the card
// can call it from refresh() without setting off another choice.
void RatingPickerRow::setLevel(std::optional<int> level) {
  // Stored before anything else because badgeColour() below reads level_.
  level_ = level;
  const QWidget* view = parentWidget() != nullptr ? parentWidget() : this;
  const auto& colours = Theme::of(view).colors();
  description_->setText(level ? common::viewMessage(view, ratingLongLabelKey(kind_, *level))
                              : common::viewMessage(view, "hmsel_not_set"));
  badge_->setText(level ? common::viewMessage(view, ratingShortLabelKey(kind_, *level))
                        : common::viewMessage(view, "hmsel_not_set"));
  const QColor colour = badgeColour();
  // A set grade is tinted with its tier; "Not set" is plain dim text on the tint of dim text.
  badge_->setFont(sizedFont(view, 0.8, level ? 600 : 400));
  badge_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: 3px 9px; }")
                            .arg(colour.name(), withAlpha(ratingTierColour(colours, kind_, level), 0.16).name(QColor::HexArgb)));
}

QString RatingPickerRow::description() const { return description_->text(); }
QString RatingPickerRow::badgeText() const { return badge_->text(); }
// Worked out from the current theme and level on each call, not read back from the badge's style
// sheet.
QColor RatingPickerRow::badgeColour() const {
  const QWidget* view = parentWidget() != nullptr ? parentWidget() : this;
  return ratingTierColour(Theme::of(view).colors(), kind_, level_);
}

void RatingPickerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(withAlpha(Theme::of(this).colors().border, 0.5), 1));
  painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

void RatingPickerRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // An event handler can't await, so the coroutine is started detached and carries on after the
    // handler has returned.
    platform::runDetached(pickLevel());
  }
}

QCoro::Task<> RatingPickerRow::pickLevel() {
  // The row may be deleted while the sheet is open; the QPointer then turns null. What is needed
  // after the wait is held in locals, and `kind` refers to the kind itself, not to a member of the
  // row.
  QPointer<RatingPickerRow> self(this);
  const RatingKind& kind = kind_;
  const std::optional<int> current = level_;
  const QWidget* window = this->window();
  // The height limit is 70 % of the window, cut to whole pixels: a window 845 high gives 591.
  common::AppModalSheetOptions options{.routeName = "MarkerRatingSheet",
                                       .maxHeight = static_cast<int>(window->height() * 0.7),
                                       .showDragHandle = true,
                                       .scrollControlled = true};
  // A copy, so that the callback stays alive while it runs even if its effects delete the row.
  auto onChanged = onChanged_;
  const nlohmann::json answer = co_await common::showAppModalSheet(
      [&kind, current, self]() -> QWidget* { return gradeSheet(kind, current, self ? self.data() : nullptr); }, this,
      std::move(options));
  // Dismissed without an answer, or the row gone meanwhile: nothing changes.
  if (!self) co_return;
  // The type is tested before get(), which throws on a mismatch. Tapping grade 4 answers with the
  // integer 4 and "Clear" with its string; an answer of another type matches neither branch and
  // changes nothing.
  if (answer.is_string() && answer.get<std::string>() == kClearAnswer) {
    if (onChanged) onChanged(std::nullopt);
  } else if (answer.is_number_integer()) {
    if (onChanged) onChanged(answer.get<int>());
  }
}

// --- MarkerRatingsSection -----------------------------------------------------

MarkerRatingsSection::MarkerRatingsSection(MarkerRecord& marker, QWidget* parent)
    : MarkerEditorSection("ratings", "auto_awesome", common::viewMessage(parent, "me_card_ratings"), new QWidget,
                          false, parent),
      marker_(marker) {
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Rows are appended in the order of kRatingKinds, while refresh() and row() find them by
  // position and by scale, so all three orders must agree.
  for (const RatingKind& kind : kRatingKinds) {
    auto* row = new RatingPickerRow(kind, shownRatingGrade(marker_, kind),
                                    [this, &kind](std::optional<int> level) { choose(kind, level); }, body());
    rows_.push_back(row);
    column->addWidget(row);
  }
}

// The marker is written first and the rows are then read back from it, because a row doesn't
// update itself after a pick. What it shows is the result of shownRatingGrade, not the tapped
// level as such.
void MarkerRatingsSection::choose(const RatingKind& kind, std::optional<int> level) {
  applyRatingChoice(marker_, kind, level);
  refresh();
}

void MarkerRatingsSection::refresh() {
  for (const RatingKind& kind : kRatingKinds) {
    // position() counts from 1, so the kind at position 3 has its row in rows_[2].
    rows_[static_cast<std::size_t>(kind.position() - 1)]->setLevel(shownRatingGrade(marker_, kind));
  }
}

}  // namespace orvane::user_data
