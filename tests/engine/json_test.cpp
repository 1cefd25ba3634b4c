// The one JSON reader of files: the nesting limit counts brackets of the document, never those
// inside its strings, and a refused document says where.
#include <gtest/gtest.h>

#include <string>

#include "engine/json.hpp"

namespace {

std::string Nested(int levels, const std::string& inside = "") {
  return std::string(static_cast<size_t>(levels), '[') + inside +
         std::string(static_cast<size_t>(levels), ']');
}

TEST(Json, NestingUpToTheLimitIsReadAndPastItRefused) {
  EXPECT_TRUE(eng::ParseJson(Nested(eng::kMaxJsonDepth)).ok());
  eng::JsonDocument deep = eng::ParseJson("{\"a\": " + Nested(eng::kMaxJsonDepth) + "}");
  EXPECT_TRUE(deep.tooDeep);
  EXPECT_EQ(deep.error, "nested deeper than 128 levels");
  EXPECT_EQ(deep.byte, 6u + eng::kMaxJsonDepth);  // just past the bracket one level too deep
  EXPECT_TRUE(deep.value.is_discarded());
}

TEST(Json, BracketsInStringsDoNotCount) {
  const std::string brackets(1000, '[');
  for (const std::string& text :
       {"{\"k\": \"" + brackets + "\"}", "{\"" + brackets + "\": 1}",
        "[\"\\\"" + brackets + "\", " + Nested(eng::kMaxJsonDepth - 1) + "]",
        "[\"\\\\\", " + Nested(eng::kMaxJsonDepth - 1) + "]"}) {
    eng::JsonDocument doc = eng::ParseJson(text);
    EXPECT_TRUE(doc.ok()) << text.substr(0, 40) << ": " << doc.error;
  }
}

TEST(Json, ASyntaxErrorSaysWhereAndEscapesTheBytesItQuotes) {
  eng::JsonDocument doc = eng::ParseJson("{\"name\": \"\xff\"}");
  EXPECT_FALSE(doc.ok());
  EXPECT_FALSE(doc.tooDeep);
  EXPECT_EQ(doc.byte, 11u);
  EXPECT_NE(doc.error.find("\\xff"), std::string::npos) << doc.error;
  EXPECT_FALSE(eng::ParseJson("1e999").ok());
}

TEST(Json, AnExcerptIsShortAndOneLine) {
  nlohmann::json big = nlohmann::json::array();
  for (int i = 0; i < 10000; ++i) big.push_back("line\n" + std::to_string(i));
  std::string excerpt = eng::JsonExcerpt(big, 30);
  EXPECT_EQ(excerpt, "[\"line\\\\n0\",\"line\\\\n1\",\"line\\\\n2\"...");  // the log's escapes
  EXPECT_EQ(eng::JsonExcerpt(nlohmann::json{{"a", 1}}), "{\"a\":1}");
}

}  // namespace
