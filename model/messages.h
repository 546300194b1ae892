// The model's one table of messages: every text it prints on the console
// (the stage lines and prompts, the warnings, refusals and errors, and the
// parts they are made of), by name and text. Code and tests name a message
// here and nowhere else write its text; the model's help file shows each
// one, as a test checks.
#pragma once

// Holds each console message once, as a name and text pair, and generates two things from that
// list: a character constant per message and an array of all pairs. The list takes a macro X and
// applies it to every pair, so a new entry reaches both results without further edits. Callers
// pass most constants to printf as the format, so the conversions in a text must match the
// arguments there in number, order and type; others, such as the roles, fill a %s. Every line but
// the last needs its trailing backslash, and notes inside need the block form, since a line
// comment would swallow the entries after it.
#define MODEL_MESSAGES(X)                                                      \
  /* The stages of a run, in the order a complete run prints them. */          \
  X(MSG_BANNER, "\n\n\tKestrune:  Steady State Gaussian Plume Model\n")        \
  X(MSG_PROMPT_INPUT, "\n\tEnter input data file name ....: ")                 \
  X(MSG_PROMPT_DATA, "\tEnter output data file name ...: ")                    \
  X(MSG_PROMPT_TEXT, "\tEnter output text file name ...: ")                    \
  X(MSG_READING_WELLS, "\n\n\tReading wells from: %s")                         \
  X(MSG_READ_AS_WINDOWS1252, " (read as Windows-1252)")                        \
  X(MSG_READING_INPUT, "\n\n\tReading input parameters from: %s")              \
  X(MSG_CHECKING, "\n\n\tChecking validity of parameter values...")            \
  X(MSG_CALCULATING, "\n\n\tPerforming calculations...")                       \
  X(MSG_WRITING_DATA, "\n\n\tWriting output data file: %s")                    \
  X(MSG_WRITING_TEXT, "\n\tWriting output text file: %s")                      \
  X(MSG_WRITING_RECEPTORS, "\n\tWriting receptors file: %s")                   \
  X(MSG_EXITING, "\n\n\tExiting Kestrune.\n\n")                                \
                                                                               \
  /* The parameter checks: a refusal, or a warning the run goes on after. */   \
  X(MSG_DOMAIN_INVALID, "\n\n\tSpecified domain in X and Y is invalid.\n\n")   \
  X(MSG_SCHMIDT_RANGE,                                                         \
    "\n\n\t Schmidt number must be between 0.2 and 5.0\n\n")                   \
  X(MSG_POROSITY_RANGE, "\n\n\tPorosity must be between 0 and 1.\n\n")         \
  X(MSG_BULK_WATER_RANGE,                                                      \
    "\n\n\tBulk water partition coeff out of bounds.\n\n")                     \
  X(MSG_RESOLUTION_EXCEEDED,                                                   \
    "\n\n\tWARNING: Model resolution exceeded in %s.")                         \
  X(MSG_RESOLUTION_REDUCED, "\n\t Resolution of output has been reduced.\n\n") \
                                                                               \
  /* Results that cannot be computed, and the causes named. */                 \
  X(MSG_VALUE_OUT_OF_RANGE,                                                    \
    "\n\n\tCannot compute results: the value of %s is out of range.\n\n")      \
  X(MSG_CANNOT_COMPUTE, "\n\n\tCannot compute results: %s.\n\n")               \
  X(MSG_CAUSE_VELOCITY_ZERO, "the seepage velocity is zero")                   \
  X(MSG_CAUSE_DISPERSIVITY_ZERO, "the X dispersivity is zero")                 \
  X(MSG_CAUSE_WIDTH_ZERO, "the width of the facility is zero")                 \
  X(MSG_CAUSE_INFILTRATION_ZERO,                                               \
    "the water infiltration rate at the facility is zero")                     \
  X(MSG_CAUSE_THICKNESS_ZERO,                                                  \
    "the saturated thickness of the aquifer is zero")                          \
  X(MSG_CAUSE_X_RESOLUTION_ONE,                                                \
    "the X resolution is 1, which leaves no X grid spacing")                   \
  X(MSG_CAUSE_Y_RESOLUTION_ONE,                                                \
    "the Y resolution is 1, which leaves no Y grid spacing")                   \
  X(MSG_CAUSE_WIND_TOO_LOW,                                                    \
    "the wind velocity is below -9.68 m/s (U10 x 0.63 + 6.1 < 0)")             \
  X(MSG_CAUSE_DECAY_NEGATIVE,                                                  \
    "the aquifer's decay terms make 4 x LAM + 1 negative")                     \
  X(MSG_CAUSE_NO_LOSS,                                                         \
    "the loss rates of the contaminated zone add up to zero")                  \
  X(MSG_CAUSE_NOT_FINITE, "a computed value is not a finite number")           \
                                                                               \
  /* The files: names, opening, clashes, writing. */                           \
  X(MSG_NAME_TOO_LONG,                                                         \
    "\n\nCannot use a file name longer than %d characters.\n")                 \
  X(MSG_CANNOT_READ_INPUT, "\n\nCannot open %s for read as input file.\n")     \
  X(MSG_CANNOT_READ_WELLS, "\n\nCannot open %s for read as wells file.\n")     \
  X(MSG_CANNOT_OPEN_OUTPUT, "\n\nCannot open %s for write as output file.\n")  \
  X(MSG_OUTPUT_CLASH, "\n\nCannot use %s as the %s: it is the %s %s.\n")       \
  X(MSG_CANNOT_WRITE, "\n\nCannot write the %s %s.\n")                         \
  X(MSG_ROLE_INPUT, "input file")                                              \
  X(MSG_ROLE_WELLS, "wells file")                                              \
  X(MSG_ROLE_DATA, "output data file")                                         \
  X(MSG_ROLE_TEXT, "output text file")                                         \
  X(MSG_ROLE_RECEPTORS, "receptors file")                                      \
                                                                               \
  /* A fault of the wells file: where it lies, then what it is. */             \
  X(MSG_WELLS_FAULT, "\n\nWells file %s, line %d%s: %s.\n")                    \
  X(MSG_WELLS_COLUMN_NAMED, ", column \"%s\"")                                 \
  X(MSG_WELLS_COLUMN_NUMBER, ", column %d")                                    \
  X(MSG_WELLS_UNREADABLE, "the file cannot be read")                           \
  X(MSG_WELLS_TOO_LARGE, "the file is larger than %lld bytes")                 \
  X(MSG_WELLS_LINE_TOO_LONG, "the line is longer than %d bytes")               \
  X(MSG_WELLS_UTF16, "the file is UTF-16 text; save it as UTF-8")              \
  X(MSG_WELLS_NOT_UTF8_BYTE, "the file is not UTF-8 text (byte 0x%02X)")       \
  X(MSG_WELLS_NOT_UTF8, "the file is not UTF-8 text")                          \
  X(MSG_WELLS_NO_HEADER, "the file has no header row")                         \
  X(MSG_WELLS_NO_X, "the header has no column \"x\"")                          \
  X(MSG_WELLS_NO_Y, "the header has no column \"y\"")                          \
  X(MSG_WELLS_NAMED_TWICE, "the column \"%s\" is named twice")                 \
  X(MSG_WELLS_QUOTE_OPEN, "a quoted cell has no closing quote on its line")    \
  X(MSG_WELLS_AFTER_QUOTE, "a quoted cell has text after its closing quote")   \
  X(MSG_WELLS_CONTROL, "the cell holds a control character (U+%04X)")          \
  X(MSG_WELLS_BIDI,                                                            \
    "the cell holds a bidirectional formatting character (U+%04X)")            \
  X(MSG_WELLS_TOO_MANY_CELLS,                                                  \
    "the row has more cells than the header has columns")                      \
  X(MSG_WELLS_TOO_MANY_WELLS, "the file holds more than %d wells")             \
  X(MSG_WELLS_NAME_TOO_LONG, "the name is longer than %d bytes")               \
  X(MSG_WELLS_CELL_EMPTY, "the cell is empty")                                 \
  X(MSG_WELLS_NOT_A_NUMBER, "\"%s\" is not a number")                          \
  X(MSG_WELLS_OUT_OF_RANGE, "\"%s\" is out of range")                          \
  X(MSG_WELLS_NEGATIVE, "\"%s\" is a negative concentration")                  \
  X(MSG_WELLS_OBSERVED_TOO_LONG, "\"%s\" is longer than %d characters")

