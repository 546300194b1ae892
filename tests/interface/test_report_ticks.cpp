// The report style's ticks: the smallest step of 1, 2, 2.5 or 5 times a
// power of ten giving at most the ticks allowed (4 to 8) and enclosing the
// data, its labels' decimals and the common power of ten that keeps them
// free of exponents; the decades of a log10 axis and their labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphs/report_ticks.h"

namespace {

const std::string kMinus = "\u2212";

std::vector<std::string> Labels(const REPORTTICKS& t)
{
    std::vector<std::string> labels;
    char text[64];
    for (int i = 0; i < t.count; ++i) {
        ReportTickLabel(t, i, text, sizeof text);
        labels.push_back(text);
    }
    return labels;
}

TEST(ReportTicks, LinearTicksFollowTheRules)
{
    struct Case {
        double min, max;
        int maxTicks;
        double first, step;  // the first tick's value and the step
        int count, decimals, power;
        std::vector<std::string> labels;
    } cases[] = {
        // The example's X transect: 0.005 gives 10 ticks, 0.01 gives 0 to 0.05.
        {0, 0.042245, 8, 0, 0.01, 6, 2, 0, {"0", "0.01", "0.02", "0.03", "0.04", "0.05"}},
        {0, 500, 8, 0, 100, 6, 0, 0, {"0", "100", "200", "300", "400", "500"}},
        // Below 0.001 the step 0.0002 is shown as 0.2 of 10^-3.
        {0, 0.0008, 8, 0, 0.0002, 5, 1, -3, {"0", "0.2", "0.4", "0.6", "0.8"}},
        {0, 2.4e-5, 8, 0, 5e-6, 6, 0, -6, {"0", "5", "10", "15", "20", "25"}},
        {0.1, 0.1005, 8, 0.1, 1e-4, 6, 1, -3, {"100.0", "100.1", "100.2", "100.3", "100.4", "100.5"}},
        // From 100,000 up the ticks are shown in 10^3.
        {100000, 160000, 8, 100000, 10000, 7, 0, 3, {"100", "110", "120", "130", "140", "150", "160"}},
        {0, 1234567, 8, 0, 200000, 8, 0, 3, {"0", "200", "400", "600", "800", "1000", "1200", "1400"}},
        // Zero is "0" among labels with a decimal; negatives carry the minus sign.
        {-7.5,
         7.5,
         8,
         -7.5,
         2.5,
         7,
         1,
         0,
         {kMinus + "7.5", kMinus + "5.0", kMinus + "2.5", "0", "2.5", "5.0", "7.5"}},
        {-55,
         58,
         8,
         -60,
         20,
         7,
         0,
         0,
         {kMinus + "60", kMinus + "40", kMinus + "20", "0", "20", "40", "60"}},
        // At most 4: 2.5 gives 5 ticks and 5 only 3, so 2.5 it is.
        {0, 10, 4, 0, 2.5, 5, 1, 0, {"0", "2.5", "5.0", "7.5", "10.0"}},
        {0, 10, 8, 0, 2, 6, 0, 0, {"0", "2", "4", "6", "8", "10"}},
        // No spread: widened by a tenth each way, 0 to 1 for zero.
        {5, 5, 8, 4.4, 0.2, 7, 1, 0, {"4.4", "4.6", "4.8", "5.0", "5.2", "5.4", "5.6"}},
        {0, 0, 8, 0, 0.2, 6, 1, 0, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {20, 3, 8, 2.5, 2.5, 8, 1, 0, {"2.5", "5.0", "7.5", "10.0", "12.5", "15.0", "17.5", "20.0"}},
    };
    for (const Case& c : cases) {
        REPORTTICKS t;
        ChooseReportTicks(c.min, c.max, c.maxTicks, &t);
        std::string name = std::to_string(c.min) + " to " + std::to_string(c.max);
        EXPECT_FALSE(t.bLog) << name;
        EXPECT_NEAR(ReportTickValue(t, 0), c.first, c.step * 1e-9) << name;
        EXPECT_NEAR(t.step, c.step, c.step * 1e-12) << name;
        EXPECT_EQ(t.count, c.count) << name;
        EXPECT_EQ(t.decimals, c.decimals) << name;
        EXPECT_EQ(t.power, c.power) << name;
        EXPECT_EQ(Labels(t), c.labels) << name;
        // The ticks enclose the data.
        EXPECT_LE(ReportAxisStart(t), std::min(c.min, c.max) + c.step * 1e-9) << name;
        EXPECT_GE(ReportAxisEnd(t), std::max(c.min, c.max) - c.step * 1e-9) << name;
    }
}

TEST(ReportTicks, EveryAllowanceGivesFourToEightTicksOfARoundStep)
{
    for (double max : {0.7, 1.0, 3.3, 9.99, 12.5, 47.0, 101.0, 733.0})
        for (int allowed = 1; allowed <= 12; ++allowed) {
            REPORTTICKS t;
            ChooseReportTicks(-0.3 * max, max, allowed, &t);
            EXPECT_GE(t.count, 4) << max << " " << allowed;
            EXPECT_LE(t.count, 8) << max << " " << allowed;
            double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step) + 1e-9));
            bool round = false;
            for (double m : {1.0, 2.0, 2.5, 5.0}) round |= std::fabs(mantissa - m) < 1e-9;
            EXPECT_TRUE(round) << t.step;
        }
}

