// Times one paint of a 100-row, five-curve graph into a 1000 x 700 client
// area, and the Graph Results command on a 100 x 100 data file from the
// command to three painted graph windows.  Runs headless unless a display is
// chosen: QT_QPA_PLATFORM=offscreen build/bin/graph_bench [iterations]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "graphs/graph_data.h"
#include "graphs/graph_fonts.h"
#include "platform/testing/testing.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shared by the painting half of the benchmark: FillSnapshot fills it before the window exists,
// and BENCHWNDPROC hands it to PaintGraph at each WM_PAINT. Being static it starts zeroed, so the
// fields FillSnapshot leaves alone stay zero.
GRAPHSNAPSHOT BenchSnapshot;

LRESULT BENCHWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) return PaintGraph(hwnd, 1, &BenchSnapshot);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Takes its own copy of the samples, so sorting leaves the caller's in order. There must be at
// least one. The median is the element at n/2, the upper of the middle two when n is even (index
// 100 of 200), and it alone decides the verdict.
void Report(const char* what, std::vector<double> ms, double target)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf(
        "%-44s n=%zu  min %.3f ms  median %.3f ms  mean %.3f ms  max %.3f ms  (target %.0f ms: %s)\n",
        what, ms.size(), ms.front(), ms[ms.size() / 2], sum / ms.size(), ms.back(), target,
        ms[ms.size() / 2] < target ? "met" : "MISSED");
}

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A "%.4E" number with the model's three exponent digits.
std::string E4(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4E", v);
    std::string t = text;
    size_t e = t.find('E');
    // Skips the E and the sign, then pads with zeros: "1.0000E+02" gives "02", then "002", and the
    // result is "1.0000E+002".
    std::string digits = t.substr(e + 2);
    while (digits.size() < 3) digits = "0" + digits;
    return t.substr(0, e + 2) + digits;
}

// A full-size result data file in the model's layout.
std::string FullDataFile()
{
    // After the title and the block count, each pair gives the curves and rows of one block. The
    // three loops below must write their blocks in this order and size.
    std::string s = "Benchmark: 100 x 100 grid\r\n3\r\n1\t100\r\n5\t100\r\n5\t100\r\n";
    for (int i = 0; i < 100; ++i) s += E4(10.0 * i) + " " + E4(std::exp(-0.03 * i)) + "\r\n";
    for (int j = 0; j < 100; ++j) {
        s += E4(-100.0 + 2.0 * j) + " ";
        // Bell curves centred on row 50, position 0, with peak 1/c; a higher c is lower and
        // narrower.
        for (int c = 1; c <= 5; ++c) s += E4(std::exp(-0.0004 * (j - 50) * (j - 50) * c) / c) + " ";
        s += "\r\n";
    }
    // Curve c is nonzero only below row 20c: for c = 1, row 10 gives sqrt(10 * 90) = 30 and row 20
    // gives 0. The root's argument is never negative, since c stops at 5.
    for (int i = 0; i < 100; ++i) {
        s += E4(10.0 * i) + " ";
        for (int c = 1; c <= 5; ++c)
            s += E4(i < 20 * c ? std::sqrt(i * (100.0 - 20 * c + i)) / c : 0.0) + " ";
        s += "\r\n";
    }
    return s + "\r\n";
}

void FillSnapshot()
{
    std::snprintf(BenchSnapshot.title, sizeof BenchSnapshot.title, "Benchmark run");
    BenchSnapshot.rowCount = 100;
    BenchSnapshot.columnCount = 5;
    for (int r = 0; r < 100; ++r) {
        // The table is stored by columns: positions first, then curve c from c * kGraphRows. The
        // stride is kGraphRows, whatever rowCount says.
        BenchSnapshot.table[r] = static_cast<float>(-100.0 + 2.0 * r);
        for (int c = 1; c <= 5; ++c)
            BenchSnapshot.table[c * kGraphRows + r] =
                static_cast<float>(std::exp(-0.0004 * (r - 50) * (r - 50) * c) / c);
    }
}

