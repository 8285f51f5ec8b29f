#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fermi_dirac_reference.h"
#include "simulation/carrier_model.h"
#include "simulation/crystal_database.h"
#include "simulation/energy_picture.h"
#include "simulation/physical_model.h"
#include "simulation/run.h"

using namespace orvessa;

namespace {

struct RowCase {
    const char* Name;
    MaterialId Material;
    DopantEntry Donor1, Donor2, Acceptor1, Acceptor2;
    double Temperature;
};

// Teaching-model rows: n-type, p-type and compensated, from freeze-out to
// the intrinsic range, on all three crystals.
const RowCase kRows[] = {
    {"Si n 300 K", kSilicon, {45, 1e15}, {}, {}, {}, 300},
    {"Si n freeze-out 30 K", kSilicon, {45, 1e16}, {}, {}, {}, 30},
    {"Si compensated 120 K", kSilicon, {45, 1e16}, {54, 3e15}, {45, 8e15}, {160, 1e14}, 120},
    {"Si p 700 K intrinsic", kSilicon, {}, {}, {45, 1e13}, {}, 700},
    {"Ge p 77 K", kGermanium, {}, {}, {10, 1e15}, {}, 77},
    {"Ge compensated 400 K", kGermanium, {12, 5e14}, {}, {10, 2e14}, {}, 400},
    {"GaAs n 1000 K", kGalliumArsenide, {6, 1e17}, {}, {}, {}, 1000},
    {"GaAs compensated 40 K", kGalliumArsenide, {6, 1e17}, {}, {28, 1e16}, {}, 40},
    // The holes underflow to exactly 0 in the row, and in the picture.
    {"GaAs n 15 K", kGalliumArsenide, {6, 1e17}, {}, {28, 1e16}, {}, 15},
    {"GaAs p 300 K", kGalliumArsenide, {}, {}, {28, 1e18}, {}, 300},
};

SimulationConditions ConditionsOf(const RowCase& c) {
    SimulationConditions s;
    s.Material = c.Material;
    s.Donor1 = c.Donor1;
    s.Donor2 = c.Donor2;
    s.Acceptor1 = c.Acceptor1;
    s.Acceptor2 = c.Acceptor2;
    return s;
}

void ExpectRelative(double actual, double expected, double tolerance) {
    if (expected == 0) {
        EXPECT_EQ(actual, 0);
        return;
    }
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
        << actual << " vs " << expected;
}

BandPicture FermiDiracBands(double fermiEv) {
    BandPicture b;
    b.TemperatureK = 300;
    b.GapEv = 1.12;
    b.FermiEv = fermiEv;
    b.kTEv = 0.025852;
    b.NcCm3 = 2.8e19;
    b.NvCm3 = 1.04e19;
    b.Statistics = Occupation::FermiDirac;
    return b;
}

}  // namespace

TEST(EnergyPicture, AreasEqualTheTeachingRowsCarriers) {
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.Name);
        const auto parameters = *MaterialParametersFor(c.Material);
        const SimulationConditions conditions = ConditionsOf(c);
        const ResultRow row = TeachingModel(parameters)(conditions, c.Temperature);
        ASSERT_GT(row.ElectronDensity, 0);
        const BandPicture bands = TeachingBandPicture(parameters, conditions, row);
        EXPECT_EQ(bands.Statistics, Occupation::Boltzmann);
        const CarrierIntegrals areas = IntegrateCarriers(bands);
        ASSERT_TRUE(areas.Ok) << areas.Problem;
        ExpectRelative(areas.Electrons, row.ElectronDensity, 1e-6);
        ExpectRelative(areas.Holes, row.HoleDensity, 1e-6);
    }
}

