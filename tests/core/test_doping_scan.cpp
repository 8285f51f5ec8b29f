#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <variant>

#include "simulation/carrier_model.h"
#include "simulation/doping_scan.h"
#include "simulation/run.h"

using namespace orvessa;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SimulationConditions Conditions(MaterialId material) {
    SimulationConditions c;
    c.Material = material;
    c.Donor1 = {45, 1e15};
    c.Donor2 = {54, 3e14};
    c.Acceptor1 = {45, 2e14};
    c.Acceptor2 = {160, 5e13};
    return c;
}

DopingScanRequest Request() {
    DopingScanRequest r;
    r.Conditions = Conditions(kSilicon);
    r.RowsOn = {true, true, true, true};
    return r;
}

DopingScanPlan PlanOf(const DopingScanRequest& request) {
    auto start = PlanDopingScan(request);
    EXPECT_TRUE(std::holds_alternative<DopingScanPlan>(start));
    return std::get<DopingScanPlan>(start);
}

}  // namespace

struct GridCase {
    double From, To;
    int PerDecade;
    std::size_t Count;
};

TEST(DopingScanGrid, EndsExactDecadesAndNoDuplicateNearTheEnd) {
    const GridCase cases[] = {
        {1e12, 1e20, 10, 81},        // eight decades, `to` on the grid
        {1e8, 1e22, 100, 1401},      // the widest scan
        {2e15, 3e15, 1, 2},          // less than a step: just the two ends
        {1e12, 1.00001e20, 10, 81},  // a grid point within a thousandth of a step of `to`
        {1e12, 1.05e20, 10, 82},     // 1e20 kept, then `to`
        {3e9, 7e17, 3, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << ".." << c.To << " K=" << c.PerDecade);
        const auto n = ScanDensities(c.From, c.To, c.PerDecade);
        ASSERT_EQ(n.size(), c.Count);
        EXPECT_EQ(n.front(), c.From);
        EXPECT_EQ(n.back(), c.To);
        for (std::size_t k = 1; k < n.size(); ++k) {
            EXPECT_LT(n[k - 1], n[k]);
            // No step longer than one grid step (plus the thousandth).
            EXPECT_LE(std::log10(n[k] / n[k - 1]), 1.001 / c.PerDecade + 1e-12);
            if (k + 1 < n.size()) {
                EXPECT_EQ(n[k], std::pow(10.0, std::log10(c.From) + double(k) / c.PerDecade));
            }
        }
    }
    const auto decades = ScanDensities(1e12, 1e20, 10);
    for (int d = 0; d <= 8; ++d)
        EXPECT_EQ(decades[static_cast<std::size_t>(10 * d)], std::pow(10.0, 12 + d));
}

struct RefusalCase {
    const char* Name;
    void (*Change)(DopingScanRequest&);
    std::optional<ScanRefusal> Expected;
};

