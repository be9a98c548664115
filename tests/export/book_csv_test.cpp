// The record books as CSV and back: byte-identical round trips of records
// as the entry form makes them, the CSV's own form, and every kind of bad
// CSV refused with its line before anything is made.
#include "frontends/export/book_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/record_format.h"

namespace {

// Builds the bytes of a parts book, one encoded record after another, from rows in the order part
// ID, part number, value. Each row is laid over a blank record, so what a short value leaves
// unfilled comes from BlankPartRecord, and the byte comparisons in the tests cover that padding
// too.
std::vector<uint8_t> PartsBook(const std::vector<std::array<std::string, 3>>& rows) {
    std::vector<uint8_t> bytes;
    for (const auto& row : rows) {
        PartRecord r = BlankPartRecord();
        for (int k = 0; k < PartFieldCount; ++k) SetFieldText(r, k, row[static_cast<size_t>(k)]);
        // The buffer grows by one record before the address is taken, because resize may move the
        // storage. With one record already stored, data() + size() - PartRecordSize points just
        // past it, at the start of the second.
        bytes.resize(bytes.size() + PartRecordSize);
        EncodePartRecord(r, bytes.data() + bytes.size() - PartRecordSize);
    }
    return bytes;
}

TEST(BookCsvTest, PartsListRoundTripIsByteIdentical) {
    // The rows hold what CSV handling could damage: a comma, doubled quotes, outer and inner
    // spaces, an empty value, values that fill all 20 characters, and z, the highest character the
    // import accepts.
    const std::vector<uint8_t> book = PartsBook({
        {"R1", "CRF-0805-10K", "10k"},
        {"C 12", "has, a comma", "say \"hi\""},
        {" lead", "trail ", ""},
        {"12345678901234567890", "ABCDEFGHIJKLMNOPQRST", "z`_^]["},
    });
    const std::string csv = BookToCsv(BookKind::Parts, book);
    std::vector<uint8_t> back;
    CsvProblem problem;
    ASSERT_TRUE(CsvToBook(BookKind::Parts, csv, back, problem)) << "line " << problem.line << ": " << problem.message;
    EXPECT_EQ(book, back) << csv;
}

TEST(BookCsvTest, TestPointBookRoundTripIsByteIdentical) {
    std::vector<uint8_t> book;
    // The row bound makes a tenth value a compile error, but a row with fewer than nine would
    // compile and leave null pointers for the loop below to pass on. The run of empty values in
    // TP2 checks that empty columns keep their places.
    const char* rows[][TestPointFieldCount] = {
        {"TP1", "5.02 V", "", "12 mA", "1k2", "square", "5 Vpp", "1 kHz", "after the regulator, before C3"},
        {"TP2", "", "", "", "", "", "", "", "1234567890123456789012345678901234567890"},
    };
    for (const auto& row : rows) {
        TestPointRecord r = BlankTestPointRecord();
        for (int k = 0; k < TestPointFieldCount; ++k) SetFieldText(r, k, row[k]);
        book.resize(book.size() + TestPointRecordSize);
        EncodeTestPointRecord(r, book.data() + book.size() - TestPointRecordSize);
    }
    std::vector<uint8_t> back;
    CsvProblem problem;
    ASSERT_TRUE(CsvToBook(BookKind::TestPoints, BookToCsv(BookKind::TestPoints, book), back, problem))
        << "line " << problem.line << ": " << problem.message;
    EXPECT_EQ(book, back);
}

TEST(BookCsvTest, CsvHasTheProgramsFieldNamesAndQuotesWhereNeeded) {
    // One value for each quoting reason: a comma, a leading space and a quote, which is also
    // doubled, so Q"2 becomes "Q""2". The empty part number goes out as nothing between two
    // commas, without quotes.
    const std::vector<uint8_t> book = PartsBook({{"R1", "a,b", " x"}, {"Q\"2", "", "3"}});
    EXPECT_EQ("Part ID,Part Number,Value\r\n"
              "R1,\"a,b\",\" x\"\r\n"
              "\"Q\"\"2\",,3\r\n",
              BookToCsv(BookKind::Parts, book));
    // A trailing part of a record is not a record.
    std::vector<uint8_t> cut = book;
    // Ten spaces are less than one record, whose part number alone holds 20 characters, so the
    // export must still give two rows.
    cut.resize(book.size() + 10, ' ');
    EXPECT_EQ(BookToCsv(BookKind::Parts, book), BookToCsv(BookKind::Parts, cut));
}

// A value a spreadsheet would take for a formula goes out behind an
// apostrophe, and the import takes exactly that mark off again, so the book
// still comes back byte for byte; a value that starts with apostrophes
// before such a character gets one more, so its own survive.
TEST(BookCsvTest, FormulaLikeValuesAreMarkedAndComeBackAsTheyWere) {
    // The mark depends on how a value starts: a=b has its sign further in and stays bare, and
    // 'plain keeps its single apostrophe because no formula character follows it. The carriage
    // return case is both marked and quoted, the tab case only marked.
    struct Case {
        const char* value;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(x)", "'=HYPERLINK(x)"}, {"+1", "'+1"}, {"-5 V", "'-5 V"}, {"@SUM", "'@SUM"},
        {"\tx", "'\tx"}, {"\rx", "\"'\rx\""}, {"'=1", "''=1"}, {"''@", "'''@"},
        {"'plain", "'plain"}, {"a=b", "a=b"}, {"", ""}, {"=", "'="}, {"12345678901234567=89", "12345678901234567=89"},
        {"-1234567890123456789", "'-1234567890123456789"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> book = PartsBook({{"R1", c.value, "x"}});
        const std::string csv = BookToCsv(BookKind::Parts, book);
        EXPECT_EQ(csv, std::string("Part ID,Part Number,Value\r\nR1,") + c.cell + ",x\r\n") << c.value;
        // The book's own bytes may hold tab and CR; the CSV reader refuses
        // them, so those two are checked on the way out only.
        if (std::string(c.value).find_first_of("\t\r") != std::string::npos) continue;
        std::vector<uint8_t> back;
        CsvProblem problem;
        // The import has to take the mark off before it measures the value: -1234567890123456789
        // fills the field's 20 characters, and its cell is 21 long.
        ASSERT_TRUE(CsvToBook(BookKind::Parts, csv, back, problem)) << c.value << ": " << problem.message;
        EXPECT_EQ(book, back) << c.value;
    }
    // A mark a spreadsheet user typed is taken off as well.
    std::vector<uint8_t> back;
    CsvProblem problem;
    // Only one apostrophe comes off, and only before a formula character: '=1 gives =1, ''+ gives
    // '+, and 'x stays whole.
    ASSERT_TRUE(CsvToBook(BookKind::Parts, "Part ID,Part Number,Value\n'=1,'x,''+\n", back, problem));
    EXPECT_EQ(back, PartsBook({{"=1", "'x", "'+"}}));
}

TEST(BookCsvTest, ColumnsInAnyOrderAndTheUsualLineEnds) {
    // Columns are found by name regardless of case, so the row 1u,,C2 under the reordered header
    // gives part C2 with value 1u. The byte order mark must be skipped, or it would count as part
    // of the first column's name.
    struct Case {
        const char* name;
        std::string csv;
    } cases[] = {
        {"reordered, LF ends, no final end", "value,PART NUMBER,Part ID\n10k,CRF,R1\n1u,,C2"},
        {"byte order mark, CR LF", "\xEF\xBB\xBFPart ID,Part Number,Value\r\nR1,CRF,10k\r\nC2,,1u\r\n"},
        {"quoted header and values", "\"Part ID\",\"Part Number\",\"Value\"\r\n\"R1\",CRF,10k\r\nC2,\"\",1u\r\n"},
    };
    const std::vector<uint8_t> want = PartsBook({{"R1", "CRF", "10k"}, {"C2", "", "1u"}});
    for (const Case& c : cases) {
        std::vector<uint8_t> back;
        CsvProblem problem;
        ASSERT_TRUE(CsvToBook(BookKind::Parts, c.csv, back, problem))
            << c.name << ": line " << problem.line << ": " << problem.message;
        EXPECT_EQ(want, back) << c.name;
    }
    // The vector starts with three bytes so that the test fails if a successful import appends to
    // the output or leaves it alone instead of replacing it.
    std::vector<uint8_t> none{1, 2, 3};
    CsvProblem problem;
    ASSERT_TRUE(CsvToBook(BookKind::Parts, "Part ID,Part Number,Value\r\n", none, problem));
    EXPECT_TRUE(none.empty()) << "a header alone is an empty book";
}

TEST(BookCsvTest, BadCsvIsRefusedWithItsLineAndNothingMade) {
    const std::string head = "Part ID,Part Number,Value\r\n";
    struct Case {
        const char* name;
        std::string csv;
        int line;
        // Only a part of the message, looked for with find, so a case may give just its telling
        // words. Bytes that are not printable ASCII are expected spelled out, as in byte C3h.
        const char* message;
    } cases[] = {
        {"value too long", head + "R1,CRF,10k\r\nR2,123456789012345678901,1\r\n", 3, "Part Number is 21 characters long; it holds 20"},
        {"character above z", head + "R{1},,\r\n", 2, "Part ID holds \"{\", which the entry does not take"},
        {"tilde", head + "R1,,~\r\n", 2, "Value holds \"~\""},
        {"byte above 7Fh", head + "R1,,\xC3\xA9\r\n", 2, "Value holds byte C3h"},
        {"tab", head + "R1\t,,\r\n", 2, "Part ID holds byte 09h"},
        {"line break in a quoted value", head + "\"R\r\n1\",,\r\n", 2, "Part ID holds byte 0Dh"},
        {"missing column", "Part ID,Value\r\nR1,10k\r\n", 1, "no column \"Part Number\""},
        {"unknown column", "Part ID,Part Number,Value,Price\r\n", 1, "unknown column \"Price\""},
        {"column twice", "Part ID,Part Number,Value,part id\r\n", 1, "column \"part id\" is named twice"},
        {"control bytes in a column name", "Part ID,Part Number,Value,\x1B[2J\x07\r\n", 1,
         "unknown column \"<byte 1Bh>[2J<byte 07h>\""},
        {"a column name of other bytes", "Part ID,Part Number,Value,Pr\xC3\xA9is\r\n", 1,
         "unknown column \"Pr<byte C3h><byte A9h>is\""},
        {"too many values", head + "R1,CRF,10k\r\nR2,CRF,10k,extra\r\n", 3, "4 values, but the first line names 3 columns"},
        {"too few values", head + "R1,CRF\r\n", 2, "2 values, but the first line names 3 columns"},
        {"empty file", "", 1, "the file is empty"},
        {"quoted value never closed", head + "R1,\"CRF,10k\r\nR2,,\r\n", 2, "a quoted value is never closed"},
        {"quote inside a value", head + "R1,C\"RF,10k\r\n", 2, "a quote inside a value"},
        {"text after a closing quote", head + "R1,\"CRF\"x,10k\r\n", 2, "text after a quoted value's closing quote"},
        {"line counted inside a quoted value", head + "R1,\"a\r\nb\"x,\r\n", 3, "text after a quoted value's"},
    };
    for (const Case& c : cases) {
        // The two sevens are a marker: a refused import must leave the caller's bytes as they
        // were, even when good rows came before the bad one, as in the first case.
        std::vector<uint8_t> out{7, 7};
        CsvProblem problem;
        // EXPECT rather than ASSERT, so one failing case does not keep the rest of the table from
        // running.
        EXPECT_FALSE(CsvToBook(BookKind::Parts, c.csv, out, problem)) << c.name;
        EXPECT_EQ(c.line, problem.line) << c.name << ": " << problem.message;
        EXPECT_NE(std::string::npos, problem.message.find(c.message)) << c.name << ": got \"" << problem.message << '"';
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<uint8_t>{7, 7}), out) << c.name << ": the output was touched";
    }
}

}  // namespace