void BenchPaint(int iterations)
{
    FillSnapshot();
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BENCHWNDPROC;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "GraphBench";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("GraphBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr,
                             nullptr, nullptr, nullptr);
    RECT rc;
    GetClientRect(hwnd, &rc);
    std::printf("paint window: client %d x %d\n", rc.right, rc.bottom);
    // Handles the messages of the window's creation now, so that they don't fall into the first
    // sample.
    PlatformPumpMessages();

    std::vector<double> ms;
    for (int i = 0; i < iterations; ++i) {
        // Without a fresh invalid area UpdateWindow would send no WM_PAINT, and the sample would
        // time nothing.
        InvalidateRect(hwnd, nullptr, TRUE);
        Clock::time_point start = Clock::now();
        UpdateWindow(hwnd);
        ms.push_back(Since(start));
    }
    Report("one paint, 100 rows x 5 curves, 1000 x 700", ms, 2.0);
    DestroyWindow(hwnd);
    PlatformPumpMessages();
}

void BenchGraphResults(int iterations)
{
    char folder[] = "/tmp/qv_graph_bench_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return;
    }
    std::string data = FullDataFile();
    FILE* f = std::fopen("BENCH.DAT", "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    std::printf("data file: %zu bytes\n", data.size());

    HWND frame = CreateFrame(SW_SHOWNORMAL);
    MoveWindow(frame, 0, 0, 1280, 900, TRUE);
    PlatformPumpMessages();
    std::snprintf(AppState.szBaseName, sizeof AppState.szBaseName, "BENCH");
    std::snprintf(AppState.szParFile, sizeof AppState.szParFile, "BENCH.PAR");
    std::snprintf(AppState.szDatFile, sizeof AppState.szDatFile, "BENCH.DAT");
    AppState.bHaveParams = 1;
    AppState.bCheckFileTimes = 0;
    // No one is there to answer: a dialog is sent its OK command, any other modal event gets IDOK
    // as its answer.
    PlatformSetModalHandler([](ModalEvent& e) {
        if (e.kind == ModalKind::Dialog) SendMessage(e.hwnd, WM_COMMAND, IDOK, 0);
        else e.answer = IDOK;
    });

    std::vector<double> ms;
    for (int i = 0; i < iterations; ++i) {
        Clock::time_point start = Clock::now();
        SendMessage(frame, WM_COMMAND, IDM_GRAPH, 0);
        // Paints each graph window within the timed span rather than leaving it to the message
        // queue.
        for (HWND w = GetWindow(AppState.hwndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            UpdateWindow(w);
        PlatformPumpMessages();
        ms.push_back(Since(start));

        int count = 0;
        for (HWND w = GetWindow(AppState.hwndClient, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            ++count;
        if (count != 3) std::fprintf(stderr, "expected 3 graph windows, found %d\n", count);
        // Untimed; the next round must create its windows anew.
        SendMessage(frame, WM_COMMAND, IDM_CLOSEALL, 0);
        PlatformPumpMessages();
    }
    Report("Graph Results, 100 x 100 file, 3 windows", ms, 50.0);
    PlatformSetModalHandler(nullptr);
    // The name is relative and rmdir needs an empty folder, so the file goes before the folder is
    // left.
    std::remove("BENCH.DAT");
    if (chdir("/") == 0) rmdir(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // Must come before the platform starts, because Qt chooses its display plugin then.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformStartForTests(argc, argv);
    AppState.hInst = nullptr;
    if (!InitApplication(nullptr)) {
        std::fprintf(stderr, "cannot start the interface\n");
        return 1;
    }
    SetDefaultFonts();
    BenchPaint(iterations);
    // A quarter of the paint rounds, 50 for the default 200; the floor of 1 keeps Report from
    // getting an empty list.
    BenchGraphResults(std::max(1, iterations / 4));
    return 0;
}
