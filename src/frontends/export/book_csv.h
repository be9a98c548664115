// The two record books as CSV (RFC 4180) and back: a header row of the
// field names the program shows, then one row per record in file order.
// A CSV made elsewhere is checked whole before anything is made of it:
// columns in any order, each field's column once and no other, every value
// within its field's capacity and of the characters the program's entry
// accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class BookKind { TestPoints, Parts };

// The size of one record of the book.
size_t BookRecordSize(BookKind kind);

// The whole records of a book file's bytes as CSV, lines ending in CR LF.
// Texts are as their length bytes give them; a value with a comma, a quote,
// a line break or a blank at either end is quoted.
std::string BookToCsv(BookKind kind, const std::vector<uint8_t>& fileBytes);
// The same in pieces, for a book read a part at a time: the header row, and
// the rows of the whole records in size bytes.
std::string BookCsvHeader(BookKind kind);
std::string BookCsvRows(BookKind kind, const uint8_t* bytes, size_t size);

// What is wrong with a CSV: the line (from 1) of the row it is in, and why.
struct CsvProblem {
    int line = 0;
    std::string message;
};

// The CSV as the book file's bytes: each record as the entry form makes
// it, every byte a space and then the values typed in. False, with the
// first problem, when the CSV cannot be taken whole.
bool CsvToBook(BookKind kind, const std::string& csv, std::vector<uint8_t>& fileBytes, CsvProblem& problem);
