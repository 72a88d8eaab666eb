// One line of a CSV table split into its fields: commas inside double quotes
// stay in the field, the quotes and carriage returns are dropped.
#pragma once

#include <string>
#include <vector>

// At least one field; an empty line gives one empty field.
inline std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) fields.emplace_back();
    else if (c != '\r') fields.back() += c;
  }
  return fields;
}
