// Runs that are refused: by the parameter checks, or because the results
// would be undefined. Each prints exactly one message, writes nothing into
// either output file, and ends with the normal closing message and exit
// status 2, which tells a script that the run was refused.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

#include "support.h"

namespace {

const char kDomain[] = "\n\n\tSpecified domain in X and Y is invalid.\n\n";
const char kSchmidt[] = "\n\n\t Schmidt number must be between 0.2 and 5.0\n\n";
const char kPorosity[] = "\n\n\tPorosity must be between 0 and 1.\n\n";
const char kBulk[] = "\n\n\tBulk water partition coeff out of bounds.\n\n";
const char kChecking[] = "\n\n\tChecking validity of parameter values...";
const char kCalculating[] = "\n\n\tPerforming calculations...";
const char kExiting[] = "\n\n\tExiting Kestrune.\n\n";

struct RefusalCase {
  const char* name;
  std::string par;      // the whole parameter file
  std::string message;  // the one refusal message
  bool computed;        // refused after computing (undefined results)
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

std::string Par(const std::map<std::string, std::string>& changes) {
  return ParFile("Refused", changes);
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++n;
  return n;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, OneMessageEmptyFilesNormalEnd) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", c.par);
  WriteBytes(dir / "RUN.DAT", "old results");
  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  const std::string& out = run.output;

  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Count(out, c.message), 1) << out;
  const std::size_t checking = out.find(kChecking);
  const std::size_t message = out.find(c.message);
  ASSERT_NE(checking, std::string::npos);
  EXPECT_LT(checking, message);
  // Only this one refusal text, then the normal end.
  for (const char* other : {kDomain, kSchmidt, kPorosity, kBulk}) {
    if (c.message != other) {
      EXPECT_EQ(Count(out, other), 0) << other;
    }
  }
  EXPECT_EQ(Count(out, "WARNING"), 0);
  EXPECT_EQ(Count(out, "Cannot compute results"), c.computed ? 1 : 0);
  EXPECT_EQ(Count(out, kCalculating), c.computed ? 1 : 0);
  EXPECT_EQ(Count(out, "Writing output"), 0);
  EXPECT_EQ(out.substr(message + c.message.size()), kExiting);

  EXPECT_TRUE(FileExists(dir / "RUN.DAT"));
  EXPECT_TRUE(FileExists(dir / "RUN.TXT"));
  EXPECT_EQ(ReadBytes(dir / "RUN.DAT"), "");
  EXPECT_EQ(ReadBytes(dir / "RUN.TXT"), "");
}

std::string Undefined(const std::string& cause) {
  return "\n\n\tCannot compute results: " + cause + ".\n\n";
}

INSTANTIATE_TEST_SUITE_P(
    Validation, RefusalTest,
    testing::Values(
        RefusalCase{"XminAboveXmax", Par({{"Xmin", "10"}, {"Xmax", "5"}}),
                    kDomain, false},
        RefusalCase{"NegativeYmin", Par({{"Ymin", "-1"}}), kDomain, false},
        RefusalCase{"NegativeXmax", Par({{"Xmax", "-1"}}), kDomain, false},
        RefusalCase{"YminAboveYmax", Par({{"Ymin", "30"}}), kDomain, false},
        RefusalCase{"DomainBeforeSchmidt", Par({{"Xmin", "-1"}, {"Sch", "9"}}),
                    kDomain, false},
        RefusalCase{"SchmidtLow", Par({{"Sch", "0.19"}}), kSchmidt, false},
        RefusalCase{"SchmidtHigh", Par({{"Sch", "5.01"}}), kSchmidt, false},
        RefusalCase{"SchmidtBeforePorosity", Par({{"Sch", "0"}, {"naq", "0"}}),
                    kSchmidt, false},
        RefusalCase{"PorosityZero", Par({{"naq", "0"}}), kPorosity, false},
        RefusalCase{"PorosityOne", Par({{"naq", "1"}}), kPorosity, false},
        RefusalCase{"PorosityBeforeBulk", Par({{"naq", "1"}, {"Bw", "2"}}),
                    kPorosity, false},
        RefusalCase{"BulkAboveOne", Par({{"Bw", "1.01"}}), kBulk, false},
        RefusalCase{"BulkNegative", Par({{"Bw", "-0.1"}}), kBulk, false},
        // Files the reader cannot read through.
        RefusalCase{"EmptyFile", "", kSchmidt, false},
        RefusalCase{"OnlyATitle", "Title without values", kSchmidt, false},
        RefusalCase{"Only24Values",
                    Par({}).substr(0, Par({}).rfind("0.25\r\n")), kPorosity,
                    false},
        RefusalCase{"DecimalCommaBeforeSchmidt", Par({{"Wf", "40,5"}}),
                    kSchmidt, false},
        RefusalCase{"DecimalCommaAfterSchmidt", Par({{"Vx", "0,1"}}), kPorosity,
                    false},
        RefusalCase{"InfinityText", Par({{"baq", "inf"}}), kPorosity, false}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
      return std::string(info.param.name);
    });

