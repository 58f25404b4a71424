/*
 * Decides whether a whole path fits a glob by walking pattern and path side by side and
 * backtracking where there is a choice. globMatches starts matchFrom at offset 0 of both; stars,
 * number ranges and brace alternatives try their candidates in turn and call matchFrom again for
 * the rest of the pattern. When a brace or a set has no readable shape, the helpers report npos or
 * nullopt, and matchFrom then takes the opening character as itself. No state is kept between
 * calls.
 */
#include "formatter/config/glob.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelmora::config {

namespace {

// The offset of the '}' that closes the brace at `open`, or npos.
size_t closingBrace(std::string_view pattern, size_t open) {
  int depth = 0;
  for (size_t i = open; i < pattern.size(); ++i) {
    // The character after a backslash is skipped, so in "{a\},b}" the first '}' does not close the
    // brace.
    if (pattern[i] == '\\') {
      ++i;
    } else if (pattern[i] == '{') {
      ++depth;
    } else if (pattern[i] == '}' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

// The alternatives of a brace's inside, split at its own commas.
std::vector<std::string_view> alternatives(std::string_view inside) {
  std::vector<std::string_view> parts;
  // Only commas at depth 0 split: "a,{b,c}" gives "a" and "{b,c}", and the inner brace is expanded
  // when matchFrom reaches it.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] == '\\') {
      ++i;
    } else if (inside[i] == '{') {
      ++depth;
    } else if (inside[i] == '}') {
      --depth;
    } else if (inside[i] == ',' && depth == 0) {
      parts.push_back(inside.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(inside.substr(start));
  return parts;
}

// from_chars stops at the first character it cannot use, so the check of `end` is what rejects
// "12ab". A number too large for long gives nullopt too.
std::optional<long> wholeNumber(std::string_view text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "{3..12}": the range, when the inside is one.
std::optional<std::pair<long, long>> numberRange(std::string_view inside) {
  const size_t dots = inside.find("..");
  if (dots == std::string_view::npos) return std::nullopt;
  const std::optional<long> low = wholeNumber(inside.substr(0, dots)), high = wholeNumber(inside.substr(dots + 2));
  if (!low || !high) return std::nullopt;
  // The ends may come in either order: "{12..3}" is the range 3 to 12.
  return std::pair{std::min(*low, *high), std::max(*low, *high)};
}

// Matches one character against the set at pattern[p] ('['); sets `end` past it.
std::optional<bool> inSet(std::string_view pattern, size_t p, char c, size_t& end) {
  size_t i = p + 1;
  const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
  if (negated) ++i;
  bool found = false;
  bool first = true;
  // A ']' right after the '[' or the negation is a member, not the end: "[]a]" takes ']' or 'a'.
  for (; i < pattern.size() && (first || pattern[i] != ']'); ++i, first = false) {
    char low = pattern[i];
    if (low == '\\' && i + 1 < pattern.size()) low = pattern[++i];
    if (low == '/') return std::nullopt;  // a set never spans folders: '[' is itself
    char high = low;
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      high = pattern[i + 2];
      i += 2;
    }
    if (c >= low && c <= high) found = true;
  }
  if (i >= pattern.size()) return std::nullopt;  // no closing ']': '[' is itself
  end = i + 1;
  return found != negated;
}

bool matchFrom(std::string_view pattern, size_t p, std::string_view path, size_t s);

// A number of `path` from `s`, within the range, and the rest matching.
bool matchNumber(std::pair<long, long> range, std::string_view pattern, size_t rest, std::string_view path, size_t s) {
  size_t end = s;
  if (end < path.size() && (path[end] == '-' || path[end] == '+')) ++end;
  while (end < path.size() && path[end] >= '0' && path[end] <= '9') ++end;
  // The longest run of digits is tried first, then shorter ones, since the rest of the pattern may
  // need some of them: for "{1..12}3" on "123", 123 is out of range, then 12 fits and leaves "3"
  // for the rest.
  for (size_t stop = end; stop > s; --stop) {
    const std::optional<long> value = wholeNumber(path.substr(s, stop - s));
    if (value && *value >= range.first && *value <= range.second && matchFrom(pattern, rest, path, stop)) return true;
  }
  return false;
}

bool matchFrom(std::string_view pattern, size_t p, std::string_view path, size_t s) {
  while (p < pattern.size()) {
    const char c = pattern[p];
    if (c == '*') {
      const bool any = p + 1 < pattern.size() && pattern[p + 1] == '*';
      size_t next = p + (any ? 2 : 1);
      while (next < pattern.size() && pattern[next] == '*') ++next;
      // "a/**/b" matches "a/b" too, "**/b" matches "b": the folders between may be none.
      if (any && next < pattern.size() && pattern[next] == '/' && (p == 0 || pattern[p - 1] == '/') &&
          matchFrom(pattern, next + 1, path, s))
        return true;
      // The star takes nothing at first, then one character more each round. The rest is tried
      // before the stop test, so a star may reach the end of the path, and a single star may stop
      // just before a '/' but not pass it.
      for (size_t end = s;; ++end) {
        if (matchFrom(pattern, next, path, end)) return true;
        if (end == path.size() || (!any && path[end] == '/')) return false;
      }
    }
    if (c == '{') {
      const size_t close = closingBrace(pattern, p);
      if (close != std::string_view::npos) {
        const std::string_view inside = pattern.substr(p + 1, close - p - 1);
        if (const auto range = numberRange(inside)) return matchNumber(*range, pattern, close + 1, path, s);
        const std::vector<std::string_view> parts = alternatives(inside);
        // A single part means no comma at depth 0, so control falls through and '{' is compared as
        // a plain character.
        if (parts.size() > 1) {
          const std::string_view rest = pattern.substr(close + 1);
          for (const std::string_view part : parts) {
            const std::string expanded = std::string(part) + std::string(rest);
            if (matchFrom(expanded, 0, path, s)) return true;
          }
          return false;
        }
      }
    }
    // Stars and braces are handled above because they can match nothing; what remains needs a path
    // character to consume.
    if (s == path.size()) return false;
    if (c == '?') {
      if (path[s] == '/') return false;
    } else if (c == '[') {
      size_t end = p;
      const std::optional<bool> matched = inSet(pattern, p, path[s], end);
      if (matched) {
        if (!*matched) return false;
        p = end;
        ++s;
        continue;
      }
      if (path[s] != '[') return false;
    } else if (c == '\\' && p + 1 < pattern.size()) {
      if (path[s] != pattern[++p]) return false;
    } else if (path[s] != c) {
      return false;
    }
    ++p;
    ++s;
  }
  return s == path.size();
}

}  // namespace

bool globMatches(std::string_view pattern, std::string_view path) { return matchFrom(pattern, 0, path, 0); }

}  // namespace kelmora::config
