// The drawing's print on the host (see drawing_printer.h).
#include "frontends/host/drawing_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "frontends/host/command_line.h"
#include "frontends/host/host_files.h"
#include "pictures/drawing_pdf.h"
#include "platform/dosfile.h"

extern char** environ;

namespace {

DrawingPrintSetup Setup;

// A name the message box shows whole.
constexpr size_t ShownNameMax = 30;

std::string Shown(const std::string& text) {
    return text.size() <= ShownNameMax ? text : text.substr(0, ShownNameMax - 3) + "...";
}

// The drawing as a PDF at path.
bool WritePdf(const std::string& path, std::string& reason) {
    return WriteDrawingPdf(path, Setup.paper, std::string("telmox ") + TelmoxVersion(), reason);
}

// Whether a program of this name is on the PATH.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    const std::string dirs = path;
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > at ? dirs.substr(at, end - at) : ".";
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Runs the command with the file at path on its standard input and gives it
// the setup's time: "" when it took the job (it exited 0, or is still
// working on it), else why not.
std::string RunCommand(const std::vector<std::string>& command, const std::string& path) {
    const int job = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (job < 0) return std::strerror(errno);
    std::vector<char*> argv;
    for (const std::string& w : command) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job, STDIN_FILENO);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(job);
    if (err != 0) return std::string("cannot start: ") + std::strerror(err);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Setup.waitMs);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return "";
        // Still at it when the time is up: it has the job, and the zombie
        // goes with the next print or the end of the run.
        if (std::chrono::steady_clock::now() >= until) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    return "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Keeps the PDF as NAME.PDF on drive C:; "" when written, else why not.
std::string KeepBesideDrawing(std::string& where) {
    where = DrawingPdfName();
    std::string host, reason;
    if (!ResolveDosPath(where, host, true)) return "drive C: has no place for " + where;
    struct stat st{};
    if (lstat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return where + " is not a file";
    if (!WriteThroughTemporary(host, [&](const std::string& temp) { return WritePdf(temp, reason); }, reason))
        return reason;
    return "";
}

}  // namespace

bool PaperNamed(const std::string& name, Paper& paper) {
    std::string v = name;
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (v != "a4" && v != "letter") return false;
    paper = v == "a4" ? Paper::A4 : Paper::Letter;
    return true;
}

void SetDrawingPrintSetup(const DrawingPrintSetup& setup) { Setup = setup; }

std::string PrintDrawingOnHost() {
    // The print commands of earlier prints that were still at it.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::vector<std::string> command = Setup.command;
    if (command.empty() && Setup.lookForLp && OnPath("lp")) command = {"lp"};
    std::string refused;
    if (!command.empty()) {
        const char* dir = std::getenv("TMPDIR");
        std::string temp = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/telmox-print-XXXXXX";
        const int fd = mkstemp(temp.data());
        if (fd >= 0) {
            close(fd);
            std::string reason;
            refused = WritePdf(temp, reason) ? RunCommand(command, temp) : reason;
            std::remove(temp.c_str());
        } else {
            refused = std::string("no temporary file: ") + std::strerror(errno);
        }
        if (refused.empty()) return "The drawing went to the printer\n(" + Shown(command[0]) + ").";
    }
    std::string where;
    const std::string failed = KeepBesideDrawing(where);
    const std::string why = command.empty() ? "No printer:\n" : Shown(command[0]) + " " + Shown(refused) + ":\n";
    if (!failed.empty()) return why + "the PDF is lost (" + Shown(failed) + ").";
    return why + "the PDF is " + where + " beside the drawing.";
}