TEST(DopingScanPlan, ChecksInOrder) {
    const RefusalCase cases[] = {
        {"defaults", [](DopingScanRequest&) {}, std::nullopt},
        {"limits inclusive",
         [](DopingScanRequest& r) {
             r.FromCm3 = 1e8, r.ToCm3 = 1e22, r.PointsPerDecade = 100, r.TemperatureK = 10;
         },
         std::nullopt},
        {"one point per decade at 1000 K",
         [](DopingScanRequest& r) { r.PointsPerDecade = 1, r.TemperatureK = 1000; }, std::nullopt},
        {"row off",
         [](DopingScanRequest& r) { r.RowsOn[1] = false, r.Row = ScannedDopant::Donor2; },
         ScanRefusal::RowOff},
        {"row off wins over a bad range",
         [](DopingScanRequest& r) {
             r.RowsOn[3] = false, r.Row = ScannedDopant::Acceptor2, r.FromCm3 = 0;
         },
         ScanRefusal::RowOff},
        {"another row off is fine",
         [](DopingScanRequest& r) { r.RowsOn[3] = false, r.Row = ScannedDopant::Acceptor1; },
         std::nullopt},
        {"from too low", [](DopingScanRequest& r) { r.FromCm3 = 9.9e7; },
         ScanRefusal::DensityOutOfBounds},
        {"to too high", [](DopingScanRequest& r) { r.ToCm3 = 1.1e22; },
         ScanRefusal::DensityOutOfBounds},
        {"from NaN", [](DopingScanRequest& r) { r.FromCm3 = kNaN; },
         ScanRefusal::DensityOutOfBounds},
        {"to infinite",
         [](DopingScanRequest& r) { r.ToCm3 = std::numeric_limits<double>::infinity(); },
         ScanRefusal::DensityOutOfBounds},
        {"from equals to", [](DopingScanRequest& r) { r.FromCm3 = r.ToCm3 = 1e15; },
         ScanRefusal::DensityOrder},
        {"reversed", [](DopingScanRequest& r) { r.FromCm3 = 1e18, r.ToCm3 = 1e15; },
         ScanRefusal::DensityOrder},
        {"no points", [](DopingScanRequest& r) { r.PointsPerDecade = 0; },
         ScanRefusal::PointsPerDecade},
        {"too many points", [](DopingScanRequest& r) { r.PointsPerDecade = 101; },
         ScanRefusal::PointsPerDecade},
        {"too cold", [](DopingScanRequest& r) { r.TemperatureK = 9.99; }, ScanRefusal::Temperature},
        {"too hot", [](DopingScanRequest& r) { r.TemperatureK = 1000.5; },
         ScanRefusal::Temperature},
        {"temperature NaN", [](DopingScanRequest& r) { r.TemperatureK = kNaN; },
         ScanRefusal::Temperature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DopingScanRequest r = Request();
        c.Change(r);
        const auto start = PlanDopingScan(r);
        if (c.Expected) {
            ASSERT_TRUE(std::holds_alternative<ScanRefusal>(start));
            EXPECT_EQ(std::get<ScanRefusal>(start), *c.Expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<DopingScanPlan>(start));
            const auto& plan = std::get<DopingScanPlan>(start);
            EXPECT_EQ(plan.Densities, ScanDensities(r.FromCm3, r.ToCm3, r.PointsPerDecade));
            EXPECT_EQ(plan.TemperatureK, r.TemperatureK);
        }
    }
}

TEST(DopingScanPlan, EveryRefusalHasBothLanguagesAndTheRowOffNamesTheRow) {
    for (auto refusal :
         {ScanRefusal::RowOff, ScanRefusal::DensityOutOfBounds, ScanRefusal::DensityOrder,
          ScanRefusal::PointsPerDecade, ScanRefusal::Temperature}) {
        const ScanMessage m = ScanMessageFor(refusal, ScannedDopant::Acceptor2);
        EXPECT_FALSE(m.CaptionJapanese.empty());
        EXPECT_FALSE(m.TextJapanese.empty());
        EXPECT_FALSE(m.CaptionEnglish.empty());
        EXPECT_FALSE(m.TextEnglish.empty());
        EXPECT_NE(m.TextJapanese, m.TextEnglish);
    }
    const ScanMessage off = ScanMessageFor(ScanRefusal::RowOff, ScannedDopant::Acceptor2);
    EXPECT_NE(off.TextJapanese.find("アクセプタ２"), std::string::npos);
    EXPECT_NE(off.TextEnglish.find("Acceptor 2"), std::string::npos);
}

struct ScanCase {
    MaterialId Material;
    ScannedDopant Row;
    double From, To;
    int PerDecade;
    double Temperature;
};

// Each scan row is the row of a one-temperature sweep with the conditions of
// that density, compared bit for bit, whatever the number of threads.
TEST(DopingScan, EachRowEqualsAOneTemperatureRunAtItsDensity) {
    const ScanCase cases[] = {
        // donor 1 crosses acceptor 1 (2e14) and donor 2, so the type flips
        {kSilicon, ScannedDopant::Donor1, 1e8, 1e22, 20, 300},
        {kSilicon, ScannedDopant::Acceptor1, 1e10, 1e20, 7, 10},
        {kGermanium, ScannedDopant::Acceptor2, 1e12, 3e19, 10, 77},
        {kGalliumArsenide, ScannedDopant::Donor2, 5e13, 1e22, 13, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << c.Material << " row " << int(c.Row)
                                        << " T " << c.Temperature);
        DopingScanRequest r = Request();
        r.Conditions = Conditions(c.Material);
        r.Row = c.Row;
        r.FromCm3 = c.From;
        r.ToCm3 = c.To;
        r.PointsPerDecade = c.PerDecade;
        r.TemperatureK = c.Temperature;
        const DopingScanPlan plan = PlanOf(r);
        const MaterialParameters parameters = *MaterialParametersFor(c.Material);
        const auto rows = RunDopingScan(plan, TeachingModel(parameters), nullptr, 2);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), plan.Densities.size());
        for (std::size_t k = 0; k < rows->size(); ++k) {
            const double density = plan.Densities[k];
            const SimulationConditions single = WithDensity(r.Conditions, c.Row, density);
            const auto sweep =
                RunSweep(parameters, PrepareDopants(single), c.Temperature, c.Temperature, 1, 1);
            ASSERT_EQ(sweep.size(), 1u);
            const ScanRow& row = (*rows)[k];
            ASSERT_EQ(row.DensityCm3, density) << k;
            ASSERT_EQ(row.GapEv, sweep[0].GapEv) << k;
            ASSERT_EQ(row.FermiEv, sweep[0].FermiEv) << k;
            ASSERT_EQ(row.ElectronDensity, sweep[0].ElectronDensity) << k;
            ASSERT_EQ(row.HoleDensity, sweep[0].HoleDensity) << k;
        }
        for (unsigned threads : {1u, 3u, 8u})
            EXPECT_EQ(*RunDopingScan(plan, TeachingModel(parameters), nullptr, threads), *rows)
                << threads << " threads";
    }
}

