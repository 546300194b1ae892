// Times the export of the example's three graphs, with their wells and the
// legend, at the default 160 x 110 mm (PNG at 300 dpi), in the report style
// beside the classic one, for each format: the figures drawn in memory
// (DrawFigure) and the figures written to files (ExportGraph, which adds the
// file system's own time).  Prints the median of each and the ratio
// report / classic, whose goal is at most 1.5.  The two styles take turns,
// so that both see the same machine.  Runs headless unless a display is
// chosen: build/bin/figure_bench [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "graphs/receptors.h"
#include "output/export_graph.h"
#include "platform/testing/testing.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.5;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return in && out;
}

// The model run on the example in the current folder: EXAMPLE.DAT and
// EXAMPLE.receptors.csv beside the parameters and the wells.
bool RunExample()
{
    if (!CopyFile(EXAMPLES_DIR "/EXAMPLE.PAR", "EXAMPLE.PAR") ||
        !CopyFile(EXAMPLES_DIR "/EXAMPLE.wells.csv", "EXAMPLE.wells.csv"))
        return false;
    std::vector<std::string> args{KESTRUNE_BINARY, "EXAMPLE.PAR",       "EXAMPLE.DAT",
                                  "EXAMPLE.TXT",   "EXAMPLE.wells.csv", "EXAMPLE.receptors.csv"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The three graphs drawn once in the format of `file` (by its extension),
// and written to it when `write`; the milliseconds taken, or -1 when one
// was not made.
double ExportThree(const char* file, bool write, const GRAPHSTYLE* style)
{
    GRAPHSNAPSHOT snapshots[3]{};
    for (int kind = 0; kind < 3; ++kind) CopyGraphData(kind, &snapshots[kind]);
    Clock::time_point start = Clock::now();
    for (int kind = 0; kind < 3; ++kind) {
        // The Y transects show no wells.
        const RECEPTOR* wells = kind == 1 ? nullptr : ReceptorData.rows;
        int wellCount = kind == 1 ? 0 : ReceptorData.count;
        if (write) {
            if (!ExportGraph(nullptr, kind, &snapshots[kind], file, kFigureDefaultWidth,
                             kFigureDefaultHeight, kFigureDefaultDpi, wells, wellCount, style))
                return -1;
            continue;
        }
        DWORD size = 0;
        HGLOBAL block =
            DrawFigure(kind, &snapshots[kind], FigureFormat(file), kFigureDefaultWidth,
                       kFigureDefaultHeight, kFigureDefaultDpi, &size, wells, wellCount, style);
        if (!block) return -1;
        GlobalFree(block);
    }
    return Since(start);
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformStartForTests(argc, argv);
    AppState.hInst = nullptr;
    if (!InitApplication(nullptr)) {
        std::fprintf(stderr, "cannot start the interface\n");
        return 1;
    }
    SetDefaultFonts();
    // Messages would wait for a person; here they are errors.
    PlatformSetModalHandler([](ModalEvent& e) {
        std::fprintf(stderr, "figure_bench: %s\n", e.text.c_str());
        e.answer = IDOK;
    });

    char folder[] = "/tmp/qv_figure_bench_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    if (!RunExample() || !LoadGraphData(nullptr, "EXAMPLE.DAT") ||
        LoadReceptors("EXAMPLE.receptors.csv", "EXAMPLE.DAT") <= 0) {
        std::fprintf(stderr, "cannot run the example with its wells (%s)\n", KESTRUNE_BINARY);
        return 1;
    }
    AppState.bShowLegend = 1;
    AppState.bShowWells = 1;
    std::printf("the example's three graphs, %d wells, legend, %d x %d mm, PNG at %d dpi; %d rounds\n",
                ReceptorData.count, kFigureDefaultWidth, kFigureDefaultHeight, kFigureDefaultDpi,
                rounds);

    const GRAPHSTYLE report{1, 0, 0};
    for (bool write : {false, true})
        for (const char* file : {"figure.svg", "figure.pdf", "figure.png"}) {
            std::vector<double> classicMs, reportMs;
            // One of each first, unmeasured, so that fonts and caches are warm.
            if (ExportThree(file, write, nullptr) < 0 || ExportThree(file, write, &report) < 0) {
                std::fprintf(stderr, "cannot export %s\n", file);
                return 1;
            }
            for (int i = 0; i < rounds; ++i) {
                classicMs.push_back(ExportThree(file, write, nullptr));
                reportMs.push_back(ExportThree(file, write, &report));
            }
            double classic = Median(classicMs), styled = Median(reportMs);
            double ratio = styled / classic;
            std::printf(
                "%-4s %-7s  classic %8.2f ms  report %8.2f ms  report/classic %.2f  (goal %.1f: %s)\n",
                file + 7, write ? "written" : "drawn", classic, styled, ratio, kGoal,
                ratio <= kGoal ? "met" : "MISSED");
            std::remove(file);
        }
    for (const char* name :
         {"EXAMPLE.PAR", "EXAMPLE.wells.csv", "EXAMPLE.DAT", "EXAMPLE.TXT", "EXAMPLE.receptors.csv"})
        std::remove(name);
    if (chdir("/") == 0) rmdir(folder);
    PlatformSetModalHandler(nullptr);
    return 0;
}
