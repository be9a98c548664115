// Text for the host's files: the drawing's characters and the schematic's
// file name made into UTF-8 for an SVG, a PDF's text and its metadata.
#pragma once

#include <cstdint>
#include <string>

// Code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(const std::string& bytes);

// A host file name as UTF-8: kept when it already is, else read as code
// page 437, as a name from the DOS program's disks is.
std::string NameAsUtf8(const std::string& bytes);

// A host file name in the program's own characters, for its screen: UTF-8
// read as such, a character code page 437 lacks shown as '?'; a name that
// is not UTF-8 kept as code page 437 bytes, as NameAsUtf8 reads it; control
// characters as '?'.
std::string NameAsCp437(const std::string& bytes);

// The drawing's name as its user knows it, the one the window's title
// shows: the host file's own name where drive C: shows it under an alias
// (fileName "MY62CF~1.SCH", hostName "my amplifier.sch"), else the DOS
// file name; as UTF-8 for the host's title and message boxes, as code page
// 437 for the program's screen.
std::string DrawingNameAsUtf8(const std::string& fileName, const std::string& hostName);
std::string DrawingNameAsCp437(const std::string& fileName, const std::string& hostName);

// The code points of UTF-8 text, for files that spell text otherwise (a
// PDF's UTF-16 strings); a byte that starts no well-formed character stands
// for U+FFFD.
std::u32string CodePointsOf(const std::string& utf8);

// The Unicode character a code page 437 byte shows.
char32_t Cp437CodePoint(uint8_t byte);
