/*
 * Shows discovered cameras as a column of cards and reports taps through two callbacks. The list
 * rebuilds its whole column on each setContent call and hands every row its own copy of the camera
 * and the callbacks. A row passes its camera to one callback when the card is clicked and to the
 * other when its book button is clicked. Rows, the empty notice and the progress line are direct
 * children of the list, which is what lets a rebuild clear them in one sweep.
 */
#include "camera/remote/ui/found_camera_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* iconLabel(std::string_view icon, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Rendered for the parent's pixel ratio, so the 24 px icon stays sharp on dense screens.
  label->setPixmap(platform::ui::materialIconPixmap(icon, colour, 24, parent->devicePixelRatioF()));
  label->setFixedSize(24, 24);
  return label;
}

// A centred line with 12 px above and below.
QWidget* paddedLine(QWidget* content, QWidget* parent) {
  auto* line = new QWidget(parent);
  // The Maximum policy keeps the line at its own height instead of sharing in the spare room of
  // the column.
  line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 12, 0, 12);
  row->addStretch(1);
  row->addWidget(content);
  row->addStretch(1);
  return line;
}

}  // namespace

FoundCameraRow::FoundCameraRow(DiscoveredCamera camera, FoundCameraActions actions, QWidget* parent)
    : QFrame(parent), camera_(std::move(camera)), actions_(std::move(actions)) {
  setObjectName(qs("foundCamera:" + savedCameraIdOf(camera_)));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  // Qt's style sheets know this class as a QFrame: the card is picked by its property.
  setProperty("foundCameraCard", true);
  // QLabel is itself a QFrame, so a bare QFrame rule would also give the title and subtitle the
  // card's background and radius. The property selector keeps it to the card.
  setStyleSheet(QStringLiteral("QFrame[foundCameraCard=\"true\"]{background:%1;border-radius:12px;}")
                    .arg(colors.surfaceAlt.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 8, 10);
  row->setSpacing(14);
  row->addWidget(iconLabel("photo_camera", colors.accent, this));
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  auto* title = new QLabel(qs(camera_.name), this);
  title->setObjectName(QStringLiteral("foundCameraName"));
  lines->addWidget(title);
  auto* subtitle = new QLabel(qs(savedCameraLinkLabel(savedCameraFromDiscovered(camera_))), this);
  subtitle->setObjectName(QStringLiteral("foundCameraLink"));
  subtitle->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  lines->addWidget(subtitle);
  row->addLayout(lines, 1);
  auto* guide = new QToolButton(this);
  guide->setObjectName(QStringLiteral("foundCameraGuide"));
  guide->setIcon(platform::ui::materialQIcon("menu_book", colors.dimText, 22));
  guide->setIconSize(QSize(22, 22));
  guide->setToolTip(qs(texts.ridizuConnectionGuide()));
  guide->setAutoRaise(true);
  guide->setCursor(Qt::PointingHandCursor);
  // An unset callback makes the click do nothing. The tool button consumes its own mouse events,
  // so a click on it does not also choose the card.
  QObject::connect(guide, &QToolButton::clicked, this, [this] {
    if (actions_.openGuide) actions_.openGuide(camera_);
  });
  row->addWidget(guide);
}

// Qt sends the release to the widget that took the press, even if the pointer has left it. The
// bounds test therefore lets a user cancel by dragging off the card before letting go.
void FoundCameraRow::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && actions_.choose) {
    actions_.choose(camera_);
  }
}

FoundCameraList::FoundCameraList(FoundCameraActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("foundCameraList"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Rows stack from the top; the room below them stays empty.
  column_->setAlignment(Qt::AlignTop);
  column_->addStretch(1);
}

void FoundCameraList::setContent(FoundCameraListContent content) {
  content_ = std::move(content);
  // The rows sit in layouts of their own (their margin), so the widgets go by parent.
  while (QLayoutItem* item = column_->takeAt(0)) delete item;
  // Deleting layout items leaves their widgets alive, so the widgets are deleted here. Only direct
  // children are listed, because each one deletes its own descendants; a recursive list would hold
  // pointers already freed. Deletion is immediate, so setContent has to be called from outside the
  // rows' own event handlers.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  // An empty list counts as a result only once the search has ended; while it runs, the progress
  // line stands alone.
  if (!content_.searching && content_.cameras.empty()) {
    auto* none =
        new QLabel(qs(content_.platformSupported ? texts.ridizuNoneFound() : texts.ridizuPlatformUnsupported()), this);
    none->setObjectName(QStringLiteral("foundCamerasEmpty"));
    none->setWordWrap(true);
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("color:%1;").arg(colors.statusCaution.name(QColor::HexArgb)));
    QWidget* line = paddedLine(none, this);
    column_->addWidget(line);
    // A child made under an already visible parent starts hidden, so each new line and row is
    // shown explicitly.
    line->show();
  }
  for (const DiscoveredCamera& camera : content_.cameras) {
    auto* row = new FoundCameraRow(camera, actions_, this);
    // The card's 4 px vertical margin.
    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(0, 4, 0, 4);
    margin->addWidget(row);
    column_->addLayout(margin);
    row->show();
  }
  if (content_.searching) {
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("foundCamerasSearching"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(12);
    row->addWidget(new common::LoadingSpinner(18, 2, {}, line));
    row->addWidget(new QLabel(qs(texts.ridizuSearching()), line));
    row->addStretch(1);
    column_->addWidget(line);
    line->show();
  }
  // Clearing the column took the old stretch away as well, so every rebuild ends by adding a new
  // one.
  column_->addStretch(1);
}

}  // namespace orvane::camera