// The levels carry the model's own ionisation: with them the charges of the
// row balance to the bisection's tolerance (1e8 m^-3 = 100 cm^-3).
TEST(EnergyPicture, TeachingLevelsBalanceTheRowsCharge) {
    for (const auto& c : kRows) {
        SCOPED_TRACE(c.Name);
        const auto parameters = *MaterialParametersFor(c.Material);
        const SimulationConditions conditions = ConditionsOf(c);
        const ResultRow row = TeachingModel(parameters)(conditions, c.Temperature);
        BandPicture bands = TeachingBandPicture(parameters, conditions, row);
        double positive = row.HoleDensity, negative = row.ElectronDensity;
        std::size_t expected = 0;
        for (const auto* entry : {&c.Donor1, &c.Donor2, &c.Acceptor1, &c.Acceptor2})
            expected += entry->DensityCm3 != 0;
        ASSERT_EQ(bands.Levels.size(), expected);
        for (const DopantLevel& level : bands.Levels) {
            ASSERT_GE(level.IonisedFraction, 0);
            ASSERT_LE(level.IonisedFraction, 1);
            (level.Kind == LevelKind::Donor ? positive : negative) +=
                level.DensityCm3 * level.IonisedFraction;
            EXPECT_NEAR(level.ElectronOccupancyPercent(),
                        100 * (level.Kind == LevelKind::Donor ? 1 - level.IonisedFraction
                                                              : level.IonisedFraction),
                        1e-12);
        }
        EXPECT_LE(std::fabs(positive - negative), 100 + 1e-9 * std::max(positive, negative));

        // The general rule with the model's degeneracies gives the same
        // fractions, to rounding.
        const BandPicture model = bands;
        FillIonisedFractions(bands);
        for (std::size_t i = 0; i < bands.Levels.size(); ++i)
            EXPECT_NEAR(bands.Levels[i].IonisedFraction, model.Levels[i].IonisedFraction,
                        1e-10 * model.Levels[i].IonisedFraction + 1e-300);
    }
}

TEST(EnergyPicture, TeachingLevelsSitWhereTheModelPutsThem) {
    SimulationConditions c;
    c.Donor1 = {45, 1e15};
    c.Acceptor2 = {160, 3e14};
    const auto si = *MaterialParametersFor(kSilicon);
    const ResultRow row = TeachingModel(si)(c, 300);
    const BandPicture b = TeachingBandPicture(si, c, row);
    ASSERT_EQ(b.Levels.size(), 2u);
    EXPECT_EQ(b.Levels[0].Kind, LevelKind::Donor);
    EXPECT_EQ(b.Levels[0].Number, 1);
    EXPECT_NEAR(b.Levels[0].EnergyEv, row.GapEv - 0.045, 1e-12);
    EXPECT_EQ(b.Levels[0].Degeneracy, 2);
    EXPECT_EQ(b.Levels[1].Kind, LevelKind::Acceptor);
    EXPECT_EQ(b.Levels[1].Number, 2);
    EXPECT_NEAR(b.Levels[1].EnergyEv, 0.160, 1e-12);
    EXPECT_EQ(b.Levels[1].Degeneracy, 4);
    EXPECT_NEAR(b.kTEv, 1.3804e-23 * 300 / 1.602e-19, 1e-15);
}

// Fermi-Dirac occupation: the areas are N_C F_1/2(eta) and N_V F_1/2(eta),
// against an independent mpmath table, with EF far inside the bands too.
TEST(EnergyPicture, FermiDiracAreasFollowTheHalfOrderIntegral) {
    for (const auto& ref : reference::kFermiHalf) {
        SCOPED_TRACE(testing::Message() << "eta " << ref.Eta);
        const BandPicture forElectrons = FermiDiracBands(1.12 + ref.Eta * 0.025852);
        const CarrierIntegrals n = IntegrateCarriers(forElectrons);
        ASSERT_TRUE(n.Ok) << n.Problem;
        ExpectRelative(n.Electrons, 2.8e19 * ref.Value, 1e-9);

        const BandPicture forHoles = FermiDiracBands(-ref.Eta * 0.025852);
        const CarrierIntegrals p = IntegrateCarriers(forHoles);
        ASSERT_TRUE(p.Ok) << p.Problem;
        ExpectRelative(p.Holes, 1.04e19 * ref.Value, 1e-9);
    }
}

