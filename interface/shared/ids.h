// The interface's one table of ids: the commands of the menu and the
// accelerators, the controls of the dialog templates, and the strings with
// their texts.  Resources, code and tests name an id here and nowhere else
// write its number; the string table resource is made from STRING_IDS,
// STUDY_STRING_IDS and STUDY_GRAPH_STRING_IDS.
#pragma once

// Commands, by popup: 11x File, 12x Edit, 13x Model, 14x Graph, 15x Window,
// 17x the Graph popup's items beyond its ten, 19x Help.  The MDI window list numbers its entries from
// IDM_FIRSTCHILD up.
#define COMMAND_IDS(X)         \
    X(IDM_NEW, 111)            \
    X(IDM_OPEN, 112)           \
    X(IDM_SAVE, 113)           \
    X(IDM_SAVEAS, 114)         \
    X(IDM_CHECKTIMES, 115)     \
    X(IDM_EXIT, 116)           \
    X(IDM_EDIT, 121)           \
    X(IDM_RUN, 131)            \
    X(IDM_MODEL_KESTRUNE, 132) \
    X(IDM_MODEL_YOURS, 133)    \
    X(IDM_REPORT, 134)         \
    X(IDM_LEGEND, 140)         \
    X(IDM_GRAPH, 141)          \
    X(IDM_COPY, 142)           \
    X(IDM_PRINT, 143)          \
    X(IDM_CLOSEGRAPH, 144)     \
    X(IDM_FONT_AXIS, 145)      \
    X(IDM_FONT_SPARE, 146)     \
    X(IDM_FONT_TITLE, 147)     \
    X(IDM_FONT_DEFAULT, 148)   \
    X(IDM_EXPORT, 149)         \
    X(IDM_CASCADE, 151)        \
    X(IDM_TILE, 152)           \
    X(IDM_ARRANGE, 153)        \
    X(IDM_CLOSEALL, 155)       \
    X(IDM_WELLS, 170)          \
    X(IDM_REPORTSTYLE, 171)    \
    X(IDM_LOGSCALE, 172)       \
    X(IDM_HELP_APP, 191)       \
    X(IDM_HELP_MODEL, 192)     \
    X(IDM_ABOUT_MODEL, 197)    \
    X(IDM_ABOUT_APP, 198)      \
    X(IDM_FIRSTCHILD, 999)

// Child window and dialog control ids (OK and Cancel are the platform's IDOK
// and IDCANCEL).  The editor's 25 value boxes run from IDC_FIRSTVALUE to
// IDC_LASTVALUE in the order of the parameter file; in the graph dialog each
// graph has a check box and the label beside it; the Export Graph options
// name the figure and hold the style and its two options.
#define CONTROL_IDS(X)        \
    X(IDC_MDICLIENT, 1)       \
    X(IDC_CURRENTFILE, 100)   \
    X(IDC_GRAPHLABEL0, 1000)  \
    X(IDC_GRAPHBOX0, 1001)    \
    X(IDC_GRAPHLABEL1, 1010)  \
    X(IDC_GRAPHBOX1, 1011)    \
    X(IDC_GRAPHLABEL2, 1020)  \
    X(IDC_GRAPHBOX2, 1021)    \
    X(IDC_TITLE, 2000)        \
    X(IDC_FIRSTVALUE, 2100)   \
    X(IDC_LASTVALUE, 2124)    \
    X(IDC_EXPORTFILE, 3000)   \
    X(IDC_EXPORTREPORT, 3001) \
    X(IDC_EXPORTASPECT, 3002) \
    X(IDC_EXPORTLOG, 3003)

