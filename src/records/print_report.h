// Printing a record book of the current schematic on LPT1: the readiness
// prompt, the BIOS printer status test and the report itself (a short
// header, every record as labelled lines, rules between records and form
// feeds by a line count).
#pragma once

#include <cstdint>

constexpr int ReportTestPoints = 1;   // any other kind prints the parts list
constexpr int ReportParts = 2;

// The Special menu's "Print testpoint data" (kind 1) and "prInt parts list" (2).
void PrintRecords(int kind);

// The printer status codes, from the status byte of printer 0.
constexpr int PrinterIsReady = 0;
constexpr int PrinterOutOfPaper = 1;
constexpr int PrinterOffLine = 2;
constexpr int PrinterBusy = 3;
constexpr int PrinterIoError = 4;
int PrinterStatus();
// The code a status byte gives: the tests in the order above, the first
// that holds.
int PrinterStatusCode(uint8_t statusByte);
bool PrinterReady();
