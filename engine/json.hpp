#pragma once
// Reading JSON from files the game does not control. nlohmann's parser keeps its own stack, but
// much of what a document is then put through (printing, copying, comparing, a template's
// fields) recurses once a level: a file nested a few thousand levels deep would overflow the
// stack (the browser's first), far below any size cap. So every file is parsed here, and a
// document nested deeper than kMaxJsonDepth is refused like any other broken one.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

/// Deeper than any file of ours (the templates reach 10) and shallow enough for any stack.
inline constexpr int kMaxJsonDepth = 128;

struct JsonDocument {
  /// The document, or discarded when it could not be read.
  nlohmann::json value = nlohmann::json::value_t::discarded;
  /// Why it could not ("" when it could): the parser's words, or the nesting.
  std::string error;
  /// Bytes read when the fault was found (for a line and column), 0 when there was none.
  std::size_t byte = 0;
  /// Refused for its nesting alone.
  bool tooDeep = false;
  bool ok() const { return error.empty(); }
};

/// Parses `text` as one JSON document nested at most kMaxJsonDepth levels deep.
JsonDocument ParseJson(std::string_view text);

/// At most `max` bytes of a value as JSON text, cut with "..." (for a log line: a bad value is
/// named by its start, never printed whole). Invalid UTF-8 in strings comes out escaped.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t max = 60);

}  // namespace eng
