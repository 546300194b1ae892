// The study program's table of messages: every text it prints on the
// console that the model's table (model/messages.h) does not already hold,
// by name and text. The study prints the model's own texts where it means
// the same: the stage lines of reading, the files' messages, the wells
// file's faults and the model's refusals.
#pragma once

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
    "\n\nUnknown study \"%s\": the studies are fit, sensitivity and check.\n"  \
    "See kestrune-study --help.\n")                                            \
  X(MSG_USAGE_ANY, "kestrune-study fit|sensitivity|check ...")                 \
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

#define MESSAGE_CONSTANT(name, text) inline constexpr char name[] = text;
STUDY_MESSAGES(MESSAGE_CONSTANT)
#undef MESSAGE_CONSTANT

// The table itself, for whatever goes over every message.
struct StudyMessage {
  const char* szName;
  const char* szText;
};
#define MESSAGE_ENTRY(name, text) {#name, text},
inline constexpr StudyMessage StudyMessages[] = {STUDY_MESSAGES(MESSAGE_ENTRY)};
#undef MESSAGE_ENTRY