// Strings: 20x-21x loaded at start-up and the file dialogs' filters, 30x-33x
// the graphs' texts and curve names, 36x-37x the report style's texts, 4xx
// the messages.
#define STRING_IDS(X)                                                                         \
    X(IDS_APPNAME, 201, "QuorVale")                                                           \
    X(IDS_CAPTION, 202, "QuorVale 2 Modeling Interface for Kestrune")                         \
    X(IDS_UNTITLED, 203, "(untitled)")                                                        \
    X(IDS_PRINTTITLE, 205, "QuorVale - Printing a graph.")                                    \
    X(IDS_APPHELP, 206, "WRITE.EXE QVHELP.WRI")                                               \
    X(IDS_MODELHELP, 207, "WRITE.EXE KESTHELP.WRI")                                           \
    X(IDS_PAREXT, 209, ".PAR")                                                                \
    X(IDS_TXTEXT, 210, ".TXT")                                                                \
    X(IDS_DATEXT, 211, ".DAT")                                                                \
    X(IDS_MODELEXE, 212, "KESTRUNE.EXE")                                                      \
    X(IDS_REALCHARS, 213, "0123456789-+.E ")                                                  \
    X(IDS_PARFILTER, 215, "QuorVale 2 Input (*.PAR)|*.par|")                                  \
    X(IDS_FIGUREFILTER, 216,                                                                  \
      "SVG picture (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|PNG image (*.png)|*.png|"         \
      "CSV table (*.csv)|*.csv|")                                                             \
    X(IDS_WELLSEXT, 217, ".wells.csv")                                                        \
    X(IDS_RECEPTORSEXT, 218, ".receptors.csv")                                                \
                                                                                              \
    X(IDS_GRAPH0_CLASS, 301, "Graph0Class")                                                   \
    X(IDS_GRAPH0_TITLE, 302, "X Transect")                                                    \
    X(IDS_GRAPH0_XLABEL, 303, "X coordinate (m)")                                             \
    X(IDS_GRAPH0_YLABEL, 304, "Conc (mg/L)")                                                  \
    X(IDS_GRAPH0_SUFFIX, 305, "X-SEC")                                                        \
    X(IDS_GRAPH1_CLASS, 308, "Graph1Class")                                                   \
    X(IDS_GRAPH1_TITLE, 309, "Y Transects")                                                   \
    X(IDS_GRAPH1_XLABEL, 310, "Y coordinate (m)")                                             \
    X(IDS_GRAPH1_YLABEL, 311, "Conc (mg/L)")                                                  \
    X(IDS_GRAPH1_SUFFIX, 312, "Y-SEC")                                                        \
    X(IDS_GRAPH2_CLASS, 315, "Graph2Class")                                                   \
    X(IDS_GRAPH2_TITLE, 316, "Concentration Contours")                                        \
    X(IDS_GRAPH2_XLABEL, 317, "X coordinate (m)")                                             \
    X(IDS_GRAPH2_YLABEL, 318, "Y coordinate (m)")                                             \
    X(IDS_GRAPH2_SUFFIX, 319, "CONC")                                                         \
    X(IDS_CURVE_XSEC, 320, "Y = 0")                                                           \
    X(IDS_CURVE_YSEC0, 321, "X = 0.00 Xmax")                                                  \
    X(IDS_CURVE_YSEC1, 322, "X = 0.25 Xmax")                                                  \
    X(IDS_CURVE_YSEC2, 323, "X = 0.50 Xmax")                                                  \
    X(IDS_CURVE_YSEC3, 324, "X = 0.75 Xmax")                                                  \
    X(IDS_CURVE_YSEC4, 325, "X = 1.00 Xmax")                                                  \
    X(IDS_CURVE_CONC0, 326, "0.1 Cmax")                                                       \
    X(IDS_CURVE_CONC1, 327, "0.3 Cmax")                                                       \
    X(IDS_CURVE_CONC2, 328, "0.5 Cmax")                                                       \
    X(IDS_CURVE_CONC3, 329, "0.7 Cmax")                                                       \
    X(IDS_CURVE_CONC4, 330, "0.9 Cmax")                                                       \
    X(IDS_MARK_MEASURED_ON, 331, "Measured, on the axis")                                     \
    X(IDS_MARK_MEASURED_OFF, 332, "Measured, off the axis")                                   \
    X(IDS_MARK_BELOW_ON, 333, "Non-detect, on the axis")                                      \
    X(IDS_MARK_BELOW_OFF, 334, "Non-detect, off the axis")                                    \
    X(IDS_MARK_MODELLED, 335, "Modelled at the well")                                         \
    X(IDS_MARK_WELL, 336, "Well")                                                             \
    X(IDS_REPORT_TITLE0, 360, "Concentration along the plume axis")                           \
    X(IDS_REPORT_TITLE1, 361, "Concentration across the plume")                               \
    X(IDS_REPORT_TITLE2, 362, "Concentration contours in plan view")                          \
    X(IDS_REPORT_ALONG, 363, "Distance along the plume, x")                                   \
    X(IDS_REPORT_ACROSS, 364, "Distance across the plume, y")                                 \
    X(IDS_REPORT_CONC, 365, "Concentration")                                                  \
    X(IDS_REPORT_METRES, 366, "m")                                                            \
    X(IDS_REPORT_MGL, 367, "mg/L")                                                            \
    X(IDS_REPORT_AXIS_CURVE, 368, "Model on the axis (y = 0)")                                \
    X(IDS_REPORT_TRANSECT, 369, "x = %s m")                                                   \
    X(IDS_REPORT_CONTOUR, 370, "%s mg/L (%s)")                                                \
    X(IDS_REPORT_CMAX, 371, "source concentration Cmax = %s mg/L")                            \
    X(IDS_REPORT_NO_CMAX, 372, "Cmax unknown: the data file has no value at x = 0 or y = 0")  \
    X(IDS_REPORT_SHORT_ALONG, 373, "x")                                                       \
    X(IDS_REPORT_SHORT_ACROSS, 374, "y")                                                      \
    X(IDS_REPORT_SHORT_CONC, 375, "Conc")                                                     \
                                                                                              \
    X(MSG_PRINT_ABORTED, 401, "User has chosen to abort printing.")                           \
    X(MSG_NOT_COPIED, 402, "Graph not copied to clipboard.")                                  \
    X(MSG_NO_BITMAP, 403, "Cannot create bitmap from graph.")                                 \
    X(MSG_CANNOT_CREATE, 404, "Cannot create file ")                                          \
    X(MSG_CANNOT_OPEN, 405, "Cannot open file ")                                              \
    X(MSG_CANNOT_WRITE, 406, "Cannot write to file ")                                         \
    X(MSG_VALUE_TOO_LONG, 407, "A value is longer than 7 characters on line %d of ")          \
    X(MSG_END_OF_FILE, 408, "End of file reached in ")                                        \
    X(MSG_FIELD_EMPTY, 409, "Field is empty.")                                                \
    X(MSG_FIELD_ILLEGAL, 410, "Field contains illegal data.")                                 \
    X(MSG_FILE_EMPTY, 411, "File is empty: ")                                                 \
    X(MSG_CLOSE_WHILE_PRINTING, 412, "Cannot close QuorVale while a graph is being printed.") \
    X(MSG_FILE_TOO_LARGE, 413, "File is too large: ")                                         \
    X(MSG_RESTORE_ICONIC, 414, "Restore graph window from iconic state.")                     \
    X(MSG_HELP_ERROR, 415, "Error encountered in finding help.")                              \
    X(MSG_LOW_MEMORY, 416, "Low on memory. Please close some windows.")                       \
    X(MSG_WINEXEC_ERROR, 417, "WinExec error in spawning model ")                             \
    X(MSG_MODEL_NOT_FOUND, 418, "Modeling program not found: ")                               \
    X(MSG_NO_GRAPH_MEMORY, 419, "Cannot allocate memory for graph data.")                     \
    X(MSG_NO_FILE_MEMORY, 420, "Cannot allocate memory for file\n\n")                         \
    X(MSG_NO_BITMAP_PRINTER, 421, "Chosen printer cannot print bitmaps.")                     \
    X(MSG_RANGE_ZERO_ONE, 423, "Number must be between 0.0 and 1.0")                          \
    X(MSG_NON_NEGATIVE, 426, "Number must be non-negative.")                                  \
    X(MSG_NON_ZERO, 427, "Number must be non-zero.")                                          \
    X(MSG_ONE_OR_GREATER, 428, "Number must be 1.0 or greater.")                              \
    X(MSG_SAVE_CHANGES, 430, "Save current changes to ")                                      \
    X(MSG_PRINT_ERROR, 432, "Error encountered during printing.")                             \
    X(MSG_NO_PRINTER, 433, "Printer is not available.")                                       \
    X(MSG_READ_ERROR, 434, "Error reading file ")                                             \
    X(MSG_DOMAIN_RESOLUTION, 435, "Domain resolution exceeded.")                              \
    X(MSG_SCHMIDT_RANGE, 436, "Schmidt number range 0.2 to 5.0")                              \
    X(MSG_ALREADY_PRINTING, 437, "Graph is already being printed.")                           \
    X(MSG_PARAMS_CHANGED, 439, "Parameter input file has been changed since running model.")  \
    X(MSG_CONTAM_THICKER, 440, "Contam'd zone is thicker than vadose zone.")                  \
    X(MSG_WRITE_NOT_FOUND, 441, "WRITE.EXE not found.")                                       \
    X(MSG_COMMDLG_ERROR, 442, "Encountered CommDlgExtendedError.")                            \
    X(MSG_RUN_MODEL, 443, "Run Kestrune model to generate plot file\n\n")                     \
    X(MSG_NO_DATA, 444, "NO DATA")                                                            \
    X(MSG_FILESPEC_TOO_LONG, 446, "File specification is too long:\n\n")                      \
    X(MSG_INPUT_NOT_FOUND, 447, "Kestrune input file not found:\n\n")                         \
    X(MSG_CLOSE_CHILDREN, 448, "Error encountered in closing child windows.")                 \
    X(MSG_DLL_NOT_FOUND, 449, "Dynamic link library not found:\n\n")                          \
    X(MSG_FILE_STAT_ERROR, 450, "Error retrieving file stat data for\n\n")                    \
    X(MSG_UNKNOWN_GRAPH, 451, "Unknown graph (X-SEC, Y-SEC or CONC): ")                       \
    X(MSG_UNKNOWN_FIGURE, 452, "Unknown figure type (.svg, .pdf, .png or .csv): ")            \
    X(MSG_BAD_SIZE, 453, "Size must be WIDTHxHEIGHT in millimetres, each 10 to 1000: ")       \
    X(MSG_BAD_DPI, 454, "Resolution must be 30 to 1200 dpi: ")                                \
    X(MSG_USAGE, 455,                                                                         \
      "Usage: quorvale --export DATAFILE GRAPH OUTFILE [--size WxH] [--dpi N] [--legend] "    \
      "[--no-wells] [--style report|classic] [--log] [--aspect equal]")                       \
    X(MSG_UNKNOWN_OPTION, 456, "Unknown option: ")                                            \
    X(MSG_CANNOT_DRAW, 457, "Cannot draw the graph for ")                                     \
    X(MSG_NO_REPORT, 458, "Run Kestrune model to generate the report\n\n")                    \
    X(MSG_UNKNOWN_STYLE, 459, "Unknown style (report or classic): ")                          \
    X(MSG_UNKNOWN_ASPECT, 460, "Unknown aspect (equal): ")                                    \
    X(MSG_REPORT_OPTIONS, 461, "--log and --aspect apply to the report style")                \
                                                                                              \
    X(MSG_FIGURE_IS_DATA, 470, "Cannot write %s: it is the data file %s.")                    \
    X(MSG_FIGURE_IS_RECEPTORS, 471, "Cannot write %s: it is the receptors file %s.")          \
    X(MSG_FIGURE_IS_WELLS, 472, "Cannot write %s: it is the wells file %s.")                  \
    X(MSG_FIGURE_IS_PARAMS, 473, "Cannot write %s: it is the parameter file %s.")             \
    X(MSG_FIGURE_IS_REPORT, 474, "Cannot write %s: it is the report %s.")                     \
    X(MSG_PNG_TOO_LARGE, 475,                                                                 \
      "Cannot draw the graph for %s: %s x %s pixels is more than the %s megapixel limit "     \
      "(%s pixels).")                                                                         \
    X(MSG_WELLS_NO_RECEPTORS, 476,                                                            \
      "Wells not shown: %s does not exist; run Kestrune again to write it from %s.")          \
    X(MSG_WELLS_OLD_RECEPTORS, 477,                                                           \
      "Wells not shown: %s is older than the data file %s; run Kestrune again.")              \
    X(MSG_WELLS_BAD_RECEPTORS, 478,                                                           \
      "Wells not shown: %s is not a whole receptors file; run Kestrune again.")               \
    X(MSG_WELLS_UNREADABLE, 479, "Wells not shown: cannot open file %s.")                     \
    X(IDS_RUN_REFUSED, 480, "run refused")                                                    \
    X(MSG_EMPTY_REPORT, 481,                                                                  \
      "Report is empty because the last run was refused or failed; the Kestrune window says " \
      "why:\n\n")                                                                             \
    X(MSG_CANNOT_START, 490, "QuorVale cannot start: its windows cannot be made.")