TEST(EnergyPicture, BoltzmannAreasWithTheFermiLevelOutsideTheGap) {
    for (double eta : {-20.0, 0.0, 3.0}) {
        BandPicture b = FermiDiracBands(1.12 + eta * 0.025852);
        b.Statistics = Occupation::Boltzmann;
        const CarrierIntegrals a = IntegrateCarriers(b);
        ASSERT_TRUE(a.Ok) << a.Problem;
        ExpectRelative(a.Electrons, 2.8e19 * std::exp(eta), 1e-9);
        ExpectRelative(a.Holes, 1.04e19 * std::exp(-(1.12 + eta * 0.025852) / 0.025852), 1e-9);
    }
}

// A physical-model row, degenerate or not, under either statistics: the
// areas are the row's n and p, and the levels with the crystal's
// degeneracies balance the row's charge to the solver's precision.
TEST(EnergyPicture, PhysicalRowsAreasAndLevels) {
    struct Case {
        const char* Name;
        MaterialId Material;
        DopantEntry Donor1, Acceptor1;
        double Temperature;
    };
    const Case cases[] = {
        {"Si 3e18 donors 300 K (EF near Ec)", kSilicon, {45, 3e18}, {45, 1e16}, 300},
        {"GaAs 1e19 donors 300 K (EF above Ec)", kGalliumArsenide, {5.8, 1e19}, {}, 300},
        {"Ge acceptors 77 K", kGermanium, {}, {10, 1e15}, 77},
        {"Si 1e14 donors 600 K", kSilicon, {45, 1e14}, {}, 600},
    };
    for (const Statistics statistics : {Statistics::FermiDirac, Statistics::Boltzmann}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.Name << (statistics == Statistics::FermiDirac ? " FD" : " B"));
            const CrystalParameters& crystal = *PhysicalCrystalFor(c.Material);
            SimulationConditions conditions;
            conditions.Material = c.Material;
            conditions.Donor1 = c.Donor1;
            conditions.Acceptor1 = c.Acceptor1;
            const ResultRow row =
                ComputePhysicalStatistics(crystal, statistics, conditions, c.Temperature);
            const BandPicture bands = PhysicalBandPicture(crystal, statistics, conditions, row);
            EXPECT_EQ(bands.Statistics, statistics == Statistics::FermiDirac
                                            ? Occupation::FermiDirac
                                            : Occupation::Boltzmann);
            const CarrierIntegrals a = IntegrateCarriers(bands);
            ASSERT_TRUE(a.Ok) << a.Problem;
            ExpectRelative(a.Electrons, row.ElectronDensity, 1e-6);
            ExpectRelative(a.Holes, row.HoleDensity, 1e-6);

            double positive = row.HoleDensity, negative = row.ElectronDensity;
            for (const DopantLevel& level : bands.Levels) {
                EXPECT_EQ(level.Degeneracy, level.Kind == LevelKind::Donor
                                                ? crystal.DonorDegeneracy
                                                : crystal.AcceptorDegeneracy);
                (level.Kind == LevelKind::Donor ? positive : negative) +=
                    level.DensityCm3 * level.IonisedFraction;
            }
            EXPECT_LE(std::fabs(positive - negative), 1e-12 * std::max(positive, negative));
        }
    }
}

