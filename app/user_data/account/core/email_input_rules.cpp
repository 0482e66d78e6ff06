/*
 * Cleans up, checks and completes e-mail addresses as they are typed. Checks, corrections and
 * suggestions all start from normalizedInput, which works on code points, and return to UTF-8 at
 * the end. Domains are lower-cased before they meet the provider tables, whose entries are
 * lower-case and compared exactly. The tables feed both the correction of misspelt domains,
 * through the two distance functions, and the list of domains to offer.
 */
#include "user_data/account/core/email_input_rules.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>

#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::user_data {
namespace {

// International web-mail first, then the biggest Chinese, Russian, German,
// French, Japanese and Korean providers.
const std::vector<std::string> kCommonDomains = {
    "gmail.com",   "outlook.com", "hotmail.com",  "yahoo.com",   "icloud.com",     "live.com",    "msn.com",
    "aol.com",     "proton.me",   "protonmail.com", "gmx.com",   "zoho.com",       "mail.com",    "yandex.com",
    "qq.com",      "163.com",     "126.com",      "sina.com",    "sohu.com",       "foxmail.com", "aliyun.com",
    "yandex.ru",   "mail.ru",     "rambler.ru",   "gmx.de",      "web.de",         "t-online.de", "orange.fr",
    "free.fr",     "yahoo.co.jp", "naver.com",
};

// These stop a correction like the common domains do, but are no targets of the edit-distance
// search in suggestEmailCorrection.
const std::array<std::string_view, 7> kOtherKnownDomains = {"me.com",      "mac.com", "googlemail.com", "yeah.net",
                                                            "laposte.net", "bk.ru",   "daum.net"};

// Transposed, doubled and dropped letters of the five biggest providers.
const std::map<std::string, std::string, std::less<>> kDomainTypos = {
    {"gmial.com", "gmail.com"},     {"gmal.com", "gmail.com"},       {"gmaill.com", "gmail.com"},
    {"gamil.com", "gmail.com"},     {"gmail.co", "gmail.com"},       {"gnail.com", "gmail.com"},
    {"gmali.com", "gmail.com"},     {"gmai.com", "gmail.com"},       {"www.gmail.com", "gmail.com"},
    {"hotmial.com", "hotmail.com"}, {"hotmal.com", "hotmail.com"},   {"hotmai.com", "hotmail.com"},
    {"hotamil.com", "hotmail.com"}, {"hotmaill.com", "hotmail.com"}, {"homail.com", "hotmail.com"},
    {"hotnail.com", "hotmail.com"}, {"outlok.com", "outlook.com"},   {"outllok.com", "outlook.com"},
    {"outlook.co", "outlook.com"},  {"otulook.com", "outlook.com"},  {"outloo.com", "outlook.com"},
    {"oulook.com", "outlook.com"},  {"outlookk.com", "outlook.com"}, {"yaho.com", "yahoo.com"},
    {"yahooo.com", "yahoo.com"},    {"yhaoo.com", "yahoo.com"},      {"yaoo.com", "yahoo.com"},
    {"yahho.com", "yahoo.com"},     {"yahoo.co", "yahoo.com"},       {"iclod.com", "icloud.com"},
    {"icoud.com", "icloud.com"},    {"icluod.com", "icloud.com"},    {"iclould.com", "icloud.com"},
    {"icloud.co", "icloud.com"},    {"icloudd.com", "icloud.com"},
};

// Local providers first, then the international ones their users favour.
const std::map<std::string, std::vector<std::string>, std::less<>> kLocaleDomains = {
    {"zh", {"qq.com", "163.com", "126.com", "sina.com", "foxmail.com", "aliyun.com", "outlook.com", "gmail.com"}},
    {"ru", {"yandex.ru", "mail.ru", "rambler.ru", "bk.ru", "gmail.com", "outlook.com"}},
    {"de", {"gmx.de", "web.de", "t-online.de", "gmail.com", "outlook.com", "yahoo.com"}},
    {"fr", {"orange.fr", "free.fr", "laposte.net", "gmail.com", "outlook.com", "hotmail.com"}},
    {"ja", {"yahoo.co.jp", "gmail.com", "icloud.com", "outlook.com", "hotmail.com", "yahoo.com"}},
    {"ko", {"naver.com", "daum.net", "gmail.com", "outlook.com", "hotmail.com", "yahoo.com"}},
};

// Language codes replaced by their current ones.
const std::map<std::string, std::string, std::less<>> kDeprecatedLanguages = {
    {"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}};

// White space as regular expressions' "\s" knows it.
bool isSpace(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string encode(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) base::appendUtf8(out, c);
  return out;
}

std::u32string halfWidth(std::string_view text) {
  std::u32string out = base::decodeUtf8(text);
  for (char32_t& c : out) {
    // The full-width forms lie at a fixed offset from ASCII: U+FF21 minus 0xFEE0 is U+0041, "A".
    if (c >= 0xFF01 && c <= 0xFF5E) {
      c -= 0xFEE0;
    } else if (c == 0x3000) {
      c = U' ';
    }
  }
  return out;
}

std::u32string plainCharacters(std::string_view text) {
  std::u32string out = halfWidth(text);
  for (char32_t& c : out) {
    if (c == 0xFF20) {
      c = U'@';
    } else if (c == 0x3002 || c == 0xFF0E || c == 0xFF0C || c == U',') {
      c = U'.';
    }
  }
  return out;
}

// Drops the white space on both sides of every "@".
std::u32string joinAroundAt(const std::u32string& text) {
  // White space elsewhere is kept for the validity check to find: "a b @ c" becomes "a b@c", not
  // "ab@c".
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      std::size_t end = i;
      while (end < text.size() && isSpace(text[end])) ++end;
      // Looks past the whole run of white space before deciding: a run that ends at "@" is
      // skipped, any other is copied unchanged.
      if (end < text.size() && text[end] == U'@') {
        i = end;
        continue;
      }
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    out.push_back(text[i]);
    if (text[i] == U'@') {
      ++i;
      while (i < text.size() && isSpace(text[i])) ++i;
      continue;
    }
    ++i;
  }
  return out;
}

std::size_t utf16Units(const std::u32string& text) {
  // A code point above U+FFFF takes a surrogate pair in UTF-16 and so counts as two.
  return std::accumulate(text.begin(), text.end(), std::size_t{0},
                         [](std::size_t sum, char32_t c) { return sum + (c > 0xFFFF ? 2 : 1); });
}

// The one "@" of `text` with text on both sides, or npos.
std::size_t onlyInnerAt(const std::u32string& text) {
  const std::size_t at = text.find(U'@');
  if (at == std::u32string::npos || at == 0 || at + 1 >= text.size() || text.find(U'@', at + 1) != std::u32string::npos) {
    return std::u32string::npos;
  }
  return at;
}

std::u32string normalizedInput(std::string_view text) {
  const std::string plain = encode(plainCharacters(text));
  return joinAroundAt(base::decodeUtf8(base::trimmedText(plain)));
}

bool hasDotProblem(std::string_view part) {
  // The test for empty comes first because front() and back() need at least one character.
  return part.empty() || part.front() == '.' || part.back() == '.' || part.find("..") != std::string_view::npos;
}

}  // namespace

std::string toHalfWidth(std::string_view text) { return encode(halfWidth(text)); }

std::string normalizeEmailCharacters(std::string_view text) { return encode(plainCharacters(text)); }

std::string normalizeEmailInput(std::string_view text) { return encode(normalizedInput(text)); }

std::string normalizeEmailAddress(std::string_view text) {
  const std::u32string s = normalizedInput(text);
  const std::size_t at = onlyInnerAt(s);
  if (at == std::u32string::npos) return encode(s);
  return encode(s.substr(0, at + 1)) + base::lowerCaseText(encode(s.substr(at + 1)));
}

bool isValidEmailAddress(std::string_view text) {
  const std::u32string s = normalizedInput(text);
  // The longest address accepted has 254 units, and the longest local part below has 64.
  if (utf16Units(s) >= 255) return false;
  if (std::any_of(s.begin(), s.end(), isSpace)) return false;
  const std::size_t at = onlyInnerAt(s);
  if (at == std::u32string::npos) return false;
  const std::u32string local = s.substr(0, at);
  if (utf16Units(local) >= 65 || hasDotProblem(encode(local))) return false;
  const std::string domain = base::lowerCaseText(encode(s.substr(at + 1)));
  // Without this test a single label such as "localhost" would pass the loop below.
  if (domain.find('.') == std::string::npos || hasDotProblem(domain)) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = domain.find('.', start);
    // Takes the text up to the next dot, or the rest for the last label: "mail.example.com" is
    // checked as "mail", "example" and "com". The loop ends at the first bad label or after the
    // last good one.
    const std::string_view label = std::string_view(domain).substr(start, dot == std::string::npos ? domain.npos : dot - start);
    if (!isValidDomainLabel(label)) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

bool isValidDomainLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  // Upper-case letters fail, so callers lower-case first. The bytes of non-ASCII letters fail as
  // well, so "münchen.de" is refused in this spelling.
  return std::all_of(label.begin(), label.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

bool isUsernameLongEnough(std::string_view text) { return base::decodeUtf8(base::trimmedText(text)).size() >= 4; }

std::optional<std::string> suggestEmailCorrection(std::string_view text) {
  const std::u32string s = normalizedInput(text);
  const std::size_t at = onlyInnerAt(s);
  if (at == std::u32string::npos) return std::nullopt;
  const std::string local = encode(s.substr(0, at));
  std::string domain = base::lowerCaseText(encode(s.substr(at + 1)));
  const bool trailingDot = domain.ends_with('.');
  // The dot is taken off before the lookups, so "gmial.com." still finds its entry in the typo
  // table.
  if (trailingDot) domain.pop_back();

  // A known domain is left alone, however close it is to another one. With a trailing dot it goes
  // on, to be returned without the dot below.
  if (isKnownEmailDomain(domain) && !trailingDot) return std::nullopt;
  if (const auto typo = kDomainTypos.find(domain); typo != kDomainTypos.end()) return local + "@" + typo->second;
  if (trailingDot && isKnownEmailDomain(domain)) return local + "@" + domain;

  const std::string* best = nullptr;
  // Starting at 3 lets candidates at distance 1 or 2 in. Distance 2 is needed because two swapped
  // neighbours cost two edits here.
  std::size_t bestDistance = 3;
  for (const std::string& candidate : kCommonDomains) {
    const std::size_t distance = levenshteinDistance(domain, candidate);
    // The strict comparison keeps the earlier candidate on a tie, so the order of kCommonDomains
    // counts.
    if (distance < bestDistance) {
      best = &candidate;
      bestDistance = distance;
    }
  }
  // At distance 2 only a swap is trusted enough to suggest: "ornage.fr" gives "orange.fr", while
  // "foo.com", two edits from "aol.com", gives nothing.
  if (best != nullptr && (bestDistance == 1 || isAdjacentTransposition(domain, *best))) return local + "@" + *best;
  return std::nullopt;
}

std::vector<std::string> emailDomainCandidates(std::string_view languageCode, std::string_view scriptCode) {
  std::string language(languageCode);
  if (const auto current = kDeprecatedLanguages.find(language); current != kDeprecatedLanguages.end()) {
    language = current->second;
  }
  std::vector<std::string> result;
  // Chinese in the "Hant" script skips the "zh" list and gets the common domains alone; an empty
  // script code gets the list.
  if (language != "zh" || scriptCode != "Hant") {
    if (const auto local = kLocaleDomains.find(language); local != kLocaleDomains.end()) result = local->second;
  }
  // Keeps a domain of the language's own list from being offered twice. For "ru" five of its six
  // domains are common ones, so the result holds 6 + 26 = 32.
  const std::set<std::string> taken(result.begin(), result.end());
  for (const std::string& domain : kCommonDomains) {
    if (!taken.contains(domain)) result.push_back(domain);
  }
  return result;
}

std::vector<std::string> emailDomainSuggestions(std::string_view text, const std::vector<std::string>& candidates) {
  const std::u32string s = normalizedInput(text);
  // onlyInnerAt would not do here, as it refuses "name@", where the domain is still empty and
  // every candidate should be offered.
  const std::size_t at = s.find(U'@');
  if (at == std::u32string::npos || s.find(U'@', at + 1) != std::u32string::npos) return {};
  const std::string typed = base::lowerCaseText(encode(s.substr(at + 1)));
  std::vector<std::string> result;
  for (const std::string& candidate : candidates) {
    // A domain typed in full is not offered again. `typed` is lower-case, so the candidates must
    // be too.
    if (candidate != typed && candidate.starts_with(typed)) result.push_back(candidate);
  }
  return result;
}

std::size_t levenshteinDistance(std::string_view a, std::string_view b) {
  const std::u32string left = base::decodeUtf8(a);
  const std::u32string right = base::decodeUtf8(b);
  std::vector<std::size_t> previous(right.size() + 1);
  std::vector<std::size_t> current(right.size() + 1);
  // Row 0: turning an empty text into the first j characters of `right` takes j insertions. With
  // an empty `left` this row is already the answer.
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  for (std::size_t i = 1; i <= left.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= right.size(); ++j) {
      const std::size_t substitution = previous[j - 1] + (left[i - 1] == right[j - 1] ? 0 : 1);
      // The three choices are deleting from `left`, inserting from `right`, and substituting,
      // which is free for equal characters. Only the row above and the current one are needed, so
      // two rows replace the full table.
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    // After the swap `previous` holds the finished row, which is why the result is read from it;
    // `current` is overwritten in the next round.
    std::swap(previous, current);
  }
  return previous[right.size()];
}

bool isAdjacentTransposition(std::string_view a, std::string_view b) {
  const std::u32string left = base::decodeUtf8(a);
  const std::u32string right = base::decodeUtf8(b);
  if (left.size() != right.size()) return false;
  std::vector<std::size_t> differences;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (left[i] == right[i]) continue;
    differences.push_back(i);
    // A third difference already rules out a single swap.
    if (differences.size() == 3) return false;
  }
  // Equal texts have no differences and are refused too. "gmial" and "gmail" differ at 2 and 3,
  // which are neighbours, and the crosswise comparison below then matches.
  if (differences.size() != 2 || differences[1] != differences[0] + 1) return false;
  const std::size_t p = differences[0];
  return left[p] == right[p + 1] && left[p + 1] == right[p];
}

const std::vector<std::string>& commonEmailDomains() { return kCommonDomains; }

bool isKnownEmailDomain(std::string_view domain) {
  return std::find(kCommonDomains.begin(), kCommonDomains.end(), domain) != kCommonDomains.end() ||
         std::find(kOtherKnownDomains.begin(), kOtherKnownDomains.end(), domain) != kOtherKnownDomains.end();
}

}  // namespace orvane::user_data
