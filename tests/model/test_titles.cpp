// The run title in any script: read as UTF-8, or as Windows-1252 from an old
// 8-bit file, kept to 129 characters without splitting one, and written to
// the data file and the report as UTF-8 only.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data.h"
#include "support.h"
#include "text_encoding.h"

namespace {

// One text of each kind a title may hold, in UTF-8.
struct ScriptText {
  const char* name;
  const char* utf8;
};

const ScriptText kTexts[] = {
    {"Ascii", "Site 7"},
    {"Latin1Letters", "Caf\xC3\xA9 M\xC3\xBCller"},         // Café Müller
    {"Greek", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"},  // Ωμέγα
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82"},  // Проект
    {"Cjk", "\xE5\xB1\xB1\xE6\xB0\xB4"},                               // 山水
    {"FourByte", "\xF0\x9F\x8C\x8A"},                                  // 🌊
    {"CombiningMark", "e\xCC\x81"},  // e + U+0301
};

void PrintTo(const ScriptText& t, std::ostream* os) { *os << t.name; }

// The 25 values of a run the model accepts, after the title line.
std::string WithValues(const std::string& titleLine) {
  const std::string par = ParFile("x");
  return titleLine + par.substr(par.find("\r\n"));
}

// The first n code points of UTF-8 text.
std::string FirstCharacters(const std::string& text, int n) {
  std::size_t i = 0;
  for (; i < text.size() && n > 0; --n) {
    ++i;
    while (i < text.size() &&
           (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      ++i;
  }
  return text.substr(0, i);
}

bool IsUtf8(const std::string& text) {
  return IsUtf8Text(text.data(), static_cast<int>(text.size()));
}

class TitleText : public testing::TestWithParam<ScriptText> {};

TEST_P(TitleText, ReadsAsWritten) {
  ReadParamsInProcess(WithValues(GetParam().utf8));
  EXPECT_EQ(std::string(szTitle), GetParam().utf8);
}

// A first line of 200 copies keeps its first 129 characters, whole, however
// many bytes each takes.
TEST_P(TitleText, LongLineIsCutAfter129Characters) {
  std::string line;
  while (line.size() < 4000) line += GetParam().utf8;
  ReadParamsInProcess(WithValues(line));
  const std::string title = szTitle;
  EXPECT_TRUE(IsUtf8(title));
  EXPECT_EQ(title, FirstCharacters(line, 129));
}

INSTANTIATE_TEST_SUITE_P(Scripts, TitleText, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<ScriptText>& info) {
                           return std::string(info.param.name);
                         });

// A character the byte limit of the reading cuts does not make a UTF-8 line
// read as Windows-1252: "a" and four-byte characters put the 516th byte
// inside the 129th character.
TEST(TitleCut, SequenceCutByTheReadingStaysUtf8) {
  std::string line = "a";
  for (int i = 0; i < 200; ++i) line += "\xF0\x9F\x8C\x8A";
  ReadParamsInProcess(WithValues(line));
  EXPECT_EQ(std::string(szTitle), FirstCharacters(line, 129));
}

// A buffer too small for the next character ends the text before it: for
// each text, every size from 1 up keeps a whole-character prefix.
TEST(TitleCut, SmallBufferNeverSplitsACharacter) {
  for (const ScriptText& t : kTexts) {
    const std::string text = t.utf8;
    for (int size = 1; size <= static_cast<int>(text.size()) + 1; ++size) {
      char buffer[64];
      bool bConverted = true;
      const int n = MakeUtf8Text(text.data(), static_cast<int>(text.size()),
                                 buffer, size, 129, &bConverted);
      EXPECT_FALSE(bConverted);
      EXPECT_LE(n, size - 1);
      std::string kept(buffer, static_cast<std::size_t>(n));
      EXPECT_EQ(text.substr(0, kept.size()), kept) << t.name << size;
      EXPECT_TRUE(IsUtf8(kept)) << t.name << " size " << size;
      // The next character, if any, did not fit.
      if (kept.size() < text.size()) {
        const std::string next = FirstCharacters(text.substr(kept.size()), 1);
        EXPECT_GT(static_cast<int>(kept.size() + next.size()), size - 1);
      }
    }
  }
}

// Old 8-bit titles: Latin-1 letters and Windows-1252's own characters of
// 0x80 to 0x9F, each turned into its UTF-8 form.
TEST(TitleWindows1252, OldTitleIsConverted) {
  const struct {
    const char* raw;
    const char* utf8;
  } cases[] = {
      {"Caf\xE9 M\xFCller", "Caf\xC3\xA9 M\xC3\xBCller"},
      {"\x80 5 \x93Nord\x94", "\xE2\x82\xAC 5 \xE2\x80\x9CNord\xE2\x80\x9D"},
      {"\xFF\xDF", "\xC3\xBF\xC3\x9F"},
  };
  for (const auto& c : cases) {
    ReadParamsInProcess(WithValues(c.raw));
    EXPECT_EQ(std::string(szTitle), c.utf8) << c.raw;
  }
  // 200 bytes of é keep 129 characters, 258 bytes.
  ReadParamsInProcess(WithValues(std::string(200, '\xE9')));
  std::string expected;
  for (int i = 0; i < 129; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(std::string(szTitle), expected);
}

// The real program writes the title to both outputs in UTF-8, so that a
// report never mixes an 8-bit title with UTF-8 well names.
TEST(TitleOutputs, BothOutputsHoldTheTitleInUtf8) {
  const struct {
    std::string raw, utf8;
  } cases[] = {
      {"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 \xCE\xB1",
       "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 \xCE\xB1"},
      {"Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "RUN.PAR", WithValues(c.raw));
    WriteBytes(dir / "RUN.WELLS.CSV",
               "Well,x,y,observed\r\n\xCE\x93-1,10,0,\r\n");  // Γ-1
    const RunResult run =
        RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT", "RUN.WELLS.CSV",
                              "RUN.RECEPTORS.CSV"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string dat = ReadBytes(dir / "RUN.DAT");
    const std::string txt = ReadBytes(dir / "RUN.TXT");
    EXPECT_TRUE(dat.starts_with(c.utf8 + "\r\n")) << dat.substr(0, 40);
    EXPECT_TRUE(txt.starts_with("\t" + c.utf8 + "\r\n\r\n"))
        << txt.substr(0, 40);
    EXPECT_TRUE(IsUtf8(dat));
    EXPECT_TRUE(IsUtf8(txt));
    EXPECT_NE(txt.find("\xCE\x93-1"), std::string::npos);
  }
}

}  // namespace
