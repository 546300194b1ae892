// The 25 parameters in the order of the parameter file: the model's name of
// each, as the ranges file names it, and the label the parameter editor
// gives it (UTF-8: "\xC2\xB2" is the superscript two, "\xC2\xB0" the degree
// sign).
#pragma once

struct PARAMNAME {
    const char* name;
    const char* label;
};

inline constexpr PARAMNAME ParamNames[] = {
    {"Xmin", "X minimum point (m)"},
    {"Xmax", "X maximum point (m)"},
    {"Xres", "X resolution (number of points)"},
    {"Ymin", "Y minimum point (m)"},
    {"Ymax", "Y maximum point (m)"},
    {"Yres", "Y resolution (number of points)"},
    {"Wf", "Width of facility (m)"},
    {"Af", "Area of facility (m\xC2\xB2)"},
    {"U10", "10-meter wind velocity (m/s)"},
    {"If", "Water infiltration rate (m/d)"},
    {"Lv", "Vadose zone thickness (m)"},
    {"Lu", "Contaminated zone thickness (m)"},
    {"lamV", "1\xC2\xB0 degradation rate constant (1/d)"},
    {"mL", "Loading rate (g/m\xC2\xB2-d)"},
    {"Bw", "Water bulk partition coefficient"},
    {"Kh", "Henry's Law constant (no dim)"},
    {"Sch", "Schmidt number"},
    {"Vx", "Seepage velocity along X (m/d)"},
    {"aL", "Dispersivity in X (m)"},
    {"aT", "Dispersivity in Y (m)"},
    {"Ret", "Retardation factor"},
    {"lam", "1\xC2\xB0 degradation rate constant (1/d)"},
    {"Ir", "Regional infiltration rate (m/d)"},
    {"baq", "Saturated thickness (m)"},
    {"naq", "Porosity"},
};

// The first parameter a study may vary (Wf): the six before it set the grid.
constexpr int kFirstRanged = 6;
constexpr int kRangedCount = int(sizeof ParamNames / sizeof ParamNames[0]) - kFirstRanged;
