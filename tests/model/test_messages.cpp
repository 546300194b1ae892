// The model's table of messages: the texts the model's own documents fix,
// and every message shown in the model's help file, where a user who meets
// one looks it up.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "messages.h"
#include "support.h"

namespace {

// Runs of white space, line ends and indentation included, as one blank,
// and none at either end: the help file wraps and indents its texts.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool bBlank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (bBlank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A pattern that finds the message in collapsed text: its words as written,
// each printf conversion standing for whatever the help file shows there
// (NAME, N, 0xNN, a value), up to a line's length of it.
std::regex MessagePattern(const std::string& text) {
  static const std::regex conversion("%[-+ #0-9.*]*(?:ll|l|h)?[sdiuxXgeEf]");
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  std::string pattern;
  const std::string collapsed = Collapsed(text);
  std::sregex_token_iterator piece(collapsed.begin(), collapsed.end(),
                                   conversion, {-1, 0});
  for (bool bLiteral = true; piece != std::sregex_token_iterator();
       ++piece, bLiteral = !bLiteral) {
    if (bLiteral)
      pattern += std::regex_replace(piece->str(), special, R"(\$&)");
    else
      pattern += ".{0,80}?";
  }
  return std::regex(pattern);
}

TEST(Messages, EveryOneIsInTheModelsHelpFile) {
  const std::string help = Collapsed(ReadBytes(KESTRUNE_MODEL_HELP));
  ASSERT_GT(help.size(), 1000u);
  for (const ModelMessage& message : ModelMessages) {
    EXPECT_TRUE(std::regex_search(help, MessagePattern(message.szText)))
        << message.szName << ": " << Collapsed(message.szText);
  }
}

// The pattern is no looser than it must be: a text changed by a word is not
// found, nor one whose conversion would have to stand for more than a line.
TEST(Messages, PatternFindsOnlyTheMessage) {
  const std::string help = Collapsed(
      "  Cannot open NAME for read as\n      input file.\n"
      "  Wells file SITE.CSV, line 7, column \"observed\": \"-0.2\" is a\n"
      "  negative concentration.");
  EXPECT_TRUE(std::regex_search(help, MessagePattern(MSG_CANNOT_READ_INPUT)));
  EXPECT_TRUE(std::regex_search(help, MessagePattern(MSG_WELLS_FAULT)));
  EXPECT_TRUE(std::regex_search(help, MessagePattern(MSG_WELLS_NEGATIVE)));
  EXPECT_FALSE(std::regex_search(help, MessagePattern(MSG_CANNOT_READ_WELLS)));
  EXPECT_FALSE(std::regex_search(help, MessagePattern(MSG_WELLS_NOT_A_NUMBER)));
  EXPECT_FALSE(
      std::regex_search(help, MessagePattern("Cannot open %s concentration.")));
}

// The texts of the run's stages, its prompts and its refusals are fixed byte
// for byte, blanks, tabs and line ends included: scripts and the interface's
// console window read them.
TEST(Messages, StagesPromptsAndRefusalsAsFixed) {
  const struct {
    const char* szName;
    const char* szText;
    const char* szFixed;
  } fixed[] = {
      {"MSG_BANNER", MSG_BANNER,
       "\n\n\tKestrune:  Steady State Gaussian Plume Model\n"},
      {"MSG_PROMPT_INPUT", MSG_PROMPT_INPUT,
       "\n\tEnter input data file name ....: "},
      {"MSG_PROMPT_DATA", MSG_PROMPT_DATA,
       "\tEnter output data file name ...: "},
      {"MSG_PROMPT_TEXT", MSG_PROMPT_TEXT,
       "\tEnter output text file name ...: "},
      {"MSG_CANNOT_READ_INPUT", MSG_CANNOT_READ_INPUT,
       "\n\nCannot open %s for read as input file.\n"},
      {"MSG_CANNOT_OPEN_OUTPUT", MSG_CANNOT_OPEN_OUTPUT,
       "\n\nCannot open %s for write as output file.\n"},
      {"MSG_READING_INPUT", MSG_READING_INPUT,
       "\n\n\tReading input parameters from: %s"},
      {"MSG_CHECKING", MSG_CHECKING,
       "\n\n\tChecking validity of parameter values..."},
      {"MSG_DOMAIN_INVALID", MSG_DOMAIN_INVALID,
       "\n\n\tSpecified domain in X and Y is invalid.\n\n"},
      {"MSG_SCHMIDT_RANGE", MSG_SCHMIDT_RANGE,
       "\n\n\t Schmidt number must be between 0.2 and 5.0\n\n"},
      {"MSG_POROSITY_RANGE", MSG_POROSITY_RANGE,
       "\n\n\tPorosity must be between 0 and 1.\n\n"},
      {"MSG_BULK_WATER_RANGE", MSG_BULK_WATER_RANGE,
       "\n\n\tBulk water partition coeff out of bounds.\n\n"},
      {"MSG_RESOLUTION_EXCEEDED", MSG_RESOLUTION_EXCEEDED,
       "\n\n\tWARNING: Model resolution exceeded in %s."},
      {"MSG_RESOLUTION_REDUCED", MSG_RESOLUTION_REDUCED,
       "\n\t Resolution of output has been reduced.\n\n"},
      {"MSG_CALCULATING", MSG_CALCULATING, "\n\n\tPerforming calculations..."},
      {"MSG_WRITING_DATA", MSG_WRITING_DATA,
       "\n\n\tWriting output data file: %s"},
      {"MSG_WRITING_TEXT", MSG_WRITING_TEXT,
       "\n\tWriting output text file: %s"},
      {"MSG_EXITING", MSG_EXITING, "\n\n\tExiting Kestrune.\n\n"},
  };
  for (const auto& f : fixed) EXPECT_STREQ(f.szText, f.szFixed) << f.szName;
}

}  // namespace