TEST(EnergyPicture, SamplesCoverTheBandsAndEF) {
    BandPicture b = FermiDiracBands(1.12 + 5 * 0.025852);  // EF above Ec
    b.Levels.push_back({LevelKind::Acceptor, 1, 0.045, 1e17, 4, 0});
    FillIonisedFractions(b);
    const EnergyPicture picture = DrawEnergyPicture(b);
    const auto& s = picture.Samples;
    ASSERT_GT(s.size(), 1000u);
    for (std::size_t i = 1; i < s.size(); ++i) ASSERT_LT(s[i - 1].EnergyEv, s[i].EnergyEv);
    const double kT = b.kTEv;
    EXPECT_NEAR(s.front().EnergyEv, -10 * kT, 1e-12);
    EXPECT_NEAR(s.back().EnergyEv, b.FermiEv + 10 * kT, 1e-12);
    auto has = [&](double e) {
        return std::any_of(s.begin(), s.end(),
                           [e](const EnergySample& x) { return x.EnergyEv == e; });
    };
    EXPECT_TRUE(has(0.0));
    EXPECT_TRUE(has(b.GapEv));
    EXPECT_TRUE(has(b.FermiEv));
    std::size_t nearEc = 0;
    for (const EnergySample& x : s) {
        SCOPED_TRACE(x.EnergyEv);
        nearEc += x.EnergyEv > b.GapEv && x.EnergyEv < b.GapEv + kT;
        EXPECT_EQ(x.ConductionDos > 0, x.EnergyEv > b.GapEv);
        EXPECT_EQ(x.ValenceDos > 0, x.EnergyEv < 0);
        EXPECT_NEAR(x.ElectronOccupancy + x.HoleOccupancy, 1, 1e-15);
        EXPECT_NEAR(x.Electrons, x.ConductionDos * x.ElectronOccupancy, 1e-12 * x.Electrons);
        EXPECT_NEAR(x.Holes, x.ValenceDos * x.HoleOccupancy, 1e-12 * x.Holes + 1e-300);
    }
    EXPECT_GE(nearEc, 15u);  // the edge is resolved, not 1.7 samples per kT
    // The density of states is normalised to N_C: g_c(Ec + kT) = N_C (2/sqrt(pi)) / kT.
    const EnergySample one = SampleAt(b, b.GapEv + kT);
    EXPECT_NEAR(one.ConductionDos, 2.8e19 * 2 / std::sqrt(M_PI) / kT, 1e-9 * one.ConductionDos);
    // At EF a Fermi-Dirac level is half full; an acceptor at EF is ionised 1/(1+g_A).
    EXPECT_DOUBLE_EQ(SampleAt(b, b.FermiEv).ElectronOccupancy, 0.5);
    EXPECT_DOUBLE_EQ(IonisedFraction(LevelKind::Acceptor, 0.3, 0.3, kT, 4), 0.2);
    EXPECT_DOUBLE_EQ(IonisedFraction(LevelKind::Donor, 0.3, 0.3, kT, 2), 1.0 / 3);
    // A donor one kT below EF holds its electron with 1/(1 + e^-1 / g_D).
    EXPECT_NEAR(1 - IonisedFraction(LevelKind::Donor, 0.3, 0.3 + kT, kT, 2),
                1 / (1 + std::exp(-1.0) / 2), 1e-15);
}

TEST(EnergyPicture, BoltzmannSamplesStayFiniteFarFromEF) {
    SimulationConditions c;
    c.Donor1 = {45, 1e16};
    const auto si = *MaterialParametersFor(kSilicon);
    const ResultRow row = TeachingModel(si)(c, 10);
    const EnergyPicture picture = DrawEnergyPicture(TeachingBandPicture(si, c, row));
    for (const EnergySample& x : picture.Samples) {
        ASSERT_TRUE(std::isfinite(x.ElectronOccupancy)) << x.EnergyEv;
        ASSERT_TRUE(std::isfinite(x.HoleOccupancy)) << x.EnergyEv;
        ASSERT_TRUE(std::isfinite(x.Electrons)) << x.EnergyEv;
        ASSERT_TRUE(std::isfinite(x.Holes)) << x.EnergyEv;
    }
}
