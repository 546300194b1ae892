// The study program's table of messages: every text it prints on the
// console that the model's table (model/messages.h) does not already hold,
// by name and text. The study prints the model's own texts where it means
// the same: the stage lines of reading, the files' messages, the wells
// file's faults and the model's refusals.
#pragma once

// X is the name of a macro the caller passes in, applied here to one entry after another, so a
// message is added or reworded in one place and both expansions below follow. Entries have nothing
// between them: X must supply its own semicolon or comma. Each line but the last ends in a
// backslash, and notes inside must be block comments, because lines are joined before comments are
// removed and a // would swallow the remaining entries. Commas within quotes do not split an
// entry, and neighbouring literals merge into one text.
#define STUDY_MESSAGES(X)                                                      \
  /* The stages of a study. */                                                 \
  X(MSG_STUDY_BANNER, "\n\n\tKestrune study: %s\n")                            \
  X(MSG_READING_RANGES, "\n\n\tReading ranges from: %s")                       \
  X(MSG_FITTING, "\n\n\tFitting %d parameters to %d wells from %d starts...")  \
  X(MSG_VARYING,                                                               \
    "\n\n\tComputing %d wells with each of %d parameters at its low and its "  \
    "high...")                                                                 \
  X(MSG_INTEGRATING, "\n\n\tComputing the exact solution at %d wells...")      \
  X(MSG_WRITING_OUTPUT, "\n\tWriting %s: %s")                                  \
  X(MSG_STUDY_EXITING, "\n\n\tExiting Kestrune study.\n\n")                    \
                                                                               \
  /* The command line. */                                                      \
  X(MSG_USAGE, "\n\nUsage: %s\nSee kestrune-study --help.\n")                  \
  X(MSG_UNKNOWN_STUDY,                                                         \
    "\n\nUnknown study \"%s\": the studies are fit, sensitivity, check, "      \
    "uncertainty and target.\n"                                                \
    "See kestrune-study --help.\n")                                            \
  X(MSG_USAGE_ANY,                                                             \
    "kestrune-study fit|sensitivity|check|uncertainty|target ...")             \
  X(MSG_USAGE_FIT,                                                             \
    "kestrune-study fit IN.PAR WELLS.CSV RANGES.CSV OUT.PAR [REPORT.TXT] "     \
    "[--csv FIT.CSV]")                                                         \
  X(MSG_USAGE_SENSITIVITY,                                                     \
    "kestrune-study sensitivity IN.PAR WELLS.CSV RANGES.CSV OUT.CSV")          \
  X(MSG_USAGE_CHECK, "kestrune-study check IN.PAR WELLS.CSV [OUT.CSV]")        \
                                                                               \
  /* The files: the ranges file and the roles of the outputs. */               \
  X(MSG_CANNOT_READ_RANGES, "\n\nCannot open %s for read as ranges file.\n")   \
  X(MSG_ROLE_RANGES, "ranges file")                                            \
  X(MSG_ROLE_PARAMETERS, "output parameter file")                              \
  X(MSG_ROLE_REPORT, "fit report")                                             \
  X(MSG_ROLE_FIT_TABLE, "fit table")                                           \
  X(MSG_ROLE_SENSITIVITY, "sensitivity file")                                  \
  X(MSG_ROLE_CHECK, "check file")                                              \
                                                                               \
  /* The studies under uncertainty: uncertainty and target. */                 \
  X(MSG_USAGE_UNCERTAINTY,                                                     \
    "kestrune-study uncertainty IN.PAR WELLS.CSV RANGES.CSV OUT.CSV "          \
    "[--runs N] [--seed S] [--standard C] [--map MAP.CSV] [--threads T] "      \
    "[--report FILE]")                                                         \
  X(MSG_USAGE_TARGET,                                                          \
    "kestrune-study target IN.PAR WELLS.CSV --standard C [OUT.CSV] "           \
    "[--ranges RANGES.CSV --risk P [--runs N] [--seed S] [--threads T]] "      \
    "[--report FILE]")                                                         \
  X(MSG_OPTION_VALUE,                                                          \
    "\n\nThe value of %s must be %s, not \"%s\".\nSee kestrune-study "         \
    "--help.\n")                                                               \
  X(MSG_RUNS_VALUE, "a whole number from 10 to 10000000")                      \
  X(MSG_SEED_VALUE, "a whole number from 0 to 18446744073709551615")           \
  X(MSG_STANDARD_VALUE, "a concentration above zero (mg/L)")                   \
  X(MSG_RISK_VALUE, "a probability above 0 and below 1")                       \
  X(MSG_THREADS_VALUE, "a whole number from 1 to 1024")                        \
  X(MSG_ROLE_UNCERTAINTY, "uncertainty file")                                  \
  X(MSG_ROLE_MAP, "map file")                                                  \
  X(MSG_ROLE_UNCERTAINTY_REPORT, "uncertainty report")                         \
  X(MSG_ROLE_TARGET, "target file")                                            \
  X(MSG_ROLE_TARGET_REPORT, "target report")                                   \
  X(MSG_SAMPLING,                                                              \
    "\n\n\tSampling %lld realizations of %d parameters (Latin hypercube, "     \
    "seed %llu)...")                                                           \
  X(MSG_REALIZING,                                                             \
    "\n\n\tComputing each realization at %d wells and %d map points on %d "    \
    "threads...")                                                              \
  X(MSG_PROGRESS, "\n\t%d%% done")                                             \
  X(MSG_REALIZED,                                                              \
    "\n\n\tRealizations computed: %lld of %lld (%lld refused or not "          \
    "computable by the model).")                                               \
  X(MSG_TARGETING, "\n\n\tComputing the allowable loading at %d wells...")     \
  X(MSG_RANGE_NO_VALUES,                                                       \
    "\n\nRanges file %s, line %d: the %s range of %s holds no value the "      \
    "model takes%s.\n")                                                        \
  X(MSG_ABOVE_ZERO, " above zero")                                             \
  X(MSG_NO_RANGES_UNCERTAIN,                                                   \
    "\n\n\tCannot study the uncertainty: the ranges file %s names no "         \
    "parameter.\n\n")                                                          \
  X(MSG_NO_REALIZATION,                                                        \
    "\n\n\tCannot study the uncertainty: the model refuses or cannot "         \
    "compute every one of the %lld realizations.\n\n")                         \
  X(MSG_NO_MEMORY,                                                             \
    "\n\n\tCannot compute %lld realizations: there is not memory enough; "     \
    "ask for fewer runs.\n\n")                                                 \
  X(MSG_NO_LOADING,                                                            \
    "\n\n\tCannot find a target loading: the loading rate mL of %s is not "    \
    "above zero.\n\n")                                                         \
                                                                               \
  /* A fault of the ranges file, in the form of the wells file's: where it */  \
  /* lies, then what it is. The faults the two share are the model's. */       \
  X(MSG_RANGES_FAULT, "\n\nRanges file %s, line %d%s: %s.\n")                  \
  X(MSG_RANGES_NO_PARAMETER, "the header has no column \"parameter\"")         \
  X(MSG_RANGES_NO_LOW, "the header has no column \"low\"")                     \
  X(MSG_RANGES_NO_HIGH, "the header has no column \"high\"")                   \
  X(MSG_RANGES_UNKNOWN, "\"%s\" is not a parameter of the model")              \
  X(MSG_RANGES_GRID,                                                           \
    "\"%s\" is a parameter of the grid, which no study "                       \
    "varies")                                                                  \
  X(MSG_RANGES_TWICE, "the parameter \"%s\" is named twice")                   \
  X(MSG_RANGES_DISTRIBUTION,                                                   \
    "\"%s\" is not a distribution (uniform, log-uniform, triangular, normal "  \
    "or lognormal)")                                                           \
  X(MSG_RANGES_NOT_ABOVE_LOW, "\"%s\" is not above the low value")             \
  X(MSG_RANGES_NOT_POSITIVE, "\"%s\" is not above zero, as a %s range needs")  \
  X(MSG_RANGES_NO_MODE, "a triangular range needs a mode")                     \
  X(MSG_RANGES_MODE_OUTSIDE,                                                   \
    "\"%s\" is not between the low and the high value")                        \
  X(MSG_RANGES_MODE_UNUSED, "a %s range takes no mode")                        \
                                                                               \
  /* Studies refused: the model's message follows the first two. */            \
  X(MSG_INPUT_REFUSED, "\n\n\tThe model refuses the parameters of %s:")        \
  X(MSG_RANGE_REFUSED,                                                         \
    "\n\nRanges file %s, line %d: with %s at its %s, %s, the model refuses "   \
    "the set:")                                                                \
  X(MSG_BOUND_LOW, "low")                                                      \
  X(MSG_BOUND_HIGH, "high")                                                    \
  X(MSG_NO_RANGES,                                                             \
    "\n\n\tCannot fit: the ranges file %s names no parameter.\n\n")            \
  X(MSG_NO_OBSERVATION,                                                        \
    "\n\n\tCannot fit: no well has an observed concentration above zero.\n\n") \
  X(MSG_NO_VALUE_TEXT,                                                        \
    "\n\n\tCannot fit: no value of %s within its range is written in the 7 "  \
    "characters the parameter editor takes.\n\n")                              \
  X(MSG_TOO_MANY_PARAMETERS,                                                   \
    "\n\n\tCannot fit %d parameters to %d wells with an observation: fit at "  \
    "most as many parameters as wells observed.\n\n")