TEST(DopingScan, OnlyTheChosenRowChanges) {
    const SimulationConditions c = Conditions(kSilicon);
    const SimulationConditions a = WithDensity(c, ScannedDopant::Acceptor2, 7e17);
    EXPECT_EQ(a.Acceptor2.DensityCm3, 7e17);
    EXPECT_EQ(a.Acceptor2.EnergyMeV, c.Acceptor2.EnergyMeV);
    EXPECT_EQ(a.Donor1.DensityCm3, c.Donor1.DensityCm3);
    EXPECT_EQ(a.Donor2.DensityCm3, c.Donor2.DensityCm3);
    EXPECT_EQ(a.Acceptor1.DensityCm3, c.Acceptor1.DensityCm3);
    EXPECT_EQ(WithDensity(c, ScannedDopant::Donor2, 1e9).Donor2.DensityCm3, 1e9);
    EXPECT_EQ(WithDensity(c, ScannedDopant::Acceptor1, 2e9).Acceptor1.DensityCm3, 2e9);
    EXPECT_EQ(WithDensity(c, ScannedDopant::Donor1, 3e9).Donor1.DensityCm3, 3e9);
}

TEST(DopingScan, CancellationStopsWithoutRows) {
    DopingScanRequest r = Request();
    r.FromCm3 = 1e8, r.ToCm3 = 1e22, r.PointsPerDecade = 100;
    const DopingScanPlan plan = PlanOf(r);
    const CarrierModel teaching = TeachingModel(*MaterialParametersFor(kSilicon));

    std::atomic<bool> cancelled{true};
    int calls = 0;
    const CarrierModel counting = [&](const SimulationConditions& c, double t) {
        ++calls;
        return teaching(c, t);
    };
    EXPECT_FALSE(RunDopingScan(plan, counting, &cancelled, 1));
    EXPECT_EQ(calls, 0);

    // Cancelled from inside the fifth evaluation: no sixth one starts.
    cancelled = false;
    const CarrierModel cancelling = [&](const SimulationConditions& c, double t) {
        if (++calls == 5) cancelled = true;
        return teaching(c, t);
    };
    calls = 0;
    EXPECT_FALSE(RunDopingScan(plan, cancelling, &cancelled, 1));
    EXPECT_EQ(calls, 5);

    // A flag that stays false changes nothing.
    cancelled = false;
    EXPECT_EQ(*RunDopingScan(plan, teaching, &cancelled, 2), *RunDopingScan(plan, teaching));
}

TEST(DopingScan, AModelFailurePassesOnAfterTheThreadsStop) {
    DopingScanRequest r = Request();
    r.FromCm3 = 1e8, r.ToCm3 = 1e22, r.PointsPerDecade = 50;
    const DopingScanPlan plan = PlanOf(r);
    const CarrierModel failing = [](const SimulationConditions& c, double) -> ResultRow {
        if (c.Donor1.DensityCm3 > 1e20) throw std::runtime_error("no convergence");
        return {};
    };
    EXPECT_THROW(RunDopingScan(plan, failing, nullptr, 2), std::runtime_error);
    EXPECT_THROW(RunDopingScan(plan, CarrierModel{}, nullptr, 2), std::invalid_argument);
}
