#include "common/widgets/controls/save_shot_controls.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;

QString shotsText(const QObject* context, int count) {
  return viewMessage(context, "save_shot_shots", {{"count", std::int64_t{count}}});
}

// A filled button of the action row: accent with accentInk text (primary) or
// an accent outline (secondary), radius 14, base-size weight-600 label.
class ActionButton : public QAbstractButton {
 public:
  ActionButton(bool primary, std::function<void()> onPressed, QWidget* parent)
      : QAbstractButton(parent), primary_(primary) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    setSizePolicy(primary ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override {
    const QFontMetricsF metrics(Theme::of(this).font(1.0, 600));
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 32, int(std::ceil(metrics.height())) + 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(primary_ ? Qt::NoPen : QPen(colors.accentBorder, 1));
    QColor fill = primary_ ? colors.accent : colors.accentSoft;
    if (isDown()) fill = blendOver(withOpacity(colors.text, 0.12), fill);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 14, 14);
    const QFont font = Theme::of(this).font(1.0, 600);
    painter.setFont(font);
    painter.setPen(primary_ ? colors.accentInk : colors.accent);
    painter.drawText(box.adjusted(12, 0, -12, 0), Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, box.width() - 24));
  }

 private:
  bool primary_;
};

}  // namespace

QString newPlanTargetMarker() { return QString(QChar(0)) + QStringLiteral("new-plan"); }
QString draftPlanTargetMarker() { return QString(QChar(0)) + QStringLiteral("draft-plan"); }

PlanTargetTexts planTargetTexts(const QObject* context, const SaveShotSheetState& state) {
  if (state.selectedTarget == newPlanTargetMarker()) {
    return {viewMessage(context, "text_new_folder"), viewMessage(context, "save_shot_created_opened")};
  }
  if (state.selectedTarget == draftPlanTargetMarker()) {
    return {viewMessage(context, "plan_draft_title"), viewMessage(context, "save_shot_named_from_first")};
  }
  if (state.currentPlan && state.selectedTarget == state.currentPlan->id) {
    return {state.currentPlan->name,
            viewMessage(context, "save_shot_current_plan",
                        {{"shots", shotsText(context, state.currentPlanShotCount).toStdString()}})};
  }
  return {state.chosenPlanName.value_or(viewMessage(context, "save_shot_selected_plan")),
          viewMessage(context, "save_shot_opens_after",
                      {{"shots", shotsText(context, state.chosenPlanShotCount).toStdString()}})};
}

ShotSaveRequest buildShotSaveRequest(const QObject* context, const SaveShotSheetState& state, bool addReminder,
                                     const QString& defaultNewPlanName) {
  ShotSaveRequest request;
  request.name = state.nameText.trimmed();
  if (request.name.isEmpty() && state.currentPlan) request.name = state.currentPlan->name.trimmed();
  if (request.name.isEmpty()) request.name = viewMessage(context, "udl_untitled_shot");

  if (state.selectedTarget == newPlanTargetMarker()) {
    const QString name = state.newPlanNameText.trimmed();
    request.target = {PlanSaveTargetKind::newPlan, {}, name.isEmpty() ? defaultNewPlanName : name};
  } else if (state.selectedTarget == draftPlanTargetMarker() ||
             (state.currentPlan && state.selectedTarget == state.currentPlan->id)) {
    request.target = {PlanSaveTargetKind::active, {}, {}};
  } else {
    request.target = {PlanSaveTargetKind::existing, state.selectedTarget, state.chosenPlanName.value_or(QString())};
  }
  request.priority = state.priority;
  if (state.shotCount == 0) {
    request.addReminder = addReminder;
    request.reminderOffsets = {base::Duration::hours(1)};
  } else {
    request.addReminder = state.reminderEnabled;
    request.reminderOffsets = {base::Duration::minutes(state.reminderMinutes)};
  }
  return request;
}

// --- SaveShotTextField ---

SaveShotTextField::SaveShotTextField(QString text, std::string hintKey, std::function<void(const QString&)> onChanged,
                                     std::function<void()> onDone, QWidget* parent)
    : QLineEdit(std::move(text), parent), hintKey_(std::move(hintKey)) {
  setFont(Theme::application().font(1.0));
  setInputMethodHints(Qt::ImhNone);
  connect(this, &QLineEdit::textChanged, this, [this, onChanged](const QString& value) {
    // Sentence capitalisation: the first letter typed goes upper case.
    if (value.size() == 1 && value[0].isLower()) {
      setText(value.toUpper());
      return;
    }
    if (onChanged) onChanged(value);
  });
  if (onDone) connect(this, &QLineEdit::returnPressed, this, [onDone = std::move(onDone)] { onDone(); });
  withClearButtonDecoration(this, true, onChanged);
  // The clear button shows only while there is text to clear.
  if (QAction* clear = actions().isEmpty() ? nullptr : actions().last()) {
    clear->setVisible(!this->text().isEmpty());
    connect(this, &QLineEdit::textChanged, clear, [clear](const QString& value) { clear->setVisible(!value.isEmpty()); });
  }
  restyle();
  Theme::repaintOnChange(this, [this] { restyle(); });
}