TEST(ReportTicks, AFractionAlongTheAxis)
{
    REPORTTICKS t;
    ChooseReportTicks(0, 500, 8, &t);
    EXPECT_DOUBLE_EQ(ReportAxisFraction(t, 0), 0.0);
    EXPECT_DOUBLE_EQ(ReportAxisFraction(t, 125), 0.25);
    EXPECT_DOUBLE_EQ(ReportAxisFraction(t, 500), 1.0);
    ChooseLogTicks(0.001, 0.1, 8, &t);
    EXPECT_DOUBLE_EQ(ReportAxisFraction(t, 0.01), 0.5);
    EXPECT_DOUBLE_EQ(ReportAxisFraction(t, 0.1), 1.0);
    EXPECT_EQ(ReportAxisFraction(t, 0), -1.0);
}

TEST(ReportTicks, LogTicksAreDecades)
{
    const std::string m = "\u207B";
    struct Case {
        double minPositive, max;
        int maxLabels;
        int first, count, every;
        std::vector<std::string> labels;
    } cases[] = {
        {0.0187, 0.0422, 8, -2, 2, 1, {"10" + m + "\u00B2", "10" + m + "\u00B9"}},
        {0.001, 0.1, 8, -3, 3, 1, {"10" + m + "\u00B3", "10" + m + "\u00B2", "10" + m + "\u00B9"}},
        {0.5, 20, 8, -1, 4, 1, {"10" + m + "\u00B9", "10\u2070", "10\u00B9", "10\u00B2"}},
        {0.05, 0.05, 8, -2, 2, 1, {"10" + m + "\u00B2", "10" + m + "\u00B9"}},
        // Thirty-one decades: every fifth is labelled, so seven are.
        {3e-30, 0.5, 8, -30, 31, 5, {}},
        // No positive data: 0.1 to 1.
        {0, 0, 8, -1, 2, 1, {"10" + m + "\u00B9", "10\u2070"}},
    };
    for (const Case& c : cases) {
        REPORTTICKS t;
        ChooseLogTicks(c.minPositive, c.max, c.maxLabels, &t);
        EXPECT_TRUE(t.bLog);
        EXPECT_EQ(t.first, c.first) << c.minPositive;
        EXPECT_EQ(t.count, c.count) << c.minPositive;
        EXPECT_EQ(t.labelEvery, c.every) << c.minPositive;
        if (!c.labels.empty()) {
            EXPECT_EQ(Labels(t), c.labels) << c.minPositive;
        }
        int labelled = 0;
        for (const std::string& label : Labels(t)) labelled += !label.empty();
        EXPECT_LE(labelled, c.maxLabels);
    }
    REPORTTICKS t;
    ChooseLogTicks(3e-30, 0.5, 8, &t);
    std::vector<std::string> labels = Labels(t);
    EXPECT_EQ(labels[0], "10" + m + "\u00B3\u2070");
    EXPECT_EQ(labels[1], "");
    EXPECT_EQ(labels[30], "10\u2070");
}

TEST(ReportTicks, PowersOfTenInSuperscript)
{
    char text[32];
    EXPECT_EQ(PowerOfTenText(-3, text, sizeof text), 7);
    EXPECT_STREQ(text, "10\u207B\u00B3");
    PowerOfTenText(6, text, sizeof text);
    EXPECT_STREQ(text, "10\u2076");
    PowerOfTenText(-12, text, sizeof text);
    EXPECT_STREQ(text, "10\u207B\u00B9\u00B2");
    // A buffer too small for the whole power gets none of it.
    char small[7];
    EXPECT_EQ(PowerOfTenText(-3, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

}  // namespace
