// Stands in for the first parallel printer. The text the program sends to
// LPT1 is appended to a print file (LPT1.PRN on drive C: unless a front-end
// names another), and the BIOS status byte is whatever the front-end or a
// script set. The file is created by the first write, so a run that prints
// nothing leaves no file behind; every write goes straight to the host file
// so the printout is complete even when the program ends abruptly. A write
// is whole or not there: one that fails part way is cut back off the file,
// so the earlier jobs and the text taken so far stay sound. The print file
// is opened as drive C:'s files are: never blocking, only a regular file,
// and LPT1.PRN never through a link that leads off the drive.
//
// With a print command set, the text of a print run is gathered instead (in
// an unnamed host file, so a huge report costs no memory) and handed to the
// command as one job when the run is over. The command is run directly (no
// shell reads it), with the job on its standard input. A job the command
// does not take (it cannot be started, exits with an error or dies) goes to
// the print file whole, and the program is told so.
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <utility>

#include "platform/dosfile.h"

extern char** environ;

namespace {

struct RunningJob {
    pid_t pid;
    int job;    // the job's host file, kept for the print file should the command fail
};

struct PrinterState {
    uint8_t status = PrinterReadyStatus;
    std::string output;          // host path; empty for LPT1.PRN on drive C:
    int fd = -1;                 // the print file; -1 until the first write
    bool created = false;        // the print file was made by this run and holds nothing yet
    std::string opened;          // the real path of the print file
    int failure = 0;             // DOS status of the last text the printer could not take
    std::vector<std::string> command;  // print command; empty for the print file
    int job = -1;                // the print run gathered so far; -1 for none
    std::vector<RunningJob> running;   // print commands not yet reaped
    std::deque<PrinterNotice> notices;
    int takeWaitMs = 2000;       // how long a finished print run waits for its command
    int exitWaitMs = 3000;       // how long the end of the program waits for the commands
    uint32_t operations = 0;     // print file operations, counted for the failure hook
    uint32_t failAt = 0;         // the operation that fails; 0 none
};
PrinterState lpt;

constexpr const char* DefaultPrintFile = "LPT1.PRN";

void CloseOutput() {
    if (lpt.fd >= 0) close(lpt.fd);
    lpt.fd = -1;
    lpt.created = false;
}

// Counts one print file operation; true when it is the one the hook names.
bool InjectedFault() {
    ++lpt.operations;
    return lpt.failAt != 0 && lpt.operations == lpt.failAt;
}

bool WriteAll(int fd, const char* data, size_t size) {
    for (size_t at = 0; at < size;) {
        ssize_t n = write(fd, data + at, size - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

// The job file's bytes appended to fd; a fault puts out half of the first
// piece and stops.
bool CopyJob(int job, int fd, bool fault) {
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(job, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (fault) {
            WriteAll(fd, buffer, static_cast<size_t>(n) / 2);
            return false;
        }
        if (!WriteAll(fd, buffer, static_cast<size_t>(n))) return false;
        at += n;
    }
}

bool OpenPrintFile() {
    if (lpt.fd >= 0) return true;
    if (InjectedFault()) {
        lpt.failure = DosWriteFailed;
        return false;
    }
    const bool onDrive = lpt.output.empty();
    const std::string path = onDrive ? DriveRoot() + "/" + DefaultPrintFile : lpt.output;
    int status = 0;
    lpt.fd = OpenHostForAppend(path, onDrive, lpt.created, lpt.opened, status);
    if (lpt.fd >= 0) return true;
    // A refused file is access denied; for the rest the printer's word is
    // that it could not write.
    lpt.failure = status == DosAccessDenied ? DosAccessDenied : DosWriteFailed;
    return false;
}

// A print file this run made and that holds nothing goes again, so a print
// that failed from the start leaves no empty file.
void RemoveEmptyPrintFile() {
    struct stat open {}, named {};
    if (fstat(lpt.fd, &open) == 0 && open.st_size == 0 && lstat(lpt.opened.c_str(), &named) == 0 &&
        open.st_ino == named.st_ino && open.st_dev == named.st_dev)
        unlink(lpt.opened.c_str());
}

// Appends the text (or, with text null, the job file) to the print file
// whole, or not at all.
bool AppendWhole(const std::string* text, int job) {
    if (!OpenPrintFile()) return false;
    struct stat before {};
    bool put = fstat(lpt.fd, &before) == 0;
    if (put) {
        const bool fault = InjectedFault();
        if (text != nullptr) put = WriteAll(lpt.fd, text->data(), fault ? text->size() / 2 : text->size()) && !fault;
        else put = CopyJob(job, lpt.fd, fault);
    }
    if (put) {
        lpt.created = false;
        return true;
    }
    lpt.failure = DosWriteFailed;
    // What a failed write left is cut off again.
    if (ftruncate(lpt.fd, before.st_size) != 0)
        std::fprintf(stderr, "telmox: a failed print left part of its text in the print file\n");
    if (lpt.created) RemoveEmptyPrintFile();
    // A file that failed once is opened afresh for the next text.
    CloseOutput();
    return false;
}

std::string PrintFileName() { return lpt.output.empty() ? std::string(DefaultPrintFile) : lpt.output; }

// A job its command did not take goes to the print file, and the program
// hears of it.
void JobNotTaken(int job, const std::string& reason) {
    const bool kept = AppendWhole(nullptr, job);
    close(job);
    const std::string file = PrintFileName();
    std::fprintf(stderr, "telmox: %s; the print job %s %s\n", reason.c_str(),
                 kept ? "went to the print file" : "was lost, as was the print file", file.c_str());
    lpt.notices.push_back({reason + (kept ? ": job saved" : ": job lost"), file});
}

void ReapJobs(bool wait) {
    for (size_t i = 0; i < lpt.running.size();) {
        int status = 0;
        const pid_t done = waitpid(lpt.running[i].pid, &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        if (done < 0 && errno == EINTR) continue;
        const int job = lpt.running[i].job;
        lpt.running.erase(lpt.running.begin() + static_cast<std::ptrdiff_t>(i));
        // A command reaped elsewhere (done < 0) is taken to have printed.
        if (done < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            close(job);
        } else if (done > 0 && WIFEXITED(status)) {
            JobNotTaken(job, "Print command failed (" + std::to_string(WEXITSTATUS(status)) + ")");
        } else {
            JobNotTaken(job, "Print command died");
        }
    }
}

// Waits up to ms for the running commands to finish.
void WaitJobs(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        ReapJobs(false);
        if (lpt.running.empty() || std::chrono::steady_clock::now() >= end) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The print run gathers in an unlinked temporary host file.
bool GatherJob(const std::string& text) {
    if (lpt.job < 0) {
        const char* dir = std::getenv("TMPDIR");
        std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/telmox-print-XXXXXX";
        lpt.job = mkostemp(path.data(), O_CLOEXEC);
        if (lpt.job >= 0) unlink(path.c_str());
    }
    if (lpt.job >= 0 && WriteAll(lpt.job, text.data(), text.size())) return true;
    lpt.failure = DosWriteFailed;
    return false;
}

// Starts the command with the job file on its standard input; the command
// may outlive the program.
bool SpawnJob(int job, pid_t& pid, int& err) {
    if (lseek(job, 0, SEEK_SET) != 0) {
        err = errno;
        return false;
    }
    std::vector<char*> argv;
    for (std::string& a : lpt.command) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job, STDIN_FILENO);
    err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0;
}

}  // namespace

// The channel is open for the whole run; the print file itself waits for
// the first character.
void PrinterOpen() {}

bool PrinterWrite(const std::string& text) {
    if (text.empty()) return true;
    if (!lpt.command.empty()) return GatherJob(text);
    return AppendWhole(&text, -1);
}

int PrinterFailureStatus() { return lpt.failure; }

void PrinterEndJob() {
    if (lpt.job < 0) return;
    ReapJobs(false);
    const int job = lpt.job;
    lpt.job = -1;
    pid_t pid = 0;
    int err = 0;
    if (!SpawnJob(job, pid, err)) {
        std::fprintf(stderr, "telmox: print command %s could not be started: %s\n", lpt.command[0].c_str(),
                     std::strerror(err));
        JobNotTaken(job, "Print command not started");
        return;
    }
    lpt.running.push_back({pid, job});
    // A command that takes its job (lp, lpr) is done at once; one that
    // refuses it is heard of while the user is still at the print.
    WaitJobs(lpt.takeWaitMs);
}

bool PrinterTakeNotice(PrinterNotice& notice) {
    ReapJobs(false);
    if (lpt.notices.empty()) return false;
    notice = lpt.notices.front();
    lpt.notices.pop_front();
    return true;
}

void PrinterFinish() {
    PrinterEndJob();
    WaitJobs(lpt.exitWaitMs);
    if (!lpt.running.empty())
        std::fprintf(stderr, "telmox: the print command is still running with %zu job(s); it goes on without telmox\n",
                     lpt.running.size());
    for (const RunningJob& r : lpt.running) close(r.job);
    lpt.running.clear();
}

void PrinterWaitJobs() { ReapJobs(true); }

void SetPrinterWaits(int takeMs, int exitMs) {
    lpt.takeWaitMs = takeMs;
    lpt.exitWaitMs = exitMs;
}

void FailPrinterOperation(uint32_t nth) {
    lpt.operations = 0;
    lpt.failAt = nth;
}

uint32_t PrinterOperationCount() { return lpt.operations; }

uint8_t PrinterStatusByte() { return lpt.status; }

void SetPrinterStatusByte(uint8_t status) { lpt.status = status; }

void SetPrinterOutput(const std::string& hostPath) {
    CloseOutput();
    lpt.output = hostPath;
}

void SetPrintCommand(const std::vector<std::string>& argv) {
    PrinterEndJob();
    lpt.command = argv;
}

bool SplitCommandWords(const std::string& text, std::vector<std::string>& words, std::string& problem) {
    words.clear();
    std::string word;
    bool inWord = false;   // a word is open, even an empty one ("")
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            if (++i == text.size()) {
                problem = "ends in a backslash";
                return false;
            }
            if (text[i] != '\n') word += text[i];
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            if (end == std::string::npos) {
                problem = "has a ' that is not closed";
                return false;
            }
            word.append(text, i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i == text.size()) {
                    problem = "has a \" that is not closed";
                    return false;
                }
                const char d = text[i];
                if (d == '"') break;
                if (d == '$' || d == '`') {
                    problem = std::string("uses ") + d + ", which only a shell expands";
                    return false;
                }
                if (d == '\\' && i + 1 < text.size() && std::strchr("\"\\$`\n", text[i + 1]) != nullptr) {
                    if (text[++i] != '\n') word += text[i];
                } else {
                    word += d;
                }
            }
        } else if (std::strchr("$`|&;<>()", c) != nullptr) {
            problem = std::string("uses ") + c + ", which only a shell understands; quote it";
            return false;
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return true;
}

// Print commands still running are kept, to be reaped later.
void ResetPrinter() {
    CloseOutput();
    if (lpt.job >= 0) close(lpt.job);
    std::vector<RunningJob> running = std::move(lpt.running);
    lpt = PrinterState{};
    lpt.running = std::move(running);
}
