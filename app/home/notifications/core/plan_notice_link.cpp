/*
 * Reads plan-notice links into checked payloads and rewrites a link so that it names a single
 * plan. Text is split into scheme, host, query and fragment, the query is decoded into a key-value
 * map, and each field is then checked; the first failure ends the reading with no result.
 * Rewriting starts by reading the link in full, so it works only on links the parser accepts, and
 * it encodes the map again in a form the same parser can decode.
 */
#include "home/notifications/core/plan_notice_link.h"

#include <charconv>
#include <map>

namespace orvane::home {
namespace {

// splitLink lowers the scheme and host before they are compared with these two constants, so both
// must stay in lower case.
constexpr std::string_view kScheme = "orvaneearth";
constexpr std::string_view kHost = "plan-notice";
// The representable date range, milliseconds either side of the epoch.
constexpr std::int64_t kMaxDateMs = 8'640'000'000'000'000;

// The parts of a URI that a plan-notice link uses.
struct LinkParts {
  // Scheme and host are owned, lowered copies. Query and fragment are views into the text that was
  // split, still escaped, so that text must outlive this struct.
  std::string scheme;
  std::string host;
  std::string_view query;
  std::string_view fragment;
};

// Changes ASCII letters only, independent of the locale; other bytes pass through as they are.
std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The first character of a scheme must be a letter; digits, "+", "-" and "." are allowed only
// after it.
bool isSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Splits "scheme://authority/path?query#fragment"; none when the text has no
// valid scheme or no authority.
std::optional<LinkParts> splitLink(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(text[i], i == 0)) return std::nullopt;
  }
  LinkParts parts;
  parts.scheme = lowered(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  // The fragment is cut off before the query is looked for, so a "?" inside the fragment does not
  // start a query: "a?b#c?d" has the query "b" and the fragment "c?d".
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    parts.fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    parts.query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  // Without a slash, find gives npos and substr takes the whole rest. Any path after the slash is
  // ignored.
  std::string_view authority = rest.substr(0, rest.find('/'));
  // User information and port are dropped, so "u@plan-notice:80" yields the host "plan-notice".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (const std::size_t portColon = authority.rfind(':'); portColon != std::string_view::npos) {
    authority = authority.substr(0, portColon);
  }
  parts.host = lowered(authority);
  return parts;
}