// The site studies of the Model popup: its commands, the controls of the
// dialogs "RangesBox" (a row of five controls for each of the 19 parameters
// a study may vary, counted from the first of each column) and "StudyBox",
// and their strings (5xx).
#define STUDY_COMMAND_IDS(X) \
    X(IDM_RANGES, 135)       \
    X(IDM_FIT, 136)          \
    X(IDM_SENSITIVITY, 137)  \
    X(IDM_UNCERTAINTY, 138)  \
    X(IDM_TARGET, 139)

// Only the first id of each RangesBox column is named; row r adds r to it. Row 18, the last, has
// 3128, 3148, 3168, 3188 and 3208, so the numbers between the named ones are taken although they
// do not appear here. Keep new controls of that dialog out of 3110 to 3208. The step of 20 leaves
// room for one more row: row 19 would take 3129 to 3209, while row 20 would give its check box
// 3130, the low field of row 0. The distinctness check in strings.cpp covers strings and not
// controls.
#define STUDY_CONTROL_IDS(X)     \
    X(IDC_RANGESFILE, 3100)      \
    X(IDC_FIRSTRANGECHECK, 3110) \
    X(IDC_FIRSTRANGELOW, 3130)   \
    X(IDC_FIRSTRANGEHIGH, 3150)  \
    X(IDC_FIRSTRANGEDIST, 3170)  \
    X(IDC_FIRSTRANGEMODE, 3190)  \
    X(IDC_STUDYFILE, 3300)       \
    X(IDC_STUDYRUNS, 3301)       \
    X(IDC_STUDYSEED, 3302)       \
    X(IDC_STUDYSTANDARD, 3303)   \
    X(IDC_STUDYRISK, 3304)

