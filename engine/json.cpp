#include "engine/json.hpp"

#include "engine/log.hpp"

namespace eng {
namespace {

// The byte just past the first bracket that opens level kMaxJsonDepth + 1, or 0. Brackets in
// strings do not count; in a document that is no JSON the count may be off, but then the
// parser refuses it anyway.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at ...: " lead,
// and with the bytes it quotes from the file escaped.
std::string Reason(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  if (what.rfind("parse error", 0) == 0)
    if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  return EscapeForLog(what);
}

}  // namespace

JsonDocument ParseJson(std::string_view text) {
  JsonDocument doc;
  if (std::size_t at = TooDeepAt(text)) {
    doc.error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    doc.byte = at;
    doc.tooDeep = true;
    return doc;
  }
  try {
    doc.value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    doc.error = Reason(e);
    doc.byte = e.byte;
  } catch (const nlohmann::json::exception& e) {  // a number too large for a double
    doc.error = Reason(e);
  }
  return doc;
}

std::string JsonExcerpt(const nlohmann::json& value, std::size_t max) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > max) text = text.substr(0, max) + "...";
  return EscapeForLog(text);
}

}  // namespace eng
