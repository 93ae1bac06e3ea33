/*
 * Tests the error log behind QNO_LOG and QNO_ERROR. Messages reach the file only between
 * OpenErrorLog and CloseErrorLog, and each one ends in a line feed. Formats are expanded by
 * one-letter conversion rules, and QnoLogText turns raw bytes into bounded, escaped text.
 */
#include <gtest/gtest.h>

#include "framework/qno_log.h"
#include "support/test_support.h"

using zortest::ReadFile;

TEST(DiagnosticLog, MessagesBeforeOpeningAreDropped) {
  QNO_LOG("nobody hears this %d", 5);
  OpenErrorLog("errors.log");
  QNO_LOG("first");
  CloseErrorLog();
  // Closing stops writing too, so the file holds only the one message sent while it was open.
  QNO_LOG("after closing");
  EXPECT_EQ(ReadFile("errors.log"), "first\n");
}

TEST(DiagnosticLog, ConversionsFollowTheSingleLetterRules) {
  OpenErrorLog("errors.log");
  QNO_ERROR(QNO_SEV_ERROR, "Fehler konnte Type nicht finden");
  QNO_LOG("a %d b %s", 7, "str");
  QNO_LOG("%x|%o|%u|%i", 255, 8, -1, 12);
  // Only the low byte of a %c argument is written, so 0x100 + 'k' comes out as 'k'.
  QNO_LOG("%c%c", 'o', 0x100 + 'k');
  QNO_LOG("%f %e %g", 1.5, 1.5, 0.25);
  QNO_LOG("%5d");              // '5' is the conversion, "d" stays text
  QNO_LOG("100%% sure %q!");   // "%%" and unknown letters write nothing
  QNO_ERRORX2(QNO_SRC_GAME, QNO_SEV_WARNING, "%S", "upper");
  CloseErrorLog();
  EXPECT_EQ(ReadFile("errors.log"),
            "Fehler konnte Type nicht finden\n"
            "a 7 b str\n"
            "255|8|-1|12\n"
            "ok\n"
            "1.500000 1.500000e+00 0.25\n"
            "d\n"
            "100 sure !\n"
            "upper\n");
}

TEST(DiagnosticLog, NullStringOrTrailingPercentEndsWithoutLineFeed) {
  OpenErrorLog("errors.log");
  // A null %s ends the message on the spot: " y" and the line feed are dropped, so the next
  // message carries on in the same line.
  QNO_LOG("x %s y", static_cast<const char*>(nullptr));
  QNO_LOG("ends in %");
  QNO_LOG("next");
  CloseErrorLog();
  EXPECT_EQ(ReadFile("errors.log"), "x ends in next\n");
}

TEST(DiagnosticLog, LongTextAndHugeNumbersAreWrittenWhole) {
  OpenErrorLog("errors.log");
  const std::string text(5000, 'a');
  // 5000 bytes of format, 5000 of argument and 5000 more of format make one 15000-character line,
  // with nothing cut.
  QNO_LOG((text + "%s" + text).c_str(), text.c_str());
  // 1e300 under %f prints all of its integer digits, more than 300 characters starting with "10".
  QNO_LOG("%f", 1e300);
  CloseErrorLog();
  const std::string log = ReadFile("errors.log");
  const size_t firstLine = log.find('\n');
  EXPECT_EQ(firstLine, 15000u);
  EXPECT_EQ(log.substr(firstLine + 1, 2), "10");
  EXPECT_GT(log.size() - firstLine, 300u);
}

// Bytes read from a file go into the log as text: printable ASCII as it
// stands, a backslash doubled, every other byte in \xHH, and no more than
// the limit of them, a cut one marked.
TEST(DiagnosticLog, BytesFromAFileAreEscapedAndBounded) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    size_t limit;
    const char* logged;
  } cases[] = {
      {"TestThing", kQnoLogTextLimit, "TestThing"},
      {"", kQnoLogTextLimit, ""},
      {" ~", kQnoLogTextLimit, " ~"},
      {"a\\b", kQnoLogTextLimit, "a\\\\b"},
      {"\x1F\x7F\x80\xFF\n\t%s"s, kQnoLogTextLimit, "\\x1F\\x7F\\x80\\xFF\\x0A\\x09%s"},
      {"a\0b"s, kQnoLogTextLimit, "a\\x00b"},
      {"abcd", 4, "abcd"},
      {"abcde", 4, "abcd..."},
      {"\xE4\xE4\xE4"s, 2, "\\xE4\\xE4..."},
  };
  // The limit counts input bytes, not written characters, so two \xE4 escapes fill a limit of 2.
  for (const auto& c : cases) EXPECT_EQ(QnoLogText(c.bytes, c.limit), c.logged) << c.bytes;
  const std::string longName(300, '\x01');
  // 300 bytes run past the default limit: each kept byte becomes the four characters \x01 and
  // "..." follows, hence 4 * kQnoLogTextLimit + 3.
  const std::string logged = QnoLogText(longName);
  EXPECT_EQ(logged.size(), 4 * kQnoLogTextLimit + 3);
  EXPECT_EQ(logged.substr(logged.size() - 7), "\\x01...");
}

TEST(DiagnosticLog, SecondOpenKeepsTheFirstFile) {
  OpenErrorLog("errors.log");
  // A second open while one is already open is ignored, and messages keep going to errors.log.
  OpenErrorLog("other.log");
  QNO_LOG("here");
  CloseErrorLog();
  EXPECT_EQ(ReadFile("errors.log"), "here\n");
  EXPECT_EQ(ReadFile("other.log"), "");
}

TEST(DiagnosticLog, UnopenableLogIsFatal) {
  try {
    OpenErrorLog("no/such/dir/errors.log");
    FAIL() << "expected a fatal exit";
  } catch (const zortest::FatalExit& e) {
    EXPECT_EQ(e.code, 1);
  }
}
