/*
 * Builds the card from one snapshot of Params: the constructor picks the title, subtitle, icon and
 * trailing controls, and nothing reads the marker or mesh again later, so a changed marker needs a
 * new card. Two inputs lead out of it. The tool buttons call the stored adjust and remove
 * callbacks, while a mouse release on the face arrives through the event filter and calls
 * openModelSource.
 */
#include "user_data/marker_editor/ui/model_card.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/model_card_kind.h"

namespace orvane::user_data {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A label that shows one line and ends in an ellipsis when it is too long.
class ElidedLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  // The whole text is kept in full_ because the label's own text is overwritten with the shortened
  // one. The tooltip still shows all of it.
  void setFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    updateText();
  }
  // A minimum width of 0 lets the layout make the label narrower than its current text. Otherwise
  // the text shown now would set the minimum, and the row could not shrink and elide further.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  // The text is shortened again at each new width, so widening the card brings hidden words back.
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    updateText();
  }

 private:
  // Always starts from full_, not from the label's text, which may already have lost its end.
  void updateText() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width()))); }
  QString full_;
};

QToolButton* iconButton(const char* name, const char* icon, const QColor& ink, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setIcon(platform::ui::materialQIcon(icon, ink, 20));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(tip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

QString modelSummaryText(const QWidget* context, const MarkerRecord& marker, const common::MeshModel* mesh) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(context));
  QString summary = qs(modelCardKind(marker.model, marker.modelImported) == ModelCardKind::blockModel
                           ? texts.meModelBlock()
                           : texts.meModelImported());
  // With no mesh, or one without faces, the count is left out instead of shown as zero, and the
  // summary has two parts instead of three.
  if (mesh && !mesh->faces.empty()) {
    summary += QStringLiteral(" · ") + qs(texts.meModelFaceCount(static_cast<std::int64_t>(mesh->faces.size())));
  }
  // The size is the byte length of the stored model text, not of a source file, and 0 when there
  // is no model.
  return summary + QStringLiteral(" · ") + qs(formatByteSize(marker.model ? marker.model->size() : 0));
}

