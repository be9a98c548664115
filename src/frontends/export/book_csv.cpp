// Record books as CSV and back (see book_csv.h). The records' layout, field
// names and capacities are the record format's; this file only reads and
// writes the CSV around them.
#include "frontends/export/book_csv.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "formats/csv_cell.h"
#include "formats/record_format.h"
#include "toolkit/line_input.h"

namespace {

// What the CSV side needs of each book's record.
template <class Record>
struct Book;

// CsvHeader, CsvRows and FromCsv are written once over Book and reach a record kind through these
// members alone, so another book needs its own specialisation with the same five, plus a case in
// the BookKind functions at the end.
template <>
struct Book<TestPointRecord> {
    static constexpr size_t Size = TestPointRecordSize;
    static constexpr const auto& Fields = TestPointFields;
    static void Decode(const uint8_t* in, TestPointRecord& r) { DecodeTestPointRecord(in, r); }
    static void Encode(const TestPointRecord& r, uint8_t* out) { EncodeTestPointRecord(r, out); }
    static TestPointRecord Blank() { return BlankTestPointRecord(); }
};

template <>
struct Book<PartRecord> {
    static constexpr size_t Size = PartRecordSize;
    static constexpr const auto& Fields = PartFields;
    static void Decode(const uint8_t* in, PartRecord& r) { DecodePartRecord(in, r); }
    static void Encode(const PartRecord& r, uint8_t* out) { EncodePartRecord(r, out); }
    static PartRecord Blank() { return BlankPartRecord(); }
};

// A column name as a message shows it: a byte that is not plain printable
// ASCII (an escape sequence would act on the terminal) as "<byte 1Bh>".
std::string Shown(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // Where char is signed, a byte such as E9h would be negative; as uint8_t it is 233, which
        // the range test and the two hex digits below both need.
        const auto u = static_cast<uint8_t>(ch);
        if (u >= 0x20 && u < 0x7F) {
            out += ch;
            continue;
        }
        char shown[16];
        std::snprintf(shown, sizeof shown, "<byte %02Xh>", u);
        out += shown;
    }
    return out;
}

// Names go out in the order of the field table, the same order CsvRows takes its values in, so
// header and rows agree without any lookup.
template <class Record>
std::string CsvHeader() {
    using B = Book<Record>;
    std::string out;
    for (size_t k = 0; k < B::Fields.size(); ++k) {
        if (k > 0) out += ',';
        AppendCsvCell(out, B::Fields[k].name);
    }
    out += CsvLineEnd;
    return out;
}

template <class Record>
std::string CsvRows(const uint8_t* bytes, size_t size) {
    using B = Book<Record>;
    std::string out;
    // The test on at + Size leaves out a torn last record: with records of 100 bytes, 250 bytes
    // give rows from 0 and 100, and the last 50 bytes give none.
    for (size_t at = 0; at + B::Size <= size; at += B::Size) {
        Record r{};
        B::Decode(bytes + at, r);
        for (size_t k = 0; k < B::Fields.size(); ++k) {
            if (k > 0) out += ',';
            // Values pass through CsvNeutralised here and through CsvUnmarked in FromCsv, so a
            // change to either has to be weighed against the trip out and back.
            AppendCsvCell(out, CsvNeutralised(FieldText(r, static_cast<int>(k))));
        }
        out += CsvLineEnd;
    }
    return out;
}

// One row of the CSV and the line it starts on.
struct CsvRow {
    int line;
    std::vector<std::string> values;
};

