#include "user_data/marker_editor/ui/marker_ratings_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/marker_rating_choice.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

QFont sizedFont(const QWidget* view, int pixels, int weight = 400) {
  QFont font = Theme::of(view).font(1.0, weight);
  font.setPixelSize(pixels);
  return font;
}

QColor gradeColour(const QWidget* view, const RatingKind& kind, std::optional<int> grade) {
  const auto& colours = Theme::of(view).colors();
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

// Sheet answer for "Clear".
constexpr int kClearChoice = -1;

}  // namespace

RatingRow::RatingRow(const RatingKind& kind, std::optional<int> grade,
                     std::function<void(std::optional<int>)> onChoose, QWidget* parent)
    : QWidget(parent), kind_(kind), onChoose_(std::move(onChoose)) {
  setObjectName(QString::fromLatin1(kind.key.data(), static_cast<int>(kind.key.size())));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(1);
  auto* title = new QLabel(common::viewMessage(parent, kind.titleKey), this);
  title->setFont(sizedFont(parent, 13));
  texts->addWidget(title);
  long_ = new QLabel(this);
  long_->setFont(sizedFont(parent, 11));
  long_->setWordWrap(true);
  long_->setMaximumHeight(QFontMetrics(long_->font()).lineSpacing() * 2 + 2);
  texts->addWidget(long_);
  row->addLayout(texts, 1);
  badge_ = new QLabel(this);
  badge_->setObjectName("ratingBadge");
  badge_->setFont(sizedFont(parent, 11, 600));
  row->addWidget(badge_);
  setGrade(grade);
}

void RatingRow::setGrade(std::optional<int> grade) {
  const QWidget* view = parentWidget() != nullptr ? parentWidget() : this;
  long_->setText(grade ? common::viewMessage(view, ratingLongLabelKey(kind_, *grade))
                       : common::viewMessage(view, "hmsel_not_set"));
  badge_->setText(grade ? common::viewMessage(view, ratingShortLabelKey(kind_, *grade))
                        : common::viewMessage(view, "hmsel_not_set"));
  const QColor colour = gradeColour(view, kind_, grade);
  QColor soft = colour;
  soft.setAlphaF(0.16f);
  badge_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: 3px 8px; }")
                            .arg(colour.name(), soft.name(QColor::HexArgb)));
}

QString RatingRow::longLabel() const { return long_->text(); }
QString RatingRow::badgeText() const { return badge_->text(); }

void RatingRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) chooseGrade();
}

void RatingRow::chooseGrade() {
  const RatingKind* kind = &kind_;
  const QWidget* context = this;
  auto onChoose = onChoose_;
  platform::runDetached([](const RatingKind* kind, const QWidget* context,
                           std::function<void(std::optional<int>)> onChoose) -> QCoro::Task<> {
    common::AppModalSheetOptions options{.routeName = "MarkerRatingSheet", .showDragHandle = true};
    QCoro::Task<nlohmann::json> shown = common::showAppModalSheet(
        [kind, context]() -> QWidget* {
          auto* sheet = new QWidget;
          sheet->setObjectName("ratingSheet");
          auto* column = new QVBoxLayout(sheet);
          column->setContentsMargins(16, 8, 16, 16);
          auto* heading = new QLabel(common::viewMessage(context, kind->titleKey), sheet);
          heading->setFont(sizedFont(context, 15, 600));
          column->addWidget(heading);
          const auto line = [sheet, column, context](const QString& top, const QString& bottom, int answer) {
            auto* button = new QPushButton(top + QStringLiteral("\n") + bottom, sheet);
            button->setObjectName(QStringLiteral("grade_%1").arg(answer));
            button->setFlat(true);
            button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px;"));
            QObject::connect(button, &QPushButton::clicked, sheet, [sheet, answer] {
              if (platform::ui::Route* route = platform::ui::Route::of(sheet)) route->close(answer);
            });
            column->addWidget(button);
            (void)context;
          };
          line(common::viewMessage(context, "action_clear"), common::viewMessage(context, "hmsel_not_set"),
               kClearChoice);
          for (int grade = 0; grade < kRatingGrades; ++grade) {
            line(common::viewMessage(context, ratingShortLabelKey(*kind, grade)),
                 common::viewMessage(context, ratingLongLabelKey(*kind, grade)), grade);
          }
          return sheet;
        },
        context, std::move(options));
    const nlohmann::json answer = co_await std::move(shown);
    if (!answer.is_number_integer()) co_return;
    const int value = answer.get<int>();
    onChoose(value == kClearChoice ? std::nullopt : std::optional<int>(value));
  }(kind, context, std::move(onChoose)));
}

MarkerRatingsSection::MarkerRatingsSection(MarkerRecord& marker, QWidget* parent)
    : MarkerEditorSection("ratings", "auto_awesome", common::viewMessage(parent, "me_card_ratings"), new QWidget,
                          false, parent),
      marker_(marker) {
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  for (const RatingKind& kind : kRatingKinds) {
    auto* row = new RatingRow(kind, shownRatingGrade(marker_, kind),
                              [this, &kind](std::optional<int> grade) { choose(kind, grade); }, body());
    rows_.push_back(row);
    column->addWidget(row);
  }
}

void MarkerRatingsSection::choose(const RatingKind& kind, std::optional<int> grade) {
  applyRatingChoice(marker_, kind, grade);
  refresh();
}

void MarkerRatingsSection::refresh() {
  for (const RatingKind& kind : kRatingKinds) rows_[kind.position() - 1]->setGrade(shownRatingGrade(marker_, kind));
}

}  // namespace orvane::user_data
