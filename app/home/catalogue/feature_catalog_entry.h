#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/app_localizations.h"

class QObject;
class QPainter;

namespace orvane::home {

// The two message objects of a view's locale that catalogue labels and
// descriptions read: the application's own ("viviz") and the cards messages.
// Built from a view each time labels are needed; not kept.
struct FeatureLabelContext {
  std::shared_ptr<const common::AppLocalizations> viviz{};
  std::shared_ptr<const common::AppLocalizations> cards{};

  // The messages provided above `view` (message overrides included).
  // Throws std::logic_error when nothing above it provides them.
  static FeatureLabelContext of(const QObject* view);
};

// A catalogue text: one message of one namespace, read through a label
// context. Several entries may share one.
struct FeatureMessage {
  enum class Namespace { viviz, cards };

  std::string_view key{};
  Namespace messageNamespace = Namespace::viviz;

  // The message's text in the context's locale.
  std::string operator()(const FeatureLabelContext& context) const;
};

// A message of the application's own namespace, and one of the cards namespace.
constexpr FeatureMessage vivizMessage(std::string_view key) { return {key, FeatureMessage::Namespace::viviz}; }
constexpr FeatureMessage cardsMessage(std::string_view key) { return {key, FeatureMessage::Namespace::cards}; }

// Draws a picture in a square of `edge` logical pixels at the painter's
// origin, tinted with `colour`.
using FeatureIconPainter = std::function<void(QPainter& painter, const QColor& colour, double edge)>;

// One feature of the application under its dotted id, with its texts, its
// picture (at most one of icon, badge text and drawn icon), extra search
// words and an optional visibility rule.
struct FeatureCatalogEntry {
  std::string id{};  // lower-case words joined by "_", segments by "."
  FeatureMessage label{};
  FeatureMessage description{};
  std::optional<std::string> icon{};       // a Material Design icon name
  std::optional<std::string> badgeText{};  // "VR" or "AR", drawn in place of a glyph
  FeatureIconPainter iconBuilder{};        // empty when the entry has no drawn icon
  std::vector<FeatureCatalogEntry> children{};
  std::vector<std::string> keywords{};  // any language, any case
  // Answers whether the entry is shown now; none, or an empty rule, means shown.
  std::function<std::optional<bool>()> visibleWhen{};
};

// A catalogue entry with its ancestors, from the top-level section down to
// its parent (empty for a top-level entry). The entries live as long as the
// tree they come from (the catalogue: for the whole process).
struct FeatureCatalogHit {
  const FeatureCatalogEntry* entry = nullptr;
  std::vector<const FeatureCatalogEntry*> ancestors{};
};

}  // namespace orvane::home