// Turns an entry into a named array: X(MSG_BOUND_LOW, "low") becomes a constexpr char
// MSG_BOUND_LOW[] of 4 characters, the closing null included. Being an array and not a pointer, it
// gives its whole size to sizeof. It lives as long as the program, so a pointer to it may be kept,
// as StudySensitivity does with MSG_ROLE_SENSITIVITY in StudyFiles. inline lets several source
// files include this header and still share one object per name.
#define MESSAGE_CONSTANT(name, text) inline constexpr char name[] = text;
// The first expansion declares the constants the studies print with. No semicolon follows because
// each entry brings its own, and a name listed twice stops the build as a redefinition. Many texts
// are printf formats, so changing a conversion means changing the calls too: MSG_VARYING takes two
// ints, the wells and then the parameters, in the order StudySensitivity passes them. A percent
// sign to be printed is doubled, so MSG_PROGRESS given 40 shows "40% done". Text put in through %s
// is not scanned for conversions again: UsageFault passes a usage line that way into MSG_USAGE.
STUDY_MESSAGES(MESSAGE_CONSTANT)
#undef MESSAGE_CONSTANT

// The table itself, for whatever goes over every message.
struct StudyMessage {
  // The constant's identifier spelled out, such as "MSG_BOUND_LOW", for telling entries apart. It
  // points to a string literal, so it must be neither freed nor written to.
  const char* szName;
  // The text as listed, with its conversions still unfilled: "%d%% done" keeps both percent signs
  // here. It comes from a separate expansion of the literal and not from the named constant, so
  // compare it with that constant by content; the two addresses need not be equal.
  const char* szText;
};
// Makes one initializer of a StudyMessage, its fields in the order the struct declares them:
// X(MSG_BOUND_LOW, "low") becomes {"MSG_BOUND_LOW", "low"}, with the comma that parts it from the
// next. The # operator quotes the name as spelled instead of using the constant declared above,
// which is how the identifier survives as text. The comma left after the last entry is allowed in
// a braced list.
#define MESSAGE_ENTRY(name, text) {#name, text},
// The second expansion of the same list, so the table holds exactly the messages that have
// constants, in list order. The array's length is counted by the compiler and there is no null
// entry at the end: go over it with a range-based for or std::size, not by looking for a
// terminator. As constexpr data it is ready before any code runs, static constructors included.
// Entries differ in kind, since some are formats that need arguments and others plain words such
// as "low", so a loop should print szText through "%s" and not as a format itself.
inline constexpr StudyMessage StudyMessages[] = {STUDY_MESSAGES(MESSAGE_ENTRY)};
#undef MESSAGE_ENTRY
