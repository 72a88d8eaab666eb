// The library exception's report text, its lifetime and its copies.
#include <gtest/gtest.h>

#include <string>

#include "Lib/core/Exception.h"

using nebra::lib::core::Exception;

namespace {

struct ReportCase {
  const char* message;
  const char* file;
  const char* function;
  int line;
  const char* report;
};

// Real Init reports come first, with a missing export's trailing tabs kept inside the message
// line. Empty fields and a negative line follow, to show that nothing is trimmed or checked.
const ReportCase REPORT_CASES[] = {
    {"Could not connect to Flight Simulator!", "Lib\\FSX\\SimConnectWrapper",
     "nebra::lib::fsx::SimConnectWrapper::Init", 286,
     "Message : Could not connect to Flight Simulator!\n"
     "File    : Lib\\FSX\\SimConnectWrapper\n"
     "Function: nebra::lib::fsx::SimConnectWrapper::Init\n"
     "Line    : 286\n"},
    {"Could not load SimConnectOpen\t\t\t\t\t\t\t\t\t\t", "Lib\\FSX\\SimConnectWrapper",
     "nebra::lib::fsx::SimConnectWrapper::Init", 256,
     "Message : Could not load SimConnectOpen\t\t\t\t\t\t\t\t\t\t\n"
     "File    : Lib\\FSX\\SimConnectWrapper\n"
     "Function: nebra::lib::fsx::SimConnectWrapper::Init\n"
     "Line    : 256\n"},
    {"", "", "", 0, "Message : \nFile    : \nFunction: \nLine    : 0\n"},
    {"x", "f", "g", -7, "Message : x\nFile    : f\nFunction: g\nLine    : -7\n"},
};

// Each case's fields go into the constructor, and the whole report must match exactly, newlines
// included.
TEST(ExceptionTest, ReportHasFourLinesEachEndedByANewline) {
  for (const ReportCase& c : REPORT_CASES) {
    Exception exception(c.message, c.file, c.function, c.line);
    EXPECT_EQ(std::string(exception.what()), c.report) << "line " << c.line;
  }
}

// The line number is the last thing in the report and is followed by a newline.
TEST(ExceptionTest, LastLineOfTheReportCarriesTheLineNumber) {
  Exception exception("m", "Lib\\FSX\\SimConnectWrapper", "nebra::lib::fsx::SimConnectWrapper::Init", 286);
  std::string report = exception.what();
  const std::string lastLine = "Line    : 286\n";
  ASSERT_GE(report.size(), lastLine.size());
  EXPECT_EQ(report.substr(report.size() - lastLine.size()), lastLine);
}

// The report is stored on the first call, so both calls return one pointer.
TEST(ExceptionTest, SecondWhatReturnsTheSameTextAtTheSameAddress) {
  Exception exception("twice", "file", "function", 12);
  const char* first = exception.what();
  std::string firstText = first;
  const char* second = exception.what();
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstText, second);
  EXPECT_EQ(firstText, "Message : twice\nFile    : file\nFunction: function\nLine    : 12\n");
}

TEST(ExceptionTest, CopiesCarryEveryField) {
  Exception original("copied", "a\\b", "ns::F", 99);
  // Copied before any what(), so this copy builds its own report later.
  Exception beforeWhat(original);
  original.what();
  // Copied after what(), so the stored report comes along.
  Exception afterWhat(original);
  const char* expected = "Message : copied\nFile    : a\\b\nFunction: ns::F\nLine    : 99\n";
  EXPECT_STREQ(beforeWhat.what(), expected);
  EXPECT_STREQ(afterWhat.what(), expected);
  // Each copy owns its report, so the texts match but the pointers differ.
  EXPECT_NE(afterWhat.what(), original.what());
}

// what() is virtual, so a catch of std::exception still gets the four-line report.
TEST(ExceptionTest, CaughtByReferenceAsTheStandardException) {
  std::string report;
  try {
    throw Exception("thrown", "file", "function", 206);
  } catch (const std::exception& caught) {
    report = caught.what();
  }
  EXPECT_EQ(report, "Message : thrown\nFile    : file\nFunction: function\nLine    : 206\n");
}

}  // namespace
