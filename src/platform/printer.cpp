// Stands in for the first parallel printer. The text the program sends to
// LPT1 is appended to a print file (LPT1.PRN on drive C: unless a front-end
// names another), and the BIOS status byte is whatever the front-end or a
// script set. The file is created by the first write, so a run that prints
// nothing leaves no file behind; every write goes straight to the host file
// so the printout is complete even when the program ends abruptly. A write
// is whole or not there: one that fails part way is cut back off the file,
// so the earlier jobs and the text taken so far stay sound.
//
// With a print command set, the text of a print run is gathered instead and
// handed to the command as one job when the run is over. The command is run
// directly (no shell reads it), with the job on its standard input.
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/dosfile.h"

extern char** environ;

namespace {

struct PrinterState {
    uint8_t status = PrinterReadyStatus;
    std::string output;          // host path; empty for LPT1.PRN on drive C:
    int fd = -1;                 // the print file; -1 until the first write
    std::vector<std::string> command;  // print command; empty for the print file
    std::string job;             // text of the print run not yet handed over
    std::vector<pid_t> running;  // print commands not yet reaped
    uint32_t operations = 0;     // print file operations, counted for the failure hook
    uint32_t failAt = 0;         // the operation that fails; 0 none
};
PrinterState lpt;

void CloseOutput() {
    if (lpt.fd >= 0) close(lpt.fd);
    lpt.fd = -1;
}

// Counts one print file operation; true when it is the one the hook names.
bool InjectedFault() {
    ++lpt.operations;
    return lpt.failAt != 0 && lpt.operations == lpt.failAt;
}

bool WriteAll(const char* data, size_t size) {
    for (size_t at = 0; at < size;) {
        ssize_t n = write(lpt.fd, data + at, size - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

bool WriteToFile(const std::string& text) {
    if (lpt.fd < 0) {
        if (InjectedFault()) return false;
        std::string path = lpt.output.empty() ? DriveRoot() + "/LPT1.PRN" : lpt.output;
        lpt.fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (lpt.fd < 0) return false;
    }
    struct stat before {};
    bool put = fstat(lpt.fd, &before) == 0;
    if (put) {
        const bool fault = InjectedFault();
        put = WriteAll(text.data(), fault ? text.size() / 2 : text.size()) && !fault;
        // What a failed write left is cut off again.
        if (!put && ftruncate(lpt.fd, before.st_size) != 0)
            std::fprintf(stderr, "telmox: a failed print left part of its text in the print file\n");
    }
    if (put) return true;
    // A file that failed once is opened afresh for the next text.
    CloseOutput();
    return false;
}

void ReapJobs(bool wait) {
    for (size_t i = 0; i < lpt.running.size();) {
        int status = 0;
        pid_t done = waitpid(lpt.running[i], &status, wait ? 0 : WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        // The command may have been changed since it was started: no name here.
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            std::fprintf(stderr, "telmox: the print command failed on a print job\n");
        lpt.running.erase(lpt.running.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The job goes to the command through an unlinked temporary file, so the
// program never waits on a slow command and the command may outlive it.
bool SpawnJob(const std::string& job) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/telmox-print-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0) return false;
    unlink(path.c_str());
    bool written = true;
    for (size_t at = 0; at < job.size() && written;) {
        ssize_t n = write(fd, job.data() + at, job.size() - at);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<size_t>(n);
    }
    if (!written || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return false;
    }
    std::vector<char*> argv;
    for (std::string& a : lpt.command) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDIN_FILENO);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    if (err != 0) {
        std::fprintf(stderr, "telmox: print command %s could not be started: %s\n", argv[0], std::strerror(err));
        return false;
    }
    lpt.running.push_back(pid);
    return true;
}

}  // namespace

// The channel is open for the whole run; the print file itself waits for
// the first character.
void PrinterOpen() {}

bool PrinterWrite(const std::string& text) {
    if (text.empty()) return true;
    if (!lpt.command.empty()) {
        lpt.job += text;
        return true;
    }
    return WriteToFile(text);
}

void PrinterEndJob() {
    if (lpt.job.empty()) return;
    ReapJobs(false);
    std::string job;
    job.swap(lpt.job);
    // A job the command cannot take is kept in the print file, not lost.
    if (!SpawnJob(job)) {
        if (WriteToFile(job))
            std::fprintf(stderr, "telmox: the print job went to the print file instead\n");
        else
            std::fprintf(stderr, "telmox: the print job was lost: the print file cannot be written either\n");
    }
}

void PrinterWaitJobs() { ReapJobs(true); }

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

// Print commands still running are kept, to be reaped later.
void ResetPrinter() {
    CloseOutput();
    std::vector<pid_t> running = std::move(lpt.running);
    lpt = PrinterState{};
    lpt.running = std::move(running);
}