// Turns one pair into an array constant: MSG_ROLE_INPUT with "input file" becomes a char array of
// 11 bytes, ten characters and the terminator. Being an array and not a pointer, it gives sizeof
// the full size of the text. The inline keyword lets several source files include this header and
// still share one definition of each constant. The text has to be a string literal, because
// nothing else can initialise a char array in this form.
#define MESSAGE_CONSTANT(name, text) inline constexpr char name[] = text;
// The first pass over the list, which declares all the constants at global scope. A name entered
// twice in the list fails to compile here as a redefinition, so names stay unique. The helper
// macro is dropped right afterwards, while the list macro stays defined for the second pass below
// and for any includer that wants a pass of its own.
MODEL_MESSAGES(MESSAGE_CONSTANT)
#undef MESSAGE_CONSTANT

// The table itself, for whatever goes over every message.
struct ModelMessage {
  // The constant's identifier as text, for example "MSG_BANNER". It points to a string literal,
  // which lives as long as the program and must not be freed or changed.
  const char* szName;
  // The same characters as the constant of that name, with conversions such as %s still unfilled.
  // The constant is a separate array, so compare the two with strcmp; their addresses differ.
  const char* szText;
};
// Turns one pair into one initialiser. The # operator quotes the name as it is spelled in the
// list, so MSG_CHECKING yields the text "MSG_CHECKING" beside its message, and the two cannot
// drift apart when a message is renamed. The comma at the end separates neighbouring entries; the
// one left after the last entry is allowed in a braced list.
#define MESSAGE_ENTRY(name, text) {#name, text},
// The second pass over the list. The array has no written size, so its length follows the number
// of entries and needs no upkeep. Entries stand in list order, from MSG_BANNER to
// MSG_WELLS_OBSERVED_TOO_LONG, and no null entry marks the end: go over it with a range-based for
// or take the count from sizeof. It is built at compile time, so it can be read even before main
// starts.
inline constexpr ModelMessage ModelMessages[] = {MODEL_MESSAGES(MESSAGE_ENTRY)};
#undef MESSAGE_ENTRY