// The placeholders are %s even where a number goes in, so numbers must be turned into text first,
// and the arguments must follow the order in the sentence. MSG_FITTED_REFUSED, for example, takes
// four: the file, the parameter, its value and the failed check's message. IDS_AT_LINE begins with
// a space so that it can fill the second %s of "%s%s" right after a file name, or be left out for
// an empty text. Adjacent literals join into one argument, and commas inside quotes do not split
// it. Put no // comment inside the list: the backslash would carry it over the entries below.
#define STUDY_STRING_IDS(X)                                                                       \
    X(IDS_STUDYEXE, 500, "KESTRUNE-STUDY.EXE")                                                    \
    X(IDS_STUDY_FAULT, 501, "file or format fault")                                               \
    X(IDS_STUDY_REFUSED, 502, "study refused")                                                    \
    X(IDS_TARGET_CAPTION, 503, "Target Loading")                                                  \
    X(MSG_STUDY_FAILED, 510,                                                                      \
      "Kestrune-study ended with exit status %s: its window says why. Nothing was changed.")      \
    X(MSG_STUDY_STOPPED, 511, "Kestrune-study was stopped before its end. Nothing was changed.")  \
    X(MSG_STUDY_NO_OUTPUT, 512, "Kestrune-study ended without writing %s. Nothing was changed.")  \
    X(MSG_USE_FITTED, 513,                                                                        \
      "Use the fitted values of %s?\n\nYes puts them into the document, marked as changed and "   \
      "not saved; No leaves the document as it is.")                                              \
    X(MSG_FITTED_REFUSED, 514,                                                                    \
      "Cannot use the values of %s: the value of %s, %s, fails the editor's check: %s The "       \
      "document is left as it is.")                                                               \
    X(MSG_FIT_OTHER_DOCUMENT, 515,                                                                \
      "The fit of %s has ended, but another document is open now: the fitted values stay in %s.") \
    X(MSG_RANGES_UNREADABLE, 520,                                                                 \
      "Cannot read the ranges file %s%s. The dialog starts empty; the file stays as it is until " \
      "you press OK.")                                                                            \
    X(MSG_HIGH_NOT_ABOVE_LOW, 521, "High must be above low.")                                     \
    X(MSG_MODE_OUTSIDE, 522, "Mode must be between low and high.")                                \
    X(MSG_LOW_NOT_POSITIVE, 523, "Low must be above 0 for a log-uniform or lognormal range.")     \
    X(MSG_SETTINGS_UNREADABLE, 524,                                                               \
      "Cannot read the study settings %s%s. The dialog starts with the defaults; the file stays " \
      "as it is until you press OK.")                                                             \
    X(MSG_RUNS_RANGE, 525, "Number of runs must be a whole number from 10 to 10,000,000.")        \
    X(MSG_SEED_RANGE, 526, "Seed must be a whole number from 0 to 4294967295.")                   \
    X(MSG_STANDARD_RANGE, 527, "Standard must be a number above 0.")                              \
    X(MSG_RISK_RANGE, 528, "Risk must be a number above 0 and below 1, or left empty.")           \
    X(IDS_AT_LINE, 529, " at line %s")

