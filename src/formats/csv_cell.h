// A value as one cell of a CSV file (RFC 4180), safe to open in a
// spreadsheet: the record books' CSV and the bill of materials write their
// cells through it, and the books' reader takes its mark off again.
#pragma once

#include <string>

// Lines of the CSV files end so.
constexpr const char* CsvLineEnd = "\r\n";

// A spreadsheet takes a cell starting with one of "=+-@", a tab or a CR for
// a formula (=HYPERLINK(...) and the like). Such a value is written behind
// an apostrophe, which spreadsheets show as text and do not evaluate. A
// value whose own apostrophes stand before such a character gets one more,
// so the reader takes exactly the added mark off.
std::string CsvNeutralised(const std::string& v);
// The value read back: one mark before such a character taken off.
std::string CsvUnmarked(const std::string& v);

// Appends v as a cell, quoted when it holds a comma, a quote or a line
// break or has a blank at either end. The caller neutralises values first
// (a header's names need it not).
void AppendCsvCell(std::string& out, const std::string& v);