// Requires params.marker to be non-null, as it is dereferenced below without a check. The mesh and
// the callbacks may be missing.
ModelCard::ModelCard(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName("modelCard");
  // A card is as high as its content in any layout.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  const auto& colors = platform::ui::Theme::of(this).colors();
  const MarkerRecord& marker = *params_.marker;
  const ModelCardKind kind = modelCardKind(marker.model, marker.modelImported);
  // Presence depends only on the model being set. It chooses the icon colour, the subtitle and the
  // buttons, while kind chooses the title.
  const bool present = marker.model.has_value();
  const bool joined = params_.adjustPanel != nullptr;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  face_ = new QWidget(this);
  face_->setObjectName("modelCardFace");
  face_->setAttribute(Qt::WA_StyledBackground);
  face_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The cursor follows the rule in eventFilter: while loading a tap does nothing, so no hand is
  // shown.
  face_->setCursor(params_.loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // Both %2 places take the same radius: 12 for a card on its own, 0 when a panel follows, so that
  // the face meets the dividing line with square corners and the holder rounds the bottom instead.
  face_->setStyleSheet(QStringLiteral("#modelCardFace{background:%1;border-top-left-radius:12px;"
                                      "border-top-right-radius:12px;border-bottom-left-radius:%2px;"
                                      "border-bottom-right-radius:%2px;}")
                           .arg(colors.surfaceAlt.name())
                           .arg(joined ? 0 : 12));
  // The face is a plain QWidget without a click signal, so the card watches its events to make the
  // whole row act as a button.
  face_->installEventFilter(this);
  auto* row = new QHBoxLayout(face_);
  row->setContentsMargins(12, 10, 6, 10);
  row->setSpacing(10);
  auto* icon = new QLabel(face_);
  icon->setPixmap(platform::ui::materialQIcon("view_in_ar", present ? colors.accent : colors.dimText, 24).pixmap(24, 24));
  row->addWidget(icon);

  auto* texts_ = new QVBoxLayout();
  texts_->setSpacing(2);
  title_ = new QLabel(face_);
  title_->setObjectName("modelCardTitle");
  switch (kind) {
    case ModelCardKind::kmlArea: title_->setText(qs(texts.peEditArea())); break;
    case ModelCardKind::blockModel: title_->setText(qs(texts.meSourceEditBuildTitle())); break;
    case ModelCardKind::imported: title_->setText(qs(texts.meModelPresent())); break;
    case ModelCardKind::none: title_->setText(qs(texts.meModelNone())); break;
  }
  title_->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(colors.text.name()));
  auto* subtitle = new ElidedLabel(face_);
  subtitle->setObjectName("modelCardSubtitle");
  subtitle->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  // Loading wins over a present model here, so the subtitle says so even when a summary could be
  // shown.
  subtitle->setFullText(params_.loading ? qs(cards.textLoading())
                        : present       ? modelSummaryText(this, marker, params_.mesh)
                                        : qs(texts.meModelTapHint()));
  subtitle_ = subtitle;
  texts_->addWidget(title_);
  texts_->addWidget(subtitle_);
  row->addLayout(texts_, 1);

  // A present model wins over loading here: the buttons stay, no spinner is made and indicator_
  // remains null, so callers of trailingIndicator() must expect null. Without a model it is
  // adjust_ and remove_ that stay null.
  if (present) {
    adjust_ = iconButton("modelCardAdjust", "edit", params_.adjustOpen ? colors.accent : colors.dimText,
                         qs(texts.meModelAdjustTooltip()), face_);
    adjust_->setEnabled(static_cast<bool>(params_.adjust));
    connect(adjust_, &QToolButton::clicked, this, [this] {
      if (params_.adjust) params_.adjust();
    });
    // Unlike adjust, this button stays enabled without a callback; the check in the handler then
    // makes the click do nothing.
    remove_ = iconButton("modelCardRemove", "close", colors.statusBad, qs(texts.meModelRemoveTooltip()), face_);
    connect(remove_, &QToolButton::clicked, this, [this] {
      if (params_.remove) params_.remove();
    });
    row->addWidget(adjust_);
    row->addWidget(remove_);
  } else if (params_.loading) {
    indicator_ = new common::LoadingSpinner(20, 2.5, colors.accent, face_);
    indicator_->setObjectName("modelCardProgress");
    row->addWidget(indicator_);
  } else {
    // A label and not a button: it leaves mouse events to its parent, so a click on the icon
    // counts as a tap on the face.
    auto* upload = new QLabel(face_);
    upload->setObjectName("modelCardUpload");
    upload->setPixmap(platform::ui::materialQIcon("file_upload", colors.accent, 22).pixmap(22, 22));
    indicator_ = upload;
    row->addWidget(indicator_);
    row->addSpacing(6);
  }
  column->addWidget(face_);
  if (joined) {
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(colors.border.name()));
    column->addWidget(line);
    auto* holder = new QWidget(this);
    holder->setObjectName("modelAdjustHolder");
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("#modelAdjustHolder{background:%1;border-bottom-left-radius:12px;"
                                         "border-bottom-right-radius:12px;}")
                              .arg(colors.surfaceAlt.name()));
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    // The new parent owns the panel from here on, so it is deleted together with the card.
    params_.adjustPanel->setParent(holder);
    holderColumn->addWidget(params_.adjustPanel);
    column->addWidget(holder);
  }
}

// Opens the source flow on a left-button release inside the face. Qt sends the release to the
// widget that was pressed, so dragging off the face before letting go cancels the tap.
bool ModelCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == face_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && face_->rect().contains(mouse->position().toPoint()) &&
        !params_.loading && params_.openModelSource) {
      params_.openModelSource();
    }
    // Every release on the face ends here, including other buttons and taps ignored while loading.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::user_data
