/*
 * Offers the ways to reach Google tiles in a drop-down and shows a host field for the custom one.
 * The choice is spread over the shared tile host mode and the custom host owned by the card:
 * choose() reports host changes through the callbacks and sets the mode in a detached task. Mode
 * and detection listeners, like setCustomHost(), lead to refresh(), which works out the shown
 * entry again.
 */
#include "map/engines/providers/ui/mirror_chooser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "platform/core/async.h"

namespace orvane::map {

MirrorChooser::MirrorChooser(QString customHost, std::function<void(QString)> onEdit,
                             std::function<void(QString)> onReset, QWidget* parent)
    : QWidget(parent), input_(std::move(customHost)), onEdit_(std::move(onEdit)), onReset_(std::move(onReset)) {
  setObjectName("mirrorChooser");
  const QWidget* context = parent != nullptr ? parent : this;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  dropDown_ = new QComboBox(this);
  dropDown_->setObjectName("mirrorDropDown");
  // The text stays empty until refresh() fills it in, because it names the detected host;
  // refresh() relies on this entry being at index 0.
  dropDown_->addItem(QString(), kDefault);
  dropDown_->addItem(common::viewMessage(context, "cred_mirror_international"), kInternational);
  dropDown_->addItem(common::viewMessage(context, "cred_mirror_china"), kChina);
  dropDown_->addItem(common::viewMessage(context, "cred_custom"), kCustom);
  dropDown_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  column->addWidget(dropDown_);
  field_ = new QLineEdit(input_, this);
  field_->setObjectName("mirrorHostField");
  applyCredentialKeyFieldDecoration(field_, common::viewMessage(context, "cred_mirror_hint"));
  column->addWidget(field_);
  // activated and textEdited are emitted for user actions alone, so setting the index or text from
  // code does not run choose() or onEdit_.
  QObject::connect(dropDown_, &QComboBox::activated, this,
                   [this](int index) { choose(dropDown_->itemData(index).toString()); });
  QObject::connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { onEdit_(text); });
  GoogleTileHostState& hosts = googleTileHostState();
  modeListener_ = hosts.mode.addListener([this] { refresh(); });
  detectedListener_ = hosts.detected.addListener([this] { refresh(); });
  refresh();
}

void MirrorChooser::setCustomHost(const QString& customHost) {
  if (customHost == input_) return;
  input_ = customHost;
  if (field_->text() != customHost) {
    // setText also drops the selection and any composing text.
    field_->setText(customHost);
  }
  refresh();
}

bool MirrorChooser::customFieldShown() const { return customShown_ || !input_.isEmpty(); }

QString MirrorChooser::selectedValue() const {
  // Custom is tested before the mode because choosing it also sets the mode to china, which would
  // otherwise show as the China entry.
  if (customFieldShown()) return kCustom;
  switch (googleTileHostState().mode.value()) {
    case GoogleTileHostMode::china: return kChina;
    case GoogleTileHostMode::official: return kInternational;
    case GoogleTileHostMode::automatic: return kDefault;
  }
  return kDefault;
}

void MirrorChooser::choose(const QString& value) {
  if (value.isEmpty()) return;
  if (value == kCustom) {
    // The flag is set first so that the field appears while its host is still empty, and so that
    // the refresh caused by the mode change keeps Custom selected.
    customShown_ = true;
    refresh();
    onEdit_(field_->text());
    platform::runDetached(setGoogleTileHostMode(GoogleTileHostMode::china));
    return;
  }
  // input_ is not cleared here. If it held a host, customFieldShown() stays true until the card
  // answers onReset_ by passing an empty host to setCustomHost().
  customShown_ = false;
  field_->clear();
  onReset_(QString());
  const GoogleTileHostMode mode = value == kInternational ? GoogleTileHostMode::official
                                  : value == kChina       ? GoogleTileHostMode::china
                                                          : GoogleTileHostMode::automatic;
  refresh();
  platform::runDetached(setGoogleTileHostMode(mode));
}

void MirrorChooser::refresh() {
  const bool china = googleTileHostState().detected.value() == GoogleTileHost::china;
  // Blocking the signals keeps this update from being announced as a change of index, since it
  // follows the state rather than a choice.
  const QSignalBlocker quiet(dropDown_);
  dropDown_->setItemText(0, common::viewMessage(this, "cred_mirror_default_picked",
                                                {{"choice", common::viewMessage(this, china ? "cred_mirror_china"
                                                                                            : "cred_mirror_international")
                                                                .toStdString()}}));
  dropDown_->setCurrentIndex(dropDown_->findData(selectedValue()));
  field_->setVisible(customFieldShown());
}

}  // namespace orvane::map
