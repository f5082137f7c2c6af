// Edit lists: the records of the DATA and PLOT PARAMETERS files, groups, reversion,
// literals, slashes, and the errors that a malformed list or a wrong item type raise.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "util/format.h"

namespace {

using util::format;
using util::format_records;
using util::Item;
using Records = std::vector<std::string>;

// Collects every record format_records writes, where the tests compare format's result with a
// single string.
Records records(std::string_view list, std::vector<Item> items) {
  return format_records(list, items);
}

TEST(FormatRecords, DataFileRecordsOfTheExample) {
  EXPECT_EQ(format("(A)", {" V4.14"}), " V4.14");
  EXPECT_EQ(format("(A50)", {"Heat test"}), "Heat test                                         ");
  EXPECT_EQ(format("(6(1X,'\\',A12))", {"TIME        ", "TEMP        "}),
            " \\TIME         \\TEMP        ");
  // I4 gives "  41", 3X adds three blanks and each 1PE14.6 takes fourteen columns; only two of the
  // ten reals have items, so the record ends after the second.
  EXPECT_EQ(format("(I4,3X,1P,10E14.6)", {41, 0.0f, 20.0f}), "  41     0.000000E+00  2.000000E+01");
  EXPECT_EQ(format("(I4,3X,1P,10E14.6)", {42, 1.0f, 23.5f}), "  42     1.000000E+00  2.350000E+01");
}

TEST(FormatRecords, HeadingRecordWidths) {
  // No headings: the blank and backslash before the first A12 are still written.
  EXPECT_EQ(records("(6(1X,'\\',A12))", {}), Records{" \\"});
  // Shorter texts are padded, so trimmed headings give the same record.
  EXPECT_EQ(format("(6(1X,'\\',A12))", {"TIME", "TEMP"}), " \\TIME         \\TEMP        ");
  // Each repetition takes 1 + 1 + 12 = 14 columns, so six texts cut to twelve characters give 84,
  // and the last starts at column 70.
  std::vector<Item> six(6, Item(std::string_view("ABCDEFGHIJKLMNOP")));
  std::string full = records("(6(1X,'\\',A12))", six).at(0);
  EXPECT_EQ(full.size(), 84u);
  EXPECT_EQ(full.substr(70), " \\ABCDEFGHIJKL");
}

TEST(FormatRecords, KeyAboveI4IsAsterisks) {
  // 10041 needs five columns, so only the I4 field turns to asterisks while the E field after it
  // is written normally.
  EXPECT_EQ(format("(I4,3X,1P,10E14.6)", {10041, 1.0f}), "****     1.000000E+00");
}

TEST(FormatRecords, PlotParameterRecordsOfTheExample) {
  EXPECT_EQ(format("(20I3)", {9, 40, 5}), "  9 40  5");
  EXPECT_EQ(format("(20I3)", {10, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            " 10  1  1  0  1  0  1  0  1  0  1  0  0  0  0  0  0  0  0  0");
  EXPECT_EQ(format("(I3,2F8.3,4I3)", {12, 107.0f, 103.0f, 1, 1, 4, 4}),
            " 12 107.000 103.000  1  1  4  4");
  EXPECT_EQ(format("(I3,1X,A60)", {11, "PRESSURE"}), " 11 PRESSURE" + std::string(52, ' '));
  EXPECT_EQ(format("(I3,1X,A3)", {14, "LIN"}), " 14 LIN");
}

TEST(FormatRecords, TwentyI3ContinuesTwentyPerRecord) {
  // 81 items at twenty per record give four full records of 60 columns and a fifth holding only
  // the 81st item; 41 items give 20, 20 and 1, so three records.
  std::vector<Item> items(81, Item(int32_t{1}));
  Records r = records("(20I3)", items);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].size(), 60u);
  EXPECT_EQ(r[4], "  1");
  EXPECT_EQ(records("(20I3)", std::vector<Item>(41, Item(int32_t{2}))).size(), 3u);
}

TEST(FormatRecords, ReversionGoesBackToTheLastTopLevelGroup) {
  // After the first record, writing resumes at 2(I2), not at A, so "a" is used once.
  EXPECT_EQ(records("(A,2(I2))", {"a", 1, 2, 3, 4, 5}), (Records{"a 1 2", " 3 4", " 5"}));
  // The literal after the group belongs to the reverted part too, so every record ends with "|".
  EXPECT_EQ(records("(I3,2(1X,I2),'|')", {1, 2, 3, 4, 5, 6, 7}),
            (Records{"  1  2  3|", "  4  5|", "  6  7|"}));
  // Without a group the whole list is used again; the scale factor stays in force.
  EXPECT_EQ(records("(1PE10.3)", {1.0, 2.0}), (Records{" 1.000E+00", " 2.000E+00"}));
  // The last top-level group is the outer 2(...), not the inner 2(1X,A1), so reversion restarts at
  // I1.
  EXPECT_EQ(records("(2(I1,2(1X,A1)))", {1, "a", "b", 2, "c", "d", 3, "e", "f"}),
            (Records{"1 a b2 c d", "3 e f"}));
}

TEST(FormatRecords, StopsAtTheFirstDataEditWithoutItem) {
  // Literals up to the next data edit are still written ('def'), but 'ghi' follows an I3 with no
  // item left and is not.
  EXPECT_EQ(format("('abc',I3,'def',I3,'ghi')", {5}), "abc  5def");
  EXPECT_EQ(records("(I3)", {}), Records{""});
  EXPECT_EQ(format("(2(I2),'|')", {1}), " 1");
  // The colon stops the record when no item remains, so 'x' is not written.
  EXPECT_EQ(format("(I2,:,'x',I2)", {1}), " 1");
  EXPECT_EQ(format("(I2,:,'x',I2)", {1, 2}), " 1x 2");
}

TEST(FormatRecords, SlashLiteralsLogicalsAndLowerCase) {
  EXPECT_EQ(records("(I2/I2)", {1, 2}), (Records{" 1", " 2"}));
  EXPECT_EQ(records("(I2//I2)", {1, 2}), (Records{" 1", "", " 2"}));
  EXPECT_EQ(format("('it''s',A)", {"x"}), "it'sx");
  EXPECT_EQ(format("(\"say \"\"hi\"\"\")", {}), "say \"hi\"");
  EXPECT_EQ(format("(L2,L1)", {true, false}), " TF");
  EXPECT_EQ(format("(i3,2x,f5.1)", {7, 2.25}), "  7    2.3");
  EXPECT_EQ(format("20I3", {1, 2}), "  1  2");
  EXPECT_EQ(format("1PE12.5", {12345.0}), " 1.23450E+04");
  // I5.3 pads the digits with zeros to three; I3.0 writes a zero as blanks only.
  EXPECT_EQ(format("(I5.3,I3.0)", {7, 0}), "  007   ");
  EXPECT_EQ(format("(1PE12.4E3)", {1234.5}), " 1.2345E+003");
}

TEST(FormatRecords, NumbersConvertBetweenIntegerAndRealEdits) {
  EXPECT_EQ(format("(F5.1)", {3}), "  3.0");
  EXPECT_EQ(format("(I3)", {-2.7f}), " -2");  // truncated toward zero
  EXPECT_EQ(format("(I3)", {1e30}), "***");
  // 1P multiplies the value by ten under F, so 1.5 is written as 15.00.
  EXPECT_EQ(format("(1P,F6.2)", {1.5}), " 15.00");  // kP scales an F edit, classically
  EXPECT_EQ(format("(A)", {"a text longer than any field"}), "a text longer than any field");
  EXPECT_EQ(format("(A4)", {"abcdef"}), "abcd");
}

TEST(FormatRecords, MalformedListsAndWrongTypesThrow) {
  const char* bad[] = {"(I3",   "(Q3)",   "(F5)",      "('abc)", "(I0)",
                       "(I3))", "(-2I3)", "(E12.5E9)", "(P)"};
  for (const char* list : bad) EXPECT_THROW(format(list, {1}), std::invalid_argument) << list;
  // A list that consumes no item with items given would never end, so it is rejected.
  EXPECT_THROW(format("(3X)", {1}), std::invalid_argument);  // items but no data edit
  EXPECT_THROW(format("(A5)", {1}), std::invalid_argument);
  EXPECT_THROW(format("(I5)", {"x"}), std::invalid_argument);
  EXPECT_THROW(format("(L1)", {1}), std::invalid_argument);
}

TEST(EditList, ParsedOnceAppendsRecordsWithLineEnds) {
  util::EditList row("(I4,3X,1P,10E14.6)");
  std::string out;
  std::vector<Item> a{41, 0.0f, 20.0f};
  std::vector<Item> b{42, 1.0f};
  // Each record is appended with the given line end after it, and a second call continues after
  // the first's output.
  row.append_records(out, a, "\r\n");
  row.append_records(out, b, "\r\n");
  EXPECT_EQ(out, "  41     0.000000E+00  2.000000E+01\r\n  42     1.000000E+00\r\n");
  // Twelve items: I4 takes the first (a real converted) and ten E14.6 the next ten; with no group
  // the whole list reverts, so I4 takes the twelfth in a second record.
  EXPECT_EQ(row.records(std::vector<Item>(12, Item(1.0f))).size(), 2u);
}

}  // namespace
