// Figures for the recovery file of a 10000-record drawing (wanted under
// 5 ms on the drawing's path): what a main-loop pass pays when the file is
// due (the drawing encoded and handed to the writer's thread), and the whole
// write the writer does (through a temporary, flushed to the disk and
// renamed), which is also what a signal or a close pays at once. And the
// aliases of a folder of 5000 and of 40000 long names of one stem, as the
// drive makes them when it first looks into the folder. They report; they
// never fail a run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "bench_drawing.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/recovery_file.h"
#include "store/recovery.h"
#include "store/vector_store.h"
#include "../tests/support/editor_machine.h"

namespace fs = std::filesystem;

namespace {

std::string ScratchFolder(const char* tag) {
    std::string pattern = (fs::temp_directory_path() / (std::string("telmox-bench-") + tag + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void RecoveryWrite(benchmark::State& state, bool onDrawingPath) {
    const std::string drive = ScratchFolder("recovery");
    MachineSetup setup;
    setup.driveRoot = drive;
    StartEditorMachine(false, setup);
    SetRecoveryKept(true);
    FillStoreInView(7);
    for (auto _ : state) {
        ++StoreRevision;   // a change not yet in the file
        MarkDrawingChanged();
        if (onDrawingPath) {
            KeepRecovery();
            state.PauseTiming();
            FinishRecoveryWrites();
            // The next pass finds the file due at once.
            DiscardRecovery();
            state.ResumeTiming();
        } else {
            KeepRecoveryNow();
        }
    }
    state.counters["records"] = UsedCount;
    state.counters["file_bytes"] = static_cast<double>((UsedCount + 1) * VectorRecordSize);
    DiscardRecovery();
    SetRecoveryKept(false);
    ReleaseEditorMachine();
    fs::remove_all(drive);
}

void BM_RecoveryOnTheDrawingPath10000(benchmark::State& state) { RecoveryWrite(state, true); }
void BM_RecoveryWholeWrite10000(benchmark::State& state) { RecoveryWrite(state, false); }

// A folder of n long names of one stem ("photo 00001.jpg" ...), the drive's
// aliases made anew each time.
void BM_AliasesOfLongNames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string folder = ScratchFolder("aliases");
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/photo %05d.jpg", i);
        const int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    }
    size_t names = 0;
    for (auto _ : state) {
        ForgetDosNames();
        names = DosNamesOf(folder).size();
    }
    state.counters["names"] = static_cast<double>(names);
    ForgetDosNames();
    fs::remove_all(folder);
}

// A name looked up in a folder of n long names whose aliases the drive has
// made already, as every file operation on the drive looks up its path;
// the folder left alone long enough for its time to be trusted.
void BM_LookupInAFolderOfLongNames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string folder = ScratchFolder("lookups");
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/photo %05d.jpg", i);
        const int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    }
    ForgetDosNames();
    const std::string alias = DosNamesOf(folder).back().first;
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    std::string host;
    for (auto _ : state) benchmark::DoNotOptimize(FindDosName(folder, alias, host));
    state.counters["names"] = static_cast<double>(n);
    ForgetDosNames();
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_LookupInAFolderOfLongNames)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecoveryOnTheDrawingPath10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWholeWrite10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AliasesOfLongNames)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);
