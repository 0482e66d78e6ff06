#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace orvane::user_data {

// The identity providers that have a branded sign-in button.
enum class IdentityButtonBrand { apple, google, huawei };

// The colours of a provider button, after the providers' published sign-in
// button styles.
struct IdentityButtonColors {
  QColor background;
  QColor text;
  QColor border;
  bool operator==(const IdentityButtonColors&) const = default;
};

// The button's colours in a dark or light theme whose primary colour is
// `primary`: a linked compact button is tinted and outlined with it.
IdentityButtonColors identityButtonColors(IdentityButtonBrand brand, bool linked, bool compact, bool dark,
                                          const QColor& primary);

// The provider's logo, fitted into a slot: Apple's fills it, Google's takes
// 19/44 of its width and height and HUAWEI's half, centred.
class IdentityProviderLogo {
 public:
  IdentityProviderLogo(IdentityButtonBrand brand, bool dark) : brand_(brand), dark_(dark) {}
  // The resource of the logo's picture (":/images/login_apple.svg", ...).
  QString assetPath() const;
  // The part of `slot` the picture takes.
  QRectF boxIn(const QRectF& slot) const;
  void paint(QPainter& painter, const QRectF& slot) const;

 private:
  IdentityButtonBrand brand_;
  bool dark_;
};

// The branded button of one identity provider: full width (the label centred,
// the logo at the left, at least 48 high) or compact (46 x 46, only the logo,
// the label as tooltip and accessible name). Without an action it is disabled.
// Linked and compact, it is tinted and outlined in the theme's primary colour.
class IdentityProviderButton : public QAbstractButton {
 public:
  IdentityProviderButton(IdentityButtonBrand brand, QString label, std::function<void()> action, bool linked,
                         bool compact, QWidget* parent = nullptr);

  IdentityButtonBrand brand() const { return brand_; }
  bool isLinked() const { return linked_; }
  bool isCompact() const { return compact_; }
  void setLabel(const QString& label);
  void setLinked(bool linked);
  // None disables the button.
  void setAction(std::function<void()> action);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IdentityButtonBrand brand_;
  bool linked_;
  bool compact_;
  std::function<void()> action_;
};

}  // namespace orvane::user_data
