/*
 * Shows a black panel with an icon and one line that explains why a Sun image failed to load. The
 * line comes from the kind of the stored exception, or from a general message when it is no
 * HttpError. For an unreachable server a queued check asks once whether the device is offline, and
 * if so its result replaces the error's kind and the line is written again.
 */
#include "weather/sun_imagery/ui/sun_image_error_panel.h"

#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QVBoxLayout>
#include <string_view>

#include "common/l10n/view_message.h"
#include "common/net/connectivity.h"
#include "common/widgets/controls/view_text.h"
#include "platform/core/http_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

common::FetchOutcome outcomeOfKind(platform::HttpErrorKind kind) {
  using K = platform::HttpErrorKind;
  using O = common::FetchOutcome;
  switch (kind) {
    case K::badData: return O::badData;
    case K::notFound: return O::notFound;
    case K::offline: return O::offline;
    case K::server: return O::server;
    case K::timeout: return O::timeout;
    case K::unknown: return O::unknown;
    case K::unreachable: return O::unreachable;
  }
  // Reached just for a value outside the enumerators, since the switch has no default.
  return O::unknown;
}

// The fetch error kind of `error`; none for any other exception.
std::optional<common::FetchOutcome> fetchKindOf(const std::exception_ptr& error) {
  // Rethrowing a null exception_ptr is undefined behaviour, so an absent error is answered here.
  // Otherwise rethrowing is how the type inside the pointer is found out.
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const platform::HttpError& fetch) {
    return outcomeOfKind(fetch.kind());
  } catch (...) {
    // Not a fetch error: the panel's own text stands for it.
    return std::nullopt;
  }
}

}  // namespace

SunImageErrorPanel::SunImageErrorPanel(std::exception_ptr error, QWidget* parent)
    : QWidget(parent), error_(std::move(error)) {
  setObjectName("sunImageErrorPanel");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(20, 20, 20, 20);
  box->addStretch(1);
  auto* icon = new QLabel(this);
  icon->setObjectName("sunImageErrorIcon");
  icon->setPixmap(platform::ui::materialIconPixmap("cloud_off", theme.colors().dimText, 32, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  box->addWidget(icon, 0, Qt::AlignHCenter);
  box->addSpacing(10);
  label_ = new QLabel(this);
  label_->setObjectName("sunImageErrorText");
  const common::TextStyle caption = common::captionTextStyle(this);
  label_->setFont(caption.font);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, caption.color);
  label_->setPalette(palette);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  // The full width, centred by its own alignment: a wrapping label placed by
  // the layout's alignment gets its narrow size hint and is cut off.
  box->addWidget(label_);
  box->addStretch(1);
  // Needs label_ and error_ in place. The first text appears at once, before the connectivity
  // check has run.
  showText();
  if (fetchKindOf(error_) == common::FetchOutcome::unreachable) {
    // Once, after the panel has started; a panel gone by then asks nothing.
    QMetaObject::invokeMethod(this, [this] { checkConnectivity(); }, Qt::QueuedConnection);
  }
}

QString SunImageErrorPanel::text() const { return label_->text(); }

// With a network present the text stays as it was; otherwise the override makes showText say
// offline instead of unreachable.
void SunImageErrorPanel::checkConnectivity() {
  if (!common::isDeviceOffline()) return;
  kindOverride_ = common::FetchOutcome::offline;
  showText();
}

void SunImageErrorPanel::showText() {
  // The override goes before the error's own kind. Neither being there means the exception was not
  // a fetch error or was null.
  const std::optional<common::FetchOutcome> kind = kindOverride_ ? kindOverride_ : fetchKindOf(error_);
  if (!kind) {
    label_->setText(common::viewMessage(this, "sun_image_unavailable"));
    return;
  }
  const common::MessageLookup messages = [this](std::string_view key) {
    return common::viewMessage(this, key).toStdString();
  };
  label_->setText(QString::fromStdString(common::describeFetchOutcome(messages, *kind)));
}

// Painted before the child widgets, so the icon and the text lie on the black.
void SunImageErrorPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

}  // namespace orvane::weather
