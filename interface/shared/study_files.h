// The files of a site's studies, each named after the document's base name
// and lying beside its parameter file: what the user is unsure of (the
// ranges file, which the Uncertain Parameters dialog writes), the settings of
// the Uncertainty and Target Loading commands, and what the study program
// writes for the interface to show.
#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "shared/text_fit.h"

constexpr char kRangesExt[] = ".ranges.csv";
constexpr char kStudySettingsExt[] = ".study.ini";
constexpr char kFitParExt[] = ".fit.par";
constexpr char kFitReportExt[] = ".fit.txt";
constexpr char kSensitivityExt[] = ".sensitivity.csv";
constexpr char kUncertaintyExt[] = ".uncertainty.csv";
constexpr char kUncertaintyReportExt[] = ".uncertainty.txt";
constexpr char kMapExt[] = ".map.csv";
constexpr char kTargetExt[] = ".target.csv";
constexpr char kTargetReportExt[] = ".target.txt";

// The name of a study file in `name`: the base name followed by the
// extension.  0, with the name empty, for an untitled document (an empty
// base name) or a name that does not fit.
inline int StudyFileName(LPCSTR base, LPCSTR extension, LPSTR name, size_t size)
{
    if (size == 0) return 0;
    name[0] = '\0';
    if (!base || !base[0] || std::strlen(base) + std::strlen(extension) >= size) return 0;
    CopyText(name, size, base);
    AppendText(name, size, extension);
    return 1;
}

// Whether the named file can be opened for reading (its name matched
// without regard to case, as every name the programs open).
inline int FileExists(LPCSTR name)
{
    if (!name || !name[0]) return 0;
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return 0;
    _lclose(file);
    return 1;
}
