// Stands in for the first parallel printer. The text the program sends to
// LPT1 is appended to a print file (LPT1.PRN on drive C: unless a front-end
// names another), and the BIOS status byte is whatever the front-end or a
// script set. The file is created by the first write, so a run that prints
// nothing leaves no file behind; every write is flushed so the printout is
// complete even when the program ends abruptly.
//
// With a print command set, the text of a print run is gathered instead and
// handed to the command as one job when the run is over. The command is run
// directly (no shell reads it), with the job on its standard input.
#include "platform/printer.h"

#include <fcntl.h>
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
    std::FILE* file = nullptr;
    std::vector<std::string> command;  // print command; empty for the print file
    std::string job;             // text of the print run not yet handed over
    std::vector<pid_t> running;  // print commands not yet reaped
};
PrinterState lpt;

void CloseOutput() {
    if (lpt.file != nullptr) std::fclose(lpt.file);
    lpt.file = nullptr;
}

bool WriteToFile(const std::string& text) {
    if (lpt.file == nullptr) {
        std::string path = lpt.output.empty() ? DriveRoot() + "/LPT1.PRN" : lpt.output;
        lpt.file = std::fopen(path.c_str(), "ab");
        if (lpt.file == nullptr) return false;
    }
    const bool put = std::fwrite(text.data(), 1, text.size(), lpt.file) == text.size();
    const bool flushed = std::fflush(lpt.file) == 0;
    if (put && flushed) return true;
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
