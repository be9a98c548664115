// The first parallel printer: the DOS device "LPT1" as a text stream, and the
// BIOS printer status (interrupt 17h, function 2). By default the text goes
// to the print file LPT1.PRN on drive C:; a front-end may name another file,
// or a host print command that gets each print run as one job.
// Status byte bits: 80h not busy, 40h acknowledge, 20h out of paper,
// 10h selected, 08h I/O error, 01h time-out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Opened at start-up and kept open for the whole run.
void PrinterOpen();
// Writes text to LPT1 as it is (the caller adds "\r\n" and form feeds).
// False when the printer could not take it: the print file cannot be
// opened or written (a print command's job is only gathered here).
bool PrinterWrite(const std::string& text);
// The DOS status of the last text the printer could not take: 5 for a
// print file refused (not a regular file, a link off drive C:), 101 for one
// that could not be written.
int PrinterFailureStatus();
// Interrupt 17h function 2 for printer 0: the status byte.
uint8_t PrinterStatusByte();

constexpr uint8_t PrinterReadyStatus = 0x90;
constexpr uint8_t PrinterPaperOutStatus = 0xB0;
constexpr uint8_t PrinterOfflineStatus = 0x80;
constexpr uint8_t PrinterBusyStatus = 0x10;
constexpr uint8_t PrinterErrorStatus = 0x98;

// Host side: the status from now on, and where the text goes (a host path;
// empty for LPT1.PRN on drive C:).
void SetPrinterStatusByte(uint8_t status);
void SetPrinterOutput(const std::string& hostPath);
// A host print command (program and its arguments, run without a shell) that
// receives each print run on its standard input; empty for the print file.
void SetPrintCommand(const std::vector<std::string>& argv);
// A print command as it is written in a setting (lpr -P "Office Printer"):
// its words split as a POSIX shell splits them, without a shell: blanks
// separate, '...' keeps everything, "..." keeps all but \" \\ \$ \`, a
// backslash outside quotes keeps the next character. What only a shell can
// do (an unquoted $ ` | & ; < > ( ), an unclosed quote) is refused: false,
// with the reason.
bool SplitCommandWords(const std::string& text, std::vector<std::string>& words, std::string& problem);
// The print run is over: the text gathered since the last job goes to the
// print command, which is given a moment to take it. The machine calls this
// when the program next waits for a key (a report is written without
// reading any); a report may call it at its end.
void PrinterEndJob();
// A job the print command did not take (it could not be started, exited
// with an error or died; heard of now or on a later call) went to the print
// file instead, or was lost when that failed too. Called by the program to
// tell the user, once for each such job: error says what happened and
// whether the job was kept, file names the print file.
struct PrinterNotice {
    std::string error;
    std::string file;
};
bool PrinterTakeNotice(PrinterNotice& notice);
// The front-end at the end of the run: ends the last job and waits a
// little for the commands still running; one that goes on is named on
// standard error.
void PrinterFinish();
// Waits for the print commands started so far to finish (tests).
void PrinterWaitJobs();
// Test hook: how long PrinterEndJob and PrinterFinish wait for the
// commands, in real milliseconds.
void SetPrinterWaits(int takeMs, int exitMs);
// Test hook standing in for a failing print file: the nth print file
// operation from now (1 the next one) fails. Opening the print file and
// each write to it count one each; a failing write puts out the first half
// of its text before it fails, as a disk that fills up does. 0 switches the
// hook off; ResetPrinter does too.
void FailPrinterOperation(uint32_t nth);
// The print file operations counted since the last FailPrinterOperation or
// ResetPrinter.
uint32_t PrinterOperationCount();
void ResetPrinter();