// Turns a list entry into a constant: X(IDM_RANGES, 135) becomes constexpr int IDM_RANGES = 135.
// The trailing ... takes up the text of a string entry, so the same macro serves lists with two
// and with three arguments, and X(IDS_STUDYEXE, 500, ...) keeps just the 500. A constexpr constant
// at namespace scope is private to each source file, so this header can be included in many of
// them without a clash at link time. A name used twice fails to compile here, but a number used
// twice does not.
#define ID_CONSTANT(name, number, ...) constexpr int name = number;
// A list yields constants only if it is expanded here or beside the study graph lists below,
// before ID_CONSTANT is undefined. A new list of strings must also be added in strings.cpp, both
// to StringTable and to kStringNumbers, or its ids would exist without texts or escape the check
// for duplicates. The study commands 135 to 139 fill the whole gap between IDM_REPORT, 134, and
// IDM_LEGEND, 140. Some numbers are used in sums: GraphText counts from each graph's class string,
// so 301 to 305, 308 to 312 and 315 to 319 must stay in sequence.
COMMAND_IDS(ID_CONSTANT)
CONTROL_IDS(ID_CONSTANT)
STRING_IDS(ID_CONSTANT)
STUDY_COMMAND_IDS(ID_CONSTANT)
STUDY_CONTROL_IDS(ID_CONSTANT)
STUDY_STRING_IDS(ID_CONSTANT)

