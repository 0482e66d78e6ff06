#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "base/date_time.h"

namespace orvane::common::inline l10n {

// The two message namespaces: the cards and tools library's messages, and
// those of the desktop application's own screens.
inline constexpr std::string_view kCardsNamespace = "cards";
inline constexpr std::string_view kVivizNamespace = "viviz";

// One argument of a message with placeholders. monostate stands for a missing
// value, which formats as the empty text.
using MessageArgument = std::variant<std::monostate, std::int64_t, double, std::string, base::DateTime>;

// Arguments by placeholder name ("count", "date", "name", ...).
using MessageArguments = std::map<std::string, MessageArgument, std::less<>>;

// The messages of one namespace in one application locale. The generated
// catalogues give one implementation per namespace and locale; their per-key
// getters are written on top of message() and formatMessage(), so that the
// override facade, which only replaces these two, applies to every key.
class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;

  // kCardsNamespace or kVivizNamespace.
  virtual std::string_view messageNamespace() const = 0;

  // The locale name as the catalogue gives it ("en", "de", "zh_Hant").
  virtual std::string localeName() const = 0;

  // The text of the message `key`. Throws std::out_of_range for a key the
  // catalogue does not have.
  virtual std::string message(std::string_view key) const = 0;

  // The text of the message `key` with its placeholders filled from
  // `arguments`. Throws std::out_of_range for a key the catalogue does not have.
  virtual std::string formatMessage(std::string_view key, const MessageArguments& arguments) const = 0;

  // True for the facade that consults the user's edited texts first.
  virtual bool isOverrideFacade() const { return false; }
};

}  // namespace orvane::common::l10n
