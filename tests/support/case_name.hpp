#pragma once
// A parameterised case's name from the words that say what it checks ("lamp 1 missing: row 2"
// is lamp_1_missing_row_2), so a case is called the same on every machine and in every run.
#include <cctype>
#include <string>

namespace testsupport {

inline std::string CaseName(const std::string& what) {
  std::string name;
  for (unsigned char c : what) {
    if (std::isalnum(c)) {
      name += static_cast<char>(c);
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace testsupport