// Splits RFC 4180 text into rows. Lines end in CR LF, LF or CR; the last
// line needs no end. False with the problem on a quote out of place or a
// quoted value that never ends.
bool SplitCsv(const std::string& text, std::vector<CsvRow>& rows, CsvProblem& problem) {
    size_t i = 0;
    // A byte order mark, as spreadsheets write one, is not part of the header.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    int line = 1;
    const size_t n = text.size();
    auto lineEnd = [&](size_t at) { return at < n && (text[at] == '\r' || text[at] == '\n'); };
    // Call only with i on a line end. CR LF is stepped over as one end, so line goes up by one,
    // not two.
    auto skipLineEnd = [&]() {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
    };
    while (i < n) {
        // The row takes its line number before any value is read, because a quoted value may hold
        // line breaks and move line on; problems found later in the row still point at its start.
        CsvRow row{line, {}};
        for (;;) {
            std::string value;
            if (i < n && text[i] == '"') {
                // An unclosed quote swallows the rest of the text, so by the time it is noticed
                // line is at the end; the line of the opening quote is what helps the user.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        problem = {opened, "a quoted value is never closed"};
                        return false;
                    }
                    if (text[i] == '"') {
                        // A doubled quote stands for one quote in the value: "a""b" in the file is
                        // read as a"b. A single one ends the value.
                        if (i + 1 < n && text[i + 1] == '"') {
                            value += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line breaks inside quotes stay in the value and are still counted. The CR of
                    // a CR LF is passed over here because its LF, next time round, does the
                    // counting; a lone CR counts itself.
                    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= n || text[i + 1] != '\n'))) ++line;
                    value += text[i++];
                }
                if (i < n && text[i] != ',' && !lineEnd(i)) {
                    problem = {line, "text after a quoted value's closing quote"};
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && !lineEnd(i)) {
                    if (text[i] == '"') {
                        problem = {line, "a quote inside a value that does not start with one"};
                        return false;
                    }
                    value += text[i++];
                }
            }
            row.values.push_back(value);
            // After a comma the loop reads another value even at the end of a line or of the text,
            // so "a," is two values, the second empty.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        // A blank line becomes a row with one empty value, not nothing; under a header of several
        // columns FromCsv then refuses it for its count. A line end closing the text adds no row.
        rows.push_back(row);
        if (i < n) skipLineEnd();
    }
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Works in three stages: split the text, match the header to the fields, then build the records in
// a local buffer. Each failure returns before bytes is touched, so the caller's old contents
// survive a bad CSV.
template <class Record>
bool FromCsv(const std::string& csv, std::vector<uint8_t>& bytes, CsvProblem& problem) {
    using B = Book<Record>;
    constexpr size_t FieldCount = B::Fields.size();
    std::vector<CsvRow> rows;
    if (!SplitCsv(csv, rows, problem)) return false;
    if (rows.empty()) {
        problem = {1, "the file is empty: the first line must name the columns"};
        return false;
    }

    // The header: which field each column is.
    const CsvRow& header = rows[0];
    std::vector<int> fieldOfColumn;
    std::array<bool, FieldCount> named{};
    for (const std::string& name : header.values) {
        int found = -1;
        for (size_t k = 0; k < FieldCount; ++k)
            if (Lower(name) == Lower(B::Fields[k].name)) found = static_cast<int>(k);
        if (found < 0) {
            problem = {header.line, "unknown column \"" + Shown(name) + "\""};
            return false;
        }
        if (named[static_cast<size_t>(found)]) {
            problem = {header.line, "column \"" + Shown(name) + "\" is named twice"};
            return false;
        }
        named[static_cast<size_t>(found)] = true;
        fieldOfColumn.push_back(found);
    }
    // Unknown and repeated names were refused above, so once this loop passes the header is
    // exactly the fields in some order, and fieldOfColumn has one entry for each.
    for (size_t k = 0; k < FieldCount; ++k) {
        if (!named[k]) {
            problem = {header.line, std::string("no column \"") + B::Fields[k].name + "\""};
            return false;
        }
    }

    std::vector<uint8_t> out;
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // This must come before the values are read: the loop below uses the value's position as
        // an index into fieldOfColumn, which has as many entries as the header has columns.
        if (row.values.size() != header.values.size()) {
            problem = {row.line, std::to_string(row.values.size()) + " values, but the first line names " +
                                     std::to_string(header.values.size()) + " columns"};
            return false;
        }
        Record rec = B::Blank();
        for (size_t c = 0; c < row.values.size(); ++c) {
            // Capacity and characters are checked on the value after CsvUnmarked, so whatever that
            // takes off does not count towards the length.
            const std::string v = CsvUnmarked(row.values[c]);
            const RecordField& field = B::Fields[static_cast<size_t>(fieldOfColumn[c])];
            if (v.size() > field.capacity) {
                problem = {row.line, std::string(field.name) + " is " + std::to_string(v.size()) +
                                         " characters long; it holds " + std::to_string(field.capacity)};
                return false;
            }
            for (char ch : v) {
                const auto u = static_cast<uint8_t>(ch);
                if (!CharacterAccepted(InputText, u)) {
                    char shown[16];
                    if (u >= 0x20 && u < 0x7F) std::snprintf(shown, sizeof shown, "\"%c\"", ch);
                    else std::snprintf(shown, sizeof shown, "byte %02Xh", u);
                    problem = {row.line, std::string(field.name) + " holds " + shown +
                                             ", which the entry does not take (blank to \"z\" only)"};
                    return false;
                }
            }
            SetFieldText(rec, fieldOfColumn[c], v);
        }
        // The offset is kept rather than a pointer, since resize may move the buffer; out.data()
        // is read again after it.
        const size_t at = out.size();
        out.resize(at + B::Size);
        B::Encode(rec, out.data() + at);
    }
    // Reached only when every row has passed. A CSV with just a header gets here with no records
    // and gives an empty book, which is a success.
    bytes.swap(out);
    return true;
}

}  // namespace

// Here and in the functions below, a kind other than TestPoints is handled as the parts list, so a
// third BookKind would need each of these choices changed.
size_t BookRecordSize(BookKind kind) {
    return kind == BookKind::TestPoints ? TestPointRecordSize : PartRecordSize;
}

std::string BookCsvHeader(BookKind kind) {
    return kind == BookKind::TestPoints ? CsvHeader<TestPointRecord>() : CsvHeader<PartRecord>();
}

// Bytes after the last whole record are dropped without a word, so a caller reading in pieces must
// carry them over to its next call, as WriteBookCsv does.
std::string BookCsvRows(BookKind kind, const uint8_t* bytes, size_t size) {
    return kind == BookKind::TestPoints ? CsvRows<TestPointRecord>(bytes, size) : CsvRows<PartRecord>(bytes, size);
}

std::string BookToCsv(BookKind kind, const std::vector<uint8_t>& fileBytes) {
    return BookCsvHeader(kind) + BookCsvRows(kind, fileBytes.data(), fileBytes.size());
}

bool CsvToBook(BookKind kind, const std::string& csv, std::vector<uint8_t>& fileBytes, CsvProblem& problem) {
    return kind == BookKind::TestPoints ? FromCsv<TestPointRecord>(csv, fileBytes, problem)
                                        : FromCsv<PartRecord>(csv, fileBytes, problem);
}