// The study windows: the control of the dialog "WellBox" that chooses the
// tornado's well, and the strings (54x-59x): the windows' titles, the
// figures' texts and the messages of the study files' readers.
#define STUDY_GRAPH_CONTROL_IDS(X) X(IDC_WELLLIST, 3400)

#define STUDY_GRAPH_STRING_IDS(X)                                                                   \
    X(IDS_TORNADO_WINDOW, 540, "Sensitivity - %s")                                                  \
    X(IDS_PROB_WINDOW, 541, "Probability of exceedance")                                            \
    X(IDS_WELLS_WINDOW, 542, "Well ranges")                                                         \
    X(IDS_TORNADO_SUFFIX, 543, "TORNADO")                                                           \
    X(IDS_PROB_SUFFIX, 544, "PROB")                                                                 \
    X(IDS_WELLS_SUFFIX, 545, "WELLS")                                                               \
    X(IDS_UNNAMED_WELL, 546, "well %s")                                                             \
    X(MSG_STUDY_NO_COLUMN, 550, "Study file %s, line %s: there is no column \"%s\".")               \
    X(MSG_STUDY_CELLS, 551, "Study file %s, line %s: %s cells where the header has %s.")            \
    X(MSG_STUDY_NOT_NUMBER, 552, "Study file %s, line %s, column \"%s\": \"%s\" is not a number.")  \
    X(MSG_STUDY_NEGATIVE, 553,                                                                      \
      "Study file %s, line %s, column \"%s\": \"%s\" is a negative concentration.")                 \
    X(MSG_STUDY_NOT_PROBABILITY, 554,                                                               \
      "Study file %s, line %s, column \"%s\": \"%s\" is not a probability from 0 to 1.")            \
    X(MSG_STUDY_EMPTY_CELL, 555, "Study file %s, line %s, column \"%s\" is empty.")                 \
    X(MSG_STUDY_QUOTE, 556, "Study file %s, line %s: a quoted cell does not end where it should.")  \
    X(MSG_STUDY_LONG_LINE, 557, "Study file %s, line %s is longer than %s bytes.")                  \
    X(MSG_STUDY_CUT, 558, "Study file %s ends within line %s: the file is not whole.")              \
    X(MSG_STUDY_ZERO_BYTE, 559, "Study file %s, line %s holds a zero byte: it is not a text file.") \
    X(MSG_STUDY_NO_ROWS, 560, "Study file %s holds no rows below its header.")                      \
    X(MSG_STUDY_TOO_MANY_WELLS, 561, "Study file %s, line %s: more than %s wells.")                 \
    X(MSG_STUDY_TOO_MANY_PARAMETERS, 562,                                                           \
      "Study file %s, line %s: more than %s parameters for the well %s.")                           \
    X(MSG_STUDY_PARAMETER, 563,                                                                     \
      "Study file %s, line %s, column \"parameter\": \"%s\" is not a parameter's name.")            \
    X(MSG_STUDY_LONG_NAME, 564,                                                                     \
      "Study file %s, line %s, column \"well\": the name is longer than %s bytes.")                 \
    X(MSG_STUDY_MAP_AXIS, 565, "Study file %s, line %s: more than %s values of %s in the map.")     \
    X(MSG_STUDY_MAP_TWICE, 566, "Study file %s, line %s: the point x = %s, y = %s is given twice.") \
    X(MSG_STUDY_MAP_HOLE, 567,                                                                      \
      "Study file %s: the point x = %s, y = %s is missing; a map gives every point of its grid.")   \
    X(MSG_STUDY_NO_EXCEED, 568,                                                                     \
      "Study file %s has no p_exceed: run the uncertainty study with a standard.")                  \
    X(MSG_STUDY_NO_WELL, 569, "Study file %s holds no well named %s.")                              \
    X(IDS_TORNADO_TITLE, 570, "Sensitivity of the concentration at %s")                             \
    X(IDS_TORNADO_SHORT, 571, "Sensitivity at %s")                                                  \
    X(IDS_TORNADO_BASE, 572, "base case %s mg/L")                                                   \
    X(IDS_TORNADO_RANGE, 573, "%s, %s to %s")                                                       \
    X(IDS_TORNADO_LOW, 574, "parameter at its low")                                                 \
    X(IDS_TORNADO_HIGH, 575, "parameter at its high")                                               \
    X(IDS_TORNADO_BASE_KEY, 576, "base case")                                                       \
    X(IDS_WELLS_TITLE, 577, "Concentration at the wells over the runs")                             \
    X(IDS_WELLS_SHORT, 578, "Concentration at the wells")                                           \
    X(IDS_WELLS_RANGE_KEY, 579, "5th to 95th percentile")                                           \
    X(IDS_WELLS_MEDIAN_KEY, 580, "median")                                                          \
    X(IDS_WELLS_OBSERVED_KEY, 581, "observed")                                                      \
    X(IDS_WELLS_BELOW_KEY, 582, "non-detect, at its limit")                                         \
    X(IDS_WELLS_ZERO, 583, "0 in at least 95% of the runs")                                         \
    X(IDS_STUDY_STANDARD, 584, "standard %s mg/L")                                                  \
    X(IDS_STUDY_NO_STANDARD, 585, "standard not known")                                             \
    X(IDS_PROB_TITLE, 586, "Probability p of exceeding the standard")                               \
    X(IDS_PROB_SHORT, 587, "Probability of exceedance")                                             \
    X(IDS_PROB_LEVEL, 588, "p = %s")                                                                \
    X(IDS_PROB_WELL_KEY, 589, "well, with its p")                                                   \
    X(IDS_PROB_LABEL, 590, "%s, p = %s")                                                            \
    X(MSG_FIGURE_IS_STUDY, 591, "Cannot write %s: it is the study's file %s.")

STUDY_GRAPH_CONTROL_IDS(ID_CONSTANT)
STUDY_GRAPH_STRING_IDS(ID_CONSTANT)
#undef ID_CONSTANT
