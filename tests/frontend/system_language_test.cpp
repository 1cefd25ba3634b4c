// Which device languages count as Traditional Chinese, Chinese or neither.
#include <gtest/gtest.h>

#include "game/common/SystemLanguage.hpp"
#include "tests/support/case_name.hpp"

using language::LanguageKind;

namespace {

// The text choice is stored apart from the kind because it doesn't simply follow from being
// Chinese: zh-CN is ChineseSimplified yet expects false, while a bare zh expects true.
struct TagCase {
  const char* tag;
  LanguageKind kind;
  bool chineseTexts;
};

class DeviceLanguageTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(DeviceLanguageTag, Classifies) {
  const TagCase& c = GetParam();
  EXPECT_EQ(language::ClassifyLanguage(c.tag), c.kind) << c.tag;
  // This passes the expected kind, not the classifier's result, so a misread tag fails only the
  // check above and this one judges the kind-to-texts rule alone.
  EXPECT_EQ(language::UsesChineseTexts(c.kind), c.chineseTexts) << c.tag;
}

// A script subtag outranks the region: zh-Hant-CN is Traditional and zh-Hans-TW Simplified. Letter
// case and an underscore separator don't matter. GoogleTest needs unique names of letters, digits
// and underscores, so raw tags can't serve.
INSTANTIATE_TEST_SUITE_P(
    Tags, DeviceLanguageTag,
    ::testing::Values(TagCase{"zh-TW", LanguageKind::ChineseTraditional, true},
                      TagCase{"zh_HK", LanguageKind::ChineseTraditional, true},
                      TagCase{"zh-Hant", LanguageKind::ChineseTraditional, true},
                      TagCase{"zh-Hant-CN", LanguageKind::ChineseTraditional, true},
                      TagCase{"ZH-tw", LanguageKind::ChineseTraditional, true},
                      TagCase{"zh", LanguageKind::Chinese, true},
                      TagCase{"zh-CN", LanguageKind::ChineseSimplified, false},
                      TagCase{"zh-Hans-TW", LanguageKind::ChineseSimplified, false},
                      TagCase{"zh-SG", LanguageKind::ChineseSimplified, false},
                      TagCase{"en", LanguageKind::Other, false},
                      TagCase{"en-US", LanguageKind::Other, false},
                      TagCase{"ja-JP", LanguageKind::Other, false},
                      TagCase{"", LanguageKind::Other, false}),
    [](const auto& c) { return testsupport::CaseName(c.param.tag); });

}  // namespace