INSTANTIATE_TEST_SUITE_P(
    UndefinedResults, RefusalTest,
    testing::Values(
        RefusalCase{"ZeroSeepageVelocity", Par({{"Vx", "0"}}),
                    Undefined("the seepage velocity is zero"), true},
        RefusalCase{"ZeroXDispersivity", Par({{"aL", "0"}}),
                    Undefined("the X dispersivity is zero"), true},
        RefusalCase{"ZeroFacilityWidth", Par({{"Wf", "0"}}),
                    Undefined("the width of the facility is zero"), true},
        RefusalCase{
            "ZeroInfiltration", Par({{"If", "0"}}),
            Undefined("the water infiltration rate at the facility is zero"),
            true},
        RefusalCase{"ZeroAquiferThickness", Par({{"baq", "0"}}),
                    Undefined("the saturated thickness of the aquifer is zero"),
                    true},
        RefusalCase{
            "SingleXPoint", Par({{"Xres", "1"}}),
            Undefined("the X resolution is 1, which leaves no X grid spacing"),
            true},
        RefusalCase{
            "SingleYPoint", Par({{"Yres", "1"}}),
            Undefined("the Y resolution is 1, which leaves no Y grid spacing"),
            true},
        RefusalCase{
            "WindBelowLimit", Par({{"U10", "-20"}, {"Kh", "0.1"}}),
            Undefined(
                "the wind velocity is below -9.68 m/s (U10 x 0.63 + 6.1 < 0)"),
            true},
        RefusalCase{
            "NegativeDecay", Par({{"lam", "-0.1"}}),
            Undefined("the aquifer's decay terms make 4 x LAM + 1 negative"),
            true},
        RefusalCase{
            "NegativeSeepageVelocity", Par({{"Vx", "-0.1"}, {"lam", "0.01"}}),
            Undefined("the aquifer's decay terms make 4 x LAM + 1 negative"),
            true},
        RefusalCase{
            "LossRatesCancel",
            Par({{"Bw", "1"}, {"lamV", "1"}, {"Lu", "1"}, {"If", "-1"}}),
            Undefined("the loss rates of the contaminated zone add up to zero"),
            true},
        RefusalCase{"OverflowingValue", Par({{"Kh", "1e999"}}),
                    Undefined("the value of Kh is out of range"), true},
        RefusalCase{"OverflowingNegativeValue", Par({{"Xres", "-1E999"}}),
                    Undefined("the value of Xres is out of range"), true}),
    [](const testing::TestParamInfo<RefusalCase>& info) {
      return std::string(info.param.name);
    });

struct PassCase {
  const char* name;
  std::map<std::string, std::string> changes;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassTest : public testing::TestWithParam<PassCase> {};

// Values at the edges of the checks pass, and the run writes both files.
TEST_P(PassTest, RunsThrough) {
  TempDir dir;
  WriteBytes(dir / "RUN.PAR", Par(GetParam().changes));
  const RunResult run = RunModel(dir.path(), {"RUN.PAR", "RUN.DAT", "RUN.TXT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.output, kCalculating), 1) << run.output;
  EXPECT_EQ(Count(run.output, "Cannot compute"), 0) << run.output;
  const std::string dat = ReadBytes(dir / "RUN.DAT");
  EXPECT_NE(dat, "");
  EXPECT_NE(ReadBytes(dir / "RUN.TXT"), "");
  EXPECT_EQ(dat.find("inf"), std::string::npos);
  EXPECT_EQ(dat.find("nan"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PassTest,
    testing::Values(
        PassCase{"PointDomain",
                 {{"Xmin", "0"}, {"Xmax", "0"}, {"Ymin", "0"}, {"Ymax", "0"}}},
        PassCase{"SchmidtLowEnd", {{"Sch", "0.2"}}},
        PassCase{"SchmidtHighEnd", {{"Sch", "5.0"}}},
        PassCase{"BulkZero", {{"Bw", "0"}}}, PassCase{"BulkOne", {{"Bw", "1"}}},
        PassCase{"PorosityInside", {{"naq", "0.3"}}},
        PassCase{"ZeroTransverseDispersivity", {{"aT", "0"}}},
        PassCase{"ZeroArea", {{"Af", "0"}}},
        PassCase{"NoGridAtAll", {{"Vx", "0"}, {"Xres", "0"}, {"Yres", "0"}}}),
    [](const testing::TestParamInfo<PassCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