// Returns -1 for anything but a hex digit, which decodeComponent treats as a broken escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query component decoded ("+" is a blank); none for a broken escape.
std::optional<std::string> decodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the text. In "%4" the sum 0 + 2 equals the size 2 and the text
      // is refused; in "%41" it is below 3, and the result is 4 * 16 + 1 = 65, "A".
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The query's keys and values, a later value of a key replacing an earlier
// one; none when any part is badly escaped.
std::optional<std::map<std::string, std::string, std::less<>>> queryParameters(std::string_view query) {
  std::map<std::string, std::string, std::less<>> parameters;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    // Skips the empty pieces left by a doubled, leading or trailing "&".
    if (pair.empty()) continue;
    // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c". A piece without "="
    // becomes a key with an empty value.
    const std::size_t equals = pair.find('=');
    std::optional<std::string> key = decodeComponent(pair.substr(0, equals));
    std::optional<std::string> value =
        decodeComponent(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
    // One bad escape rejects the whole query, even in a key that no caller reads.
    if (!key || !value) return std::nullopt;
    parameters[std::move(*key)] = std::move(*value);
  }
  return parameters;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  // std::from_chars does not accept a leading plus sign, so one is removed first.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing characters such as "12x", and the error check refuses values
  // beyond 64 bits. Blanks are not skipped, so " 5" is refused too.
  if (error != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Only these three kinds can come from a link; the name of any other notification kind gives none.
std::optional<NotificationKind> planKindNamed(std::string_view name) {
  for (NotificationKind kind :
       {NotificationKind::upcomingPlan, NotificationKind::tomorrowPlans, NotificationKind::nextWeekPlans}) {
    if (notificationKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

// A missing key reads the same as an empty value. The view points into the map, which must outlive
// it.
std::string_view valueOr(const std::map<std::string, std::string, std::less<>>& parameters, std::string_view key) {
  const auto found = parameters.find(key);
  return found == parameters.end() ? std::string_view{} : std::string_view(found->second);
}

// "%" escapes for a query component: everything but the unreserved
// characters.
std::string encodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The cast keeps bytes above 127 positive, so the shift below gives a valid index: byte 0xC3
    // becomes "%C3".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
  return out;
}

}  // namespace

std::optional<PlanNoticePayload> parsePlanNoticePayloadSafely(std::optional<std::string_view> text) {
  // The length limit is applied before any parsing, which bounds the work and the copies made
  // below.
  if (!text || text->size() > kMaxPlanNoticeLinkLength) return std::nullopt;
  const std::optional<LinkParts> parts = splitLink(*text);
  if (!parts || parts->scheme != kScheme || parts->host != kHost) return std::nullopt;
  const auto parameters = queryParameters(parts->query);
  if (!parameters) return std::nullopt;

  const std::optional<NotificationKind> kind = planKindNamed(valueOr(*parameters, "kind"));
  if (!kind) return std::nullopt;
  const std::string_view owner = valueOr(*parameters, "owner");
  if (owner.empty()) return std::nullopt;
  const auto from = parseInteger(valueOr(*parameters, "from"));
  const auto until = parseInteger(valueOr(*parameters, "until"));
  if (!from || !until) return std::nullopt;
  // Compared before subtracting, so that no difference can overflow.
  if (*from < -kMaxDateMs || *from > kMaxDateMs || *until < -kMaxDateMs || *until > kMaxDateMs) return std::nullopt;
  // Equal times are refused as well as reversed ones. The limit is 8 * 86,400,000 ms, and a span
  // of exactly that length still passes.
  if (!(*from < *until) || *until - *from > kMaxPlanNoticeSpanMs) return std::nullopt;

  std::optional<std::string> planId;
  // Looked up directly instead of through valueOr, because a missing sid and an empty one differ
  // here: a missing one leaves planId unset, which openPlanNotice takes as a request for the
  // chooser.
  if (const auto sid = parameters->find("sid"); sid != parameters->end()) planId = sid->second;
  if (*kind == NotificationKind::upcomingPlan && (!planId || planId->empty())) return std::nullopt;

  return PlanNoticePayload{*kind, std::string(owner), base::DateTime::fromMillisecondsSinceEpoch(*from, true),
                           base::DateTime::fromMillisecondsSinceEpoch(*until, true), std::move(planId)};
}

std::optional<std::string> narrowedPlanNoticeLink(std::string_view link, std::string_view planId) {
  const std::optional<PlanNoticePayload> notice = parsePlanNoticePayloadSafely(link);
  if (!notice) return std::nullopt;
  // This split and the query decoding below cannot fail, since the parser has just accepted the
  // same text; that is why both results are used unchecked.
  const std::optional<LinkParts> parts = splitLink(link);
  std::map<std::string, std::string, std::less<>> parameters = *queryParameters(parts->query);
  parameters["kind"] = std::string(notificationKindName(NotificationKind::upcomingPlan));
  parameters["sid"] = std::string(planId);
  // The parser demands that from lies before until, so the narrowed span is kept one second long:
  // from 5000 gives until 6000.
  parameters["until"] = std::to_string(notice->from.millisecondsSinceEpoch() + 1000);

  std::string narrowed = std::string(link.substr(0, link.find('?')));
  if (const std::size_t hash = narrowed.find('#'); hash != std::string::npos) narrowed.resize(hash);
  char separator = '?';
  // The map yields the keys in sorted order with duplicates already merged, so the query may be
  // arranged differently from the original. Keys the parser does not use are carried along, and
  // everything is escaped again because the map holds decoded text.
  for (const auto& [key, value] : parameters) {
    narrowed += separator;
    narrowed += encodeComponent(key) + "=" + encodeComponent(value);
    separator = '&';
  }
  // The fragment was never decoded, so it goes back unescaped; encoding it here would escape it
  // twice.
  if (!parts->fragment.empty()) narrowed += "#" + std::string(parts->fragment);
  return narrowed;
}

}  // namespace orvane::home
