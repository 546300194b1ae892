// Saves a parameter document over and over through the interface's Save,
// for bench/save_kills.sh, which kills it at random moments:
//   build/bin/save_loop FOLDER
// Writes the two texts it alternates between to FOLDER/A.EXPECTED and
// FOLDER/B.EXPECTED, prints "ready" once it saves, and saves FOLDER/RUN.PAR
// until it is killed.  A message box (a failed save) ends it with status 2.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/document.h"
#include "frame/frame.h"
#include "platform/testing/testing.h"

namespace {

struct Version {
    const char* title;
    const char* value;
};

// The two documents: of different lengths, so that a mix of them shows.
const Version kVersions[2] = {{"Version A", "1"}, {"Version B, with a longer title than A", "1000.25"}};

void SetVersion(const Version& v)
{
    std::snprintf(ParamTitle, sizeof ParamTitle, "%s", v.title);
    for (char* value : ParamText) std::snprintf(value, sizeof ParamText[0], "%s", v.value);
}

std::string TextOf(const Version& v)
{
    std::string text = std::string(v.title) + "\r\n";
    for (int i = 0; i < kParamCount; i++) text += std::string(v.value) + "\r\n";
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: save_loop FOLDER\n");
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlatformStartForTests(argc, argv);
    AppState.hInst = nullptr;
    if (!InitApplication(nullptr)) return 1;
    PlatformSetModalHandler([](ModalEvent& e) {
        std::fprintf(stderr, "save_loop: %s\n", e.text.c_str());
        std::exit(2);
    });
    const char* expected[2] = {"A.EXPECTED", "B.EXPECTED"};
    for (int i = 0; i < 2; i++) {
        FILE* f = std::fopen(expected[i], "wb");
        if (!f) return 1;
        std::string text = TextOf(kVersions[i]);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    char name[512] = "RUN.PAR";
    std::printf("ready\n");
    std::fflush(stdout);
    for (unsigned long i = 0;; i++) {
        SetVersion(kVersions[i % 2]);
        if (!SaveDocument(nullptr, nullptr, name, FALSE)) return 2;
    }
}
