// Runs that are refused: by the parameter checks, or because the results
// would be undefined. Each prints exactly one message, writes nothing into
// either output file, and ends with the normal closing message and exit
// status 2, which tells a script that the run was refused.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

#include "messages.h"
#include "support.h"

namespace {

const char* const kDomain = MSG_DOMAIN_INVALID;
const char* const kSchmidt = MSG_SCHMIDT_RANGE;
const char* const kPorosity = MSG_POROSITY_RANGE;
const char* const kBulk = MSG_BULK_WATER_RANGE;
const char* const kChecking = MSG_CHECKING;
const char* const kCalculating = MSG_CALCULATING;
const char* const kExiting = MSG_EXITING;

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

std::string Undefined(const char* szCause) {
  return Message(MSG_CANNOT_COMPUTE, szCause);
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
                    Undefined(MSG_CAUSE_VELOCITY_ZERO), true},
        RefusalCase{"ZeroXDispersivity", Par({{"aL", "0"}}),
                    Undefined(MSG_CAUSE_DISPERSIVITY_ZERO), true},
        RefusalCase{"ZeroFacilityWidth", Par({{"Wf", "0"}}),
                    Undefined(MSG_CAUSE_WIDTH_ZERO), true},
        RefusalCase{"ZeroInfiltration", Par({{"If", "0"}}),
                    Undefined(MSG_CAUSE_INFILTRATION_ZERO), true},
        RefusalCase{"ZeroAquiferThickness", Par({{"baq", "0"}}),
                    Undefined(MSG_CAUSE_THICKNESS_ZERO), true},
        RefusalCase{"SingleXPoint", Par({{"Xres", "1"}}),
                    Undefined(MSG_CAUSE_X_RESOLUTION_ONE), true},
        RefusalCase{"SingleYPoint", Par({{"Yres", "1"}}),
                    Undefined(MSG_CAUSE_Y_RESOLUTION_ONE), true},
        RefusalCase{"WindBelowLimit", Par({{"U10", "-20"}, {"Kh", "0.1"}}),
                    Undefined(MSG_CAUSE_WIND_TOO_LOW), true},
        RefusalCase{"NegativeDecay", Par({{"lam", "-0.1"}}),
                    Undefined(MSG_CAUSE_DECAY_NEGATIVE), true},
        RefusalCase{"NegativeSeepageVelocity",
                    Par({{"Vx", "-0.1"}, {"lam", "0.01"}}),
                    Undefined(MSG_CAUSE_DECAY_NEGATIVE), true},
        RefusalCase{
            "LossRatesCancel",
            Par({{"Bw", "1"}, {"lamV", "1"}, {"Lu", "1"}, {"If", "-1"}}),
            Undefined(MSG_CAUSE_NO_LOSS), true},
        RefusalCase{"OverflowingValue", Par({{"Kh", "1e999"}}),
                    Message(MSG_VALUE_OUT_OF_RANGE, "Kh"), true},
        RefusalCase{"OverflowingNegativeValue", Par({{"Xres", "-1E999"}}),
                    Message(MSG_VALUE_OUT_OF_RANGE, "Xres"), true}),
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
