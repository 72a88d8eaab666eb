// Identifier look-up with completion, against a table of cases and against
// trying every completion string in order.
#include "database/ident_lookup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/ident_key.h"
#include "testing/small_database.h"

namespace {

constexpr char ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

class Lookup : public ::testing::Test {
 protected:
  SmallDatabase db;
  void TearDown() override { UninstallDatabase(); }
  void Fixes(const std::vector<std::string>& idents) {
    db.intersections.clear();
    for (size_t i = 0; i < idents.size(); ++i)
      db.intersections.push_back(Fix(idents[i].c_str(), 1.0 + i * 0.001, 2.0));
    db.Install();
    BuildIndexes();
  }
  // The identifier the look-up answered, "" for null.
  std::string Found(const char* text, int* count) {
    const DatabaseId* ids = LookupIdentCompleting(text, count);
    return ids ? RecordOfId(ids[0])->ident : "";
  }
};

struct LookupCase {
  const char* text;
  const char* found;   // "" for null
  int count;
};

TEST_F(Lookup, TextsAndTheirAnswers) {
  Fixes({"ABC1", "ABCA", "ABCA", "AB9", "ABZ", "AB00", "Q", "QX.", "XYZZY", "LMN", "W/", "Y",
         "Y0000"});
  const LookupCase cases[] = {
      {"ABC", "ABC1", 1},      // digits before letters
      {"ABCA", "ABCA", 2},     // a key answers every record of it
      {"AB", "AB9", 1},        // shorter completions first
      {"A", "AB9", 1},
      {"Q", "Q", 1},
      {"QX", "", 0},           // "QX." is no completion: '.' is not typed
      {"XYZZ", "XYZZY", 1},
      {"XYZZX", "", 0},        // five characters and no key
      {"W", "", 0},            // "W/" is no completion
      {"Y", "Y", 1},           // the text itself before its completions
      {"", "", 0},             // an empty text names nothing
      {"lmn", "", 0},          // outside the alphabet: only the exact key
      {"LM-", "", 0},
      {"LMNOPQ", "", 0},       // longer than an identifier
      {"ZZZZ", "", 0},
  };
  for (const LookupCase& c : cases) {
    int count = -7;
    EXPECT_EQ(Found(c.text, &count), c.found) << c.text;
    EXPECT_EQ(count, c.found[0] ? c.count : -7) << c.text;
  }
}

TEST_F(Lookup, DuplicateIdentsOfAllKindsComeTogether) {
  db.ndbs = {Ndb("DUP", 1, 1, 1)};
  db.vors = {Vor("DUP", 2, 2, 2)};
  db.airports = {Airport("DUP", 3, 3, 1)};
  db.intersections = {Fix("DUP", 4, 4)};
  db.users[0] = Fix("DUP", 5, 5, WPT_SUP);
  db.Install();
  BuildIndexes();
  int count = 0;
  const DatabaseId* ids = LookupIdentCompleting("DUP", &count);
  ASSERT_NE(ids, nullptr);
  ASSERT_EQ(count, 5);
  const DatabaseId expected[] = {0, 1, 2, 3, 4};   // user slot 0 is id 4
  for (int i = 0; i < count; ++i) EXPECT_EQ(ids[i], expected[i]);
}

// Every string of the added length in odometer order, first key present wins.
std::string OdometerCompletion(const std::string& text) {
  if (FindIdentKey(KeyFromIdent(text.c_str()))) return text;
  for (size_t total = text.size() + 1; total <= 5; ++total) {
    const size_t added = total - text.size();
    std::vector<int> digit(added, 0);
    while (true) {
      std::string s = text;
      for (int d : digit) s += ALPHABET[d];
      if (FindIdentKey(KeyFromIdent(s.c_str()))) return s;
      size_t i = added;
      while (i > 0 && digit[i - 1] == 35) digit[--i] = 0;
      if (i == 0) break;
      ++digit[i - 1];
    }
  }
  return "";
}

TEST_F(Lookup, AgreesWithTryingEveryCompletion) {
  std::mt19937 random(6);
  std::vector<std::string> idents;
  const std::string some = "ABKQZ059";   // a small alphabet, so prefixes meet
  for (int i = 0; i < 400; ++i) {
    std::string s;
    const int length = 1 + static_cast<int>(random() % 5);
    for (int j = 0; j < length; ++j) s += some[random() % some.size()];
    idents.push_back(s);
  }
  idents.push_back("K.Z");   // keys with characters that are never typed
  idents.push_back("K/");
  Fixes(idents);
  for (char a : some)
    for (char b : some) {
      for (const std::string& text : {std::string(1, b) + a, std::string(1, a) + b + "Z"}) {
        int count = 0;
        EXPECT_EQ(Found(text.c_str(), &count), OdometerCompletion(text)) << text;
      }
    }
}

}  // namespace