void SaveShotTextField::restyle() {
  const auto& colors = Theme::of(this).colors();
  const bool focused = hasFocus();
  setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: %3px solid %4; border-radius: 10px;"
                               " padding: 10px 8px; }")
                    .arg(colors.surface.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                         focused ? QStringLiteral("1.5") : QStringLiteral("1"),
                         (focused ? colors.accent : colors.border).name(QColor::HexArgb)));
  QPalette palette = this->palette();
  palette.setColor(QPalette::PlaceholderText, colors.dimText);
  setPalette(palette);
}

void SaveShotTextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  restyle();
}

void SaveShotTextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  restyle();
}

bool SaveShotTextField::event(QEvent* event) {
  // The hint is read once the field sits under the messages.
  if (event->type() == QEvent::Polish) {
    setPlaceholderText(viewMessage(this, hintKey_));
    setAccessibleName(placeholderText());
  }
  return QLineEdit::event(event);
}

SaveShotTextField* buildShotNameField(const QString& text, std::function<void(const QString&)> onChanged,
                                      std::function<void()> onDone, QWidget* parent) {
  return new SaveShotTextField(text, "text_name", std::move(onChanged), std::move(onDone), parent);
}

SaveShotTextField* buildNewPlanNameField(const QString& text, std::function<void(const QString&)> onChanged,
                                         QWidget* parent) {
  return new SaveShotTextField(text, "save_shot_new_plan_hint", std::move(onChanged), {}, parent);
}

// --- PlanTargetTile ---

PlanTargetTile::PlanTargetTile(SaveShotSheetState state, std::function<void()> onOpenPicker, QWidget* parent)
    : QAbstractButton(parent), state_(std::move(state)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (onOpenPicker) connect(this, &QAbstractButton::clicked, this, [onOpenPicker = std::move(onOpenPicker)] { onOpenPicker(); });
  Theme::repaintOnChange(this);
}

QSize PlanTargetTile::sizeHint() const {
  const Theme& theme = Theme::of(this);
  const double height = 2 * QFontMetricsF(theme.font(1.0, 600)).height() + 2 + QFontMetricsF(theme.font(0.72)).height();
  return QSize(280, int(std::ceil(height)) + 20);
}

void PlanTargetTile::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(isDown() ? blendOver(withOpacity(colors.text, 0.08), colors.surface) : colors.surface);
  painter.drawRoundedRect(box, 12, 12);

  const double iconSize = theme.textSize();
  const bool newPlan = state_.selectedTarget == newPlanTargetMarker();
  platform::ui::paintMaterialIcon(painter, QRectF(12, 0, iconSize, height()), newPlan ? "create_new_folder" : "folder",
                                  colors.accent, iconSize);
  platform::ui::paintMaterialIcon(painter, QRectF(width() - 12 - iconSize, 0, iconSize, height()), "unfold_more",
                                  colors.dimText, iconSize);

  const PlanTargetTexts shown = texts();
  const QFont titleFont = theme.font(1.0, 600);
  const QFont subtitleFont = theme.font(0.72);
  const double left = 12 + iconSize + 10;
  const double textWidth = width() - left - 12 - iconSize - 10;
  // The title wraps to two lines at most, the second ending in an ellipsis.
  QTextLayout layout(shown.title, titleFont);
  layout.beginLayout();
  std::vector<QString> lines;
  int consumed = 0;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(textWidth);
    lines.push_back(shown.title.mid(line.textStart(), line.textLength()).trimmed());
    consumed = line.textStart() + line.textLength();
  }
  layout.endLayout();
  const QFontMetricsF titleMetrics(titleFont);
  if (consumed < shown.title.size() && !lines.empty()) {
    lines.back() = titleMetrics.elidedText(lines.back() + shown.title.mid(consumed), Qt::ElideRight, textWidth);
  }
  const QFontMetricsF subtitleMetrics(subtitleFont);
  const double blockHeight = lines.size() * titleMetrics.height() + 2 + subtitleMetrics.height();
  double y = (height() - blockHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  for (const QString& line : lines) {
    painter.drawText(QRectF(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += titleMetrics.height();
  }
  painter.setFont(subtitleFont);
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(left, y + 2, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(shown.subtitle, Qt::ElideRight, textWidth));
}

// --- SaveShotActionRow ---

SaveShotActionRow::SaveShotActionRow(int shotCount, std::function<void(bool)> onSave, QWidget* parent)
    : QWidget(parent), shotCount_(shotCount) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  primary_ = new ActionButton(true, [onSave] { onSave(false); }, this);
  row->addWidget(primary_, 1);
  if (shotCount_ == 0) {
    reminder_ = new ActionButton(false, [onSave] { onSave(true); }, this);
    row->addWidget(reminder_);
  }
}

bool SaveShotActionRow::event(QEvent* event) {
  // The labels are read once the row sits under the messages.
  if (event->type() == QEvent::Polish) {
    primary_->setText(shotCount_ == 0 ? viewMessage(this, "pe_save_plan")
                                      : viewMessage(this, "sky_save_selected", {{"count", std::int64_t{shotCount_}}}));
    if (reminder_) reminder_->setText(viewMessage(this, "save_shot_add_reminder"));
    updateGeometry();
  }
  return QWidget::event(event);
}

}  // namespace orvane::common::widgets
