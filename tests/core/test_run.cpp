#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "simulation/run.h"

using namespace orvessa;

struct ValidationCase {
    const char* Name;
    double Start, End, Step;
    std::optional<RunRefusal> Expected;
};

void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.Name; }

class Validation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, FirstFailingCheckWins) {
    const auto& c = GetParam();
    EXPECT_EQ(ValidateTemperatures(c.Start, c.End, c.Step), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Order, Validation,
    ::testing::Values(ValidationCase{"Defaults", 10, 700, 1, std::nullopt},
                      ValidationCase{"SingleTemperature", 300, 300, 1, std::nullopt},
                      ValidationCase{"LimitsInclusive", 10, 1000, 0.1, std::nullopt},
                      ValidationCase{"HugeStep", 10, 20, 1e6, std::nullopt},
                      ValidationCase{"BothNegative", -5, -10, 1, RunRefusal::NegativeStart},
                      ValidationCase{"EndNegative", 5, -10, 1, RunRefusal::NegativeEnd},
                      ValidationCase{"Reversed", 500, 400, 1, RunRefusal::EndBeforeStart},
                      ValidationCase{"StartJustBelow", 9.99, 700, 1, RunRefusal::StartTooLow},
                      ValidationCase{"EndJustAbove", 10, 1000.5, 1, RunRefusal::EndTooHigh},
                      ValidationCase{"StepTooSmall", 10, 700, 0.09, RunRefusal::StepTooSmall},
                      ValidationCase{"StepZero", 10, 700, 0, RunRefusal::StepTooSmall},
                      ValidationCase{"StepNegative", 10, 700, -1, RunRefusal::StepTooSmall},
                      ValidationCase{"StepNaN", 10, 700, std::nan(""), RunRefusal::StepTooSmall},
                      ValidationCase{"StartNaN", std::nan(""), 700, 1, RunRefusal::StartTooLow}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RunMessages, CaptionsTextsAndIcons) {
    const RunMessage& start = MessageFor(RunRefusal::StartTooLow);
    EXPECT_STREQ(start.Caption, " 情報 < 計算上の問題 >");
    EXPECT_STREQ(start.Text, "開始温度が小さすぎます\n\n   10 [K] 以上 ");
    EXPECT_EQ(start.Icon, MessageIcon::Warning);
    EXPECT_EQ(MessageFor(RunRefusal::NegativeEnd).Icon, MessageIcon::Stop);
    EXPECT_STREQ(MessageFor(RunRefusal::NegativeStart).Text, "絶対温度は負の値は取り得ません");
    EXPECT_EQ(MessageFor(RunRefusal::EndBeforeStart).Icon, MessageIcon::Warning);
    EXPECT_STREQ(MessageFor(RunRefusal::NoDopant).Caption, " エラー < パラメータの欠落 >");
    EXPECT_STREQ(MessageFor(RunRefusal::Compensated).Text,
                 "真性半導体の特性を示します\n\n計算結果,グラフの出力はされません");
    EXPECT_EQ(MessageFor(RunRefusal::Compensated).Icon, MessageIcon::Information);
}

TEST(Sweep, TemperatureCountsAndRowCounts) {
    EXPECT_EQ(SweepTemperatures(10, 700, 1).size(), 691u);
    EXPECT_EQ(GridRowCount(10, 700, 1), 692);
    // Accumulating 0.1 overshoots 700 by a hair, losing the last temperature
    // while the table still reserves a row for it.
    const auto fine = SweepTemperatures(10, 700, 0.1);
    EXPECT_EQ(fine.size(), 6900u);
    EXPECT_EQ(GridRowCount(10, 700, 0.1), 6902);
    EXPECT_EQ(fine[10], 10.999999999999996);
    EXPECT_EQ(SweepTemperatures(10, 1000, 0.1).size(), 9900u);  // 1000 itself is lost too
    EXPECT_EQ(GridRowCount(10, 1000, 0.1), 9902);
    EXPECT_EQ(SweepTemperatures(300, 300, 1), std::vector<double>{300});
    EXPECT_EQ(SweepTemperatures(10, 20, 1e6), std::vector<double>{10});
    EXPECT_EQ(ProgressMaximum(300, 300), 0);
    EXPECT_EQ(ProgressMaximum(10, 700.9), 690);
    EXPECT_EQ(ProgressPosition(10, 10.999999999999996), 0);
}

TEST(Sweep, NeverLoopsOnABadStep) {
    // Only validated steps reach a sweep, but the sweep itself must not hang.
    EXPECT_TRUE(SweepTemperatures(10, 700, 0).empty());
    EXPECT_TRUE(SweepTemperatures(10, 700, -1).empty());
    EXPECT_TRUE(SweepTemperatures(10, 700, std::nan("")).empty());
    EXPECT_EQ(SweepTemperatures(1e17, 1e17 + 64, 1).size(), 1u);  // step lost in rounding
}

TEST(Sweep, RunSweepMatchesSingleTemperatures) {
    SimulationConditions c;
    c.Donor1 = {39, 2e15};
    c.Donor2 = {100, 2e15};
    c.Acceptor1 = {45, 1e15};
    c.Acceptor2 = {100, 1e15};
    const auto d = PrepareDopants(c);
    const auto si = *MaterialParametersFor(1);
    const auto rows = RunSweep(si, d, 10, 60, 7);
    const auto ts = SweepTemperatures(10, 60, 7);
    ASSERT_EQ(rows.size(), ts.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], ComputeCarrierStatistics(si, d, ts[i]));
}

TEST(Conditions, UnitConversionsAndCompensation) {
    EXPECT_EQ(EnergyMeVToJoule(45), static_cast<double>((45.0L * 1.602e-19) * 0.001));
    EXPECT_EQ(DensityCm3ToM3(1e16), 1e22);
    SimulationConditions c;
    c.Donor1 = {39, 1e15};
    c.Acceptor1 = {45, 1e15};
    c.Donor2 = {50, 1e16};
    EXPECT_TRUE(IsCompensated(PrepareDopants(c)));  // only the first rows count
    c.Acceptor1.DensityCm3 = 1.000000000000001e15;
    EXPECT_FALSE(IsCompensated(PrepareDopants(c)));
    EXPECT_TRUE(IsCompensated(PrepareDopants(SimulationConditions{})));  // both zero
}
