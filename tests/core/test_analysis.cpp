#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis_reference.h"
#include "simulation/analysis.h"
#include "simulation/carrier_statistics.h"
#include "simulation/crystal_database.h"
#include "simulation/physical_model.h"
#include "simulation/run.h"

using namespace orvessa;

namespace {

TypedDopants Typed(DopantEntry d1, DopantEntry a1 = {}, DopantEntry d2 = {}, DopantEntry a2 = {}) {
    return {d1, d2, a1, a2};
}

MaterialParameters Crystal(MaterialId id) { return *MaterialParametersFor(id); }

const reference::Crystal& ReferenceCrystal(MaterialId id) {
    return id == kSilicon ? reference::Si : id == kGermanium ? reference::Ge : reference::GaAs;
}

// Relative agreement; an expected 0 (an underflowed exponential) must be exactly 0.
void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
    if (expected == 0) {
        EXPECT_EQ(actual, 0.0) << what;
        return;
    }
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << what << ": " << actual << " vs " << expected;
}

std::vector<reference::Row> ReferenceRows(const std::vector<ResultRow>& rows) {
    std::vector<reference::Row> out;
    for (const ResultRow& r : rows)
        out.push_back({r.Temperature, r.GapEv, r.FermiEv, r.ElectronDensity, r.HoleDensity});
    return out;
}

std::vector<reference::Range> Ranges(const SweepAnalysis& s) {
    std::vector<reference::Range> out;
    for (const DegenerateRange& r : s.DegenerateRanges)
        out.push_back({DegenerateEdgeName(r.Edge), r.FromK, r.ToK});
    return out;
}

void ExpectSameRanges(const std::vector<reference::Range>& actual,
                      const std::vector<reference::Range>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Edge, expected[i].Edge) << i;
        EXPECT_EQ(actual[i].From, expected[i].From) << i;
        EXPECT_EQ(actual[i].To, expected[i].To) << i;
    }
}

bool Covers(const SweepAnalysis& s, DegenerateEdge edge, double T) {
    for (const DegenerateRange& r : s.DegenerateRanges)
        if (r.Edge == edge && r.FromK <= T && T <= r.ToK) return true;
    return false;
}

std::vector<ResultRow> Sweep(MaterialId id, const TypedDopants& d, double start, double end,
                             double step) {
    SimulationConditions c;
    c.Material = id;
    c.Donor1 = d.Donor1;
    c.Donor2 = d.Donor2;
    c.Acceptor1 = d.Acceptor1;
    c.Acceptor2 = d.Acceptor2;
    return RunSweep(Crystal(id), PrepareDopants(c), start, end, step, 1);
}

// Hand derivation for silicon at 300 K (m_n = 0.33 m0, m_p = 0.55 m0, Mc = 6,
// k = 1.3804e-23, q = 1.602e-19, h = 6.624e-34, 2 pi = 6.28), with the row
// of the published worked example (donor 45 meV, 1e15 cm^-3):
//   kT = 1.3804e-23 * 300 / 1.602e-19                 = 0.02585019 eV
//   x_n = 6.28 * 0.33 * 9.109e-31 * 1.3804e-23 * 300 / 6.624e-34^2
//                                                     = 1.781681e16 m^-2
//   Nc = 12 * x_n^1.5 * 1e-6                          = 2.853816e19 cm^-3
//   Nv = Nc * (0.55 / 0.33)^1.5 = Nc * 2.151657       = 6.140435e19 cm^-3
//   ni = sqrt(Nc Nv) * exp(-1.12451923 / 0.05170037)
//      = 4.186129e19 * exp(-21.750698)                = 1.498320e10 cm^-3
//   Ei = 0.56225962 + 0.01292509 * ln 2.151657 (0.7662384) = 0.5721633 eV
//   donor: level 1.07951923, (EF - ED)/kT = -8.518597,
//          1 / (1 + 2 e^-8.518597)                    = 0.9996007
// The last agrees with the worked example's n / N_D = 9.99601e14 / 1e15, as
// it must with p negligible.
TEST(RowAnalysis, SiliconDonorAt300KMatchesHandDerivation) {
    const ResultRow row{300, 1.12451923, 0.85931190, 9.99601e14, 2.24586e5};
    const RowAnalysis a = AnalyseRow(Crystal(kSilicon), Typed({45, 1e15}), row);
    ExpectRelative(a.ThermalEnergy, 0.02585019, 1e-6, "kT");
    ExpectRelative(a.ConductionDos, 2.853816e19, 1e-6, "Nc");
    ExpectRelative(a.ValenceDos, 6.140435e19, 1e-6, "Nv");
    ExpectRelative(a.IntrinsicDensity, 1.498320e10, 1e-6, "ni");
    EXPECT_NEAR(a.IntrinsicLevel, 0.5721633, 1e-7);
    EXPECT_NEAR(a.ConductionGapInKT, 10.259397, 1e-6);  // 0.26520733 / kT
    EXPECT_NEAR(a.ValenceGapInKT, 33.241999, 1e-6);     // 0.85931190 / kT
    EXPECT_FALSE(a.ConductionDegenerate);
    EXPECT_FALSE(a.ValenceDegenerate);
    ASSERT_TRUE(a.DonorLevel[0] && a.DonorIonised[0]);
    EXPECT_NEAR(*a.DonorLevel[0], 1.07951923, 1e-12);
    EXPECT_NEAR(*a.DonorIonised[0], 0.9996007, 1e-7);
    EXPECT_NEAR(*a.DonorIonised[0] * 1e15, row.ElectronDensity, 1e9);
}

// Hand derivation for gallium arsenide at 300 K (m_n = 0.07 m0,
// m_p = 0.47 m0, Mc = 1) with the row of the published worked example
// (acceptor 30 meV, 1e16 cm^-3):
//   Nc = 2 * (3.779322e15)^1.5 * 1e-6                 = 4.646767e17 cm^-3
//   Nv = 2 * (2.537545e16)^1.5 * 1e-6                 = 8.084453e18 cm^-3
//   ni = 1.938210e18 * exp(-1.42248214 / 0.05170037)  = 2.178908e6 cm^-3
//   Ei = 0.71124107 + 0.01292509 * ln 17.39820 (2.856356) = 0.7481597 eV
//   acceptor: (0.03 - EF)/kT = -5.550010, 1 / (1 + 4 e^-5.550010) = 0.9846884
// The last agrees with the example's p / N_A = 9.84688e15 / 1e16.
TEST(RowAnalysis, GalliumArsenideAcceptorAt300KMatchesHandDerivation) {
    const ResultRow row{300, 1.42248214, 0.17346879, 4.8215e-4, 9.84688e15};
    const RowAnalysis a = AnalyseRow(Crystal(kGalliumArsenide), Typed({}, {30, 1e16}), row);
    ExpectRelative(a.ConductionDos, 4.646767e17, 1e-6, "Nc");
    ExpectRelative(a.ValenceDos, 8.084453e18, 1e-6, "Nv");
    ExpectRelative(a.IntrinsicDensity, 2.178908e6, 1e-6, "ni");
    EXPECT_NEAR(a.IntrinsicLevel, 0.7481597, 1e-7);
    ASSERT_TRUE(a.AcceptorLevel[0] && a.AcceptorIonised[0]);
    EXPECT_NEAR(*a.AcceptorLevel[0], 0.03, 1e-15);
    EXPECT_NEAR(*a.AcceptorIonised[0], 0.9846884, 1e-7);
    EXPECT_FALSE(a.DonorIonised[0]);
}

// Every field against the reference helper, on rows the engine computed for
// all three crystals with all four dopants from 10 K to 1000 K.
TEST(RowAnalysis, AgreesWithReferenceFormulasAcrossCrystalsAndTemperatures) {
    const TypedDopants d = Typed({45, 3e16}, {160, 1e16}, {12, 1e15}, {30, 2e15});
    for (MaterialId id : {kSilicon, kGermanium, kGalliumArsenide}) {
        const reference::Crystal& c = ReferenceCrystal(id);
        for (const ResultRow& row : Sweep(id, d, 10, 1000, 110)) {
            SCOPED_TRACE(testing::Message() << "crystal " << id << ", " << row.Temperature << " K");
            const RowAnalysis a = AnalyseRow(Crystal(id), d, row);
            const double T = row.Temperature, kT = reference::ThermalEv(T);
            ExpectRelative(a.ThermalEnergy, kT, 1e-15, "kT");
            ExpectRelative(a.ConductionDos, reference::Nc(c, T), 1e-13, "Nc");
            ExpectRelative(a.ValenceDos, reference::Nv(c, T), 1e-13, "Nv");
            ExpectRelative(a.IntrinsicDensity, reference::Ni(c, T, row.GapEv), 1e-12, "ni");
            ExpectRelative(a.IntrinsicLevel, reference::Ei(c, T, row.GapEv), 1e-13, "Ei");
            ExpectRelative(a.ConductionGapInKT, (row.GapEv - row.FermiEv) / kT, 1e-13, "Ec-EF");
            ExpectRelative(a.ValenceGapInKT, row.FermiEv / kT, 1e-13, "EF-Ev");
            const double donors[] = {reference::DonorIonised(T, row.GapEv, row.FermiEv, 45),
                                     reference::DonorIonised(T, row.GapEv, row.FermiEv, 12)};
            const double acceptors[] = {reference::AcceptorIonised(T, row.FermiEv, 160),
                                        reference::AcceptorIonised(T, row.FermiEv, 30)};
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(a.DonorIonised[i] && a.AcceptorIonised[i]);
                EXPECT_NEAR(*a.DonorIonised[i], donors[i], 1e-12 * donors[i] + 1e-300);
                EXPECT_NEAR(*a.AcceptorIonised[i], acceptors[i], 1e-12 * acceptors[i] + 1e-300);
            }
        }
    }
}

TEST(RowAnalysis, DopantOfDensityZeroIsAbsentWhateverItsEnergy) {
    // Donor 2 and acceptor 2 carry an energy but no density; acceptor 1 has a
    // density with energy 0 and is present: 1 / (1 + 4 e^(-EF/kT)).
    const ResultRow row{300, 1.12451923, 0.5, 1e10, 1e10};
    const RowAnalysis a =
        AnalyseRow(Crystal(kSilicon), Typed({45, 1e15}, {0, 1e15}, {50, 0}, {60, 0}), row);
    EXPECT_TRUE(a.DonorIonised[0] && a.DonorLevel[0]);
    EXPECT_FALSE(a.DonorIonised[1] || a.DonorLevel[1]);
    EXPECT_FALSE(a.AcceptorIonised[1] || a.AcceptorLevel[1]);
    ASSERT_TRUE(a.AcceptorIonised[0]);
    EXPECT_NEAR(*a.AcceptorIonised[0], reference::AcceptorIonised(300, 0.5, 0), 1e-15);
}

TEST(RowAnalysis, OverflowingExponentialGivesNotIonisedAndUnderflowFullyIonised) {
    // At 10 K, kT = 8.6167e-4 eV (k * 10 / q).
    // Acceptor at 900 meV with EF = 0.01 eV: (0.9 - 0.01) / kT = 1032.9 > 709.78.
    // Donor 1000 meV below Ec = 1.17 eV (level 0.17) with EF = 1.15:
    //   (1.15 - 0.17) / kT = 1137.3, not ionised either.
    // Donor 2 at 10 meV with EF = 0.01: (0.01 - 1.16) / kT = -1334.6, e^x = 0.
    // Acceptor 2 at 5 meV with EF = 1.15: (0.005 - 1.15) / kT < -745, e^x = 0.
    const MaterialParameters si = Crystal(kSilicon);
    const RowAnalysis low =
        AnalyseRow(si, Typed({}, {900, 1e15}, {10, 1e15}), {10, 1.17, 0.01, 0, 0});
    EXPECT_EQ(*low.AcceptorIonised[0], 0.0);
    EXPECT_EQ(*low.DonorIonised[1], 1.0);
    const RowAnalysis high =
        AnalyseRow(si, Typed({1000, 1e15}, {}, {}, {5, 1e15}), {10, 1.17, 1.15, 0, 0});
    EXPECT_EQ(*high.DonorIonised[0], 0.0);
    EXPECT_EQ(*high.AcceptorIonised[1], 1.0);
}

// Rows built by hand in units of kT so that each row's band-edge distances
// are known exactly: C = Ec - EF below 3kT, V = EF - Ev below 3kT.
TEST(SweepAnalysis, DegenerateRangesAreMaximalRunsPerEdge) {
    //             row:  0     1     2     3     4     5     6     7
    // conduction:       C     C     -     C     C     -     -     C
    // valence:          -     -     V     V     -     =3kT  V     V
    const double T[] = {100, 110, 120, 130, 140, 150, 160, 170};
    std::vector<ResultRow> rows;
    for (int i = 0; i < 8; ++i) {
        const double kT = reference::ThermalEv(T[i]);
        double gap = 1.0, fermi = 0.5;
        switch (i) {
            case 0:
            case 1:
            case 4:
                fermi = gap - 2.5 * kT;
                break;  // Ec - EF = 2.5 kT
            case 2:
                fermi = 1.0 * kT;
                break;
            case 3:
            case 7:
                gap = 4 * kT, fermi = 2 * kT;
                break;  // 2 kT from both edges
            case 5:
                fermi = 3 * kT;
                break;  // exactly 3 kT: not below
            case 6:
                fermi = 0.0;
                break;
        }
        rows.push_back({T[i], gap, fermi, 1e10, 1e10});
    }
    const SweepAnalysis s = AnalyseSweep(Crystal(kSilicon), Typed({45, 1e15}), rows);
    const std::vector<reference::Range> byHand = {{"conduction", 100, 110},
                                                  {"valence", 120, 130},
                                                  {"conduction", 130, 140},
                                                  {"valence", 160, 170},
                                                  {"conduction", 170, 170}};
    ExpectSameRanges(Ranges(s), byHand);
    ExpectSameRanges(Ranges(s), reference::DegenerateRanges(ReferenceRows(rows)));
    EXPECT_EQ(s.DegenerateRanges[2].FirstRow, 3u);
    EXPECT_EQ(s.DegenerateRanges[2].LastRow, 4u);
    EXPECT_FALSE(s.Rows[5].ValenceDegenerate);
}

TEST(SweepAnalysis, FreezeOutEndUsesTheMajorityCarrierAndCountsReachingAsReached) {
    // Net doping 1e15, so the threshold is 0.9e15 = 9e14 exactly. The gap is
    // 1 eV throughout: silicon's ni is then 5.1e-7 cm^-3 at 100 K (hand
    // value: 8.1e18 * exp(-58.03)), so no intrinsic onset in these rows.
    const std::vector<double> rising = {1e14, 8.99999e14, 9e14, 9.5e14};
    const std::vector<double> flat = {1e16, 1e16, 1e16, 1e16};  // minority column: ignored
    auto rows = [&](const std::vector<double>& n, const std::vector<double>& p) {
        std::vector<ResultRow> r;
        for (int i = 0; i < 4; ++i) r.push_back({70.0 + 10 * i, 1.0, 0.5, n[i], p[i]});
        return r;
    };
    const MaterialParameters si = Crystal(kSilicon);
    // n-type: 2e15 + 5e14 donors against 1.5e15 acceptors.
    const TypedDopants nType = Typed({45, 2e15}, {45, 1e15}, {54, 5e14}, {160, 5e14});
    const SweepAnalysis n = AnalyseSweep(si, nType, rows(rising, flat));
    EXPECT_EQ(n.NetDoping, 1e15);
    EXPECT_EQ(n.FreezeOutEnd, 90.0);
    EXPECT_EQ(n.IntrinsicOnset, std::nullopt);
    // p-type, same magnitude: p decides, the large n does not.
    const TypedDopants pType = Typed({45, 1e15}, {45, 2e15});
    const SweepAnalysis p = AnalyseSweep(si, pType, rows(flat, rising));
    EXPECT_EQ(p.NetDoping, 1e15);
    EXPECT_EQ(p.FreezeOutEnd, 90.0);
}

// A real sweep: silicon with 1e15 cm^-3 phosphorus (45 meV), 10 K to 700 K in
// 10 K steps. Expected temperatures come from the reference helper; as a
// hand check, ni = 1e15 needs exp(-Eg/2kT) ~ 1e15 / sqrt(Nc Nv), which for
// silicon's Eg(T) lies between 500 K and 600 K, and the donors are 90 %
// ionised well before 200 K (45 meV is below 3kT there).
TEST(SweepAnalysis, FreezeOutAndIntrinsicOnsetOfADonorSweep) {
    const TypedDopants d = Typed({45, 1e15});
    const std::vector<ResultRow> rows = Sweep(kSilicon, d, 10, 700, 10);
    const SweepAnalysis s = AnalyseSweep(Crystal(kSilicon), d, rows);
    const auto ref = ReferenceRows(rows);
    ASSERT_EQ(s.Rows.size(), rows.size());
    EXPECT_EQ(s.NetDoping, 1e15);
    ASSERT_TRUE(s.FreezeOutEnd && s.IntrinsicOnset);
    EXPECT_EQ(s.FreezeOutEnd, reference::FreezeOutEnd(ref, 1e15, 0));
    EXPECT_EQ(s.IntrinsicOnset, reference::IntrinsicOnset(reference::Si, ref, 1e15, 0));
    EXPECT_GT(*s.FreezeOutEnd, 10);
    EXPECT_LT(*s.FreezeOutEnd, 200);
    EXPECT_GT(*s.IntrinsicOnset, 500);
    EXPECT_LT(*s.IntrinsicOnset, 600);
    EXPECT_TRUE(s.DegenerateRanges.empty());
}

// Heavy doping: at 1e20 cm^-3 the donors outnumber the conduction band's
// states (Nc = 2.85e19 cm^-3 at 300 K, hand value above). With Ec - EF >= 3kT
// n could not exceed Nc e^-3 = 1.42e18, while the ionised donors at such an
// EF (EF - ED <= 0.045 eV - 3kT, so 1 / (1 + 2 e^(1.7408 - 3)) >= 0.63 at
// 300 K) would be >= 6.3e19: no neutrality, so the 300 K row must lie in a
// conduction-edge range.
TEST(SweepAnalysis, HeavyDonorDopingGivesConductionEdgeRanges) {
    for (double density : {1e19, 1e20}) {
        SCOPED_TRACE(density);
        const TypedDopants d = Typed({45, density});
        const std::vector<ResultRow> rows = Sweep(kSilicon, d, 10, 700, 10);
        const SweepAnalysis s = AnalyseSweep(Crystal(kSilicon), d, rows);
        ASSERT_FALSE(s.DegenerateRanges.empty());
        ExpectSameRanges(Ranges(s), reference::DegenerateRanges(ReferenceRows(rows)));
        for (const DegenerateRange& r : s.DegenerateRanges)
            EXPECT_EQ(r.Edge, DegenerateEdge::Conduction);
        if (density == 1e20) {
            EXPECT_TRUE(Covers(s, DegenerateEdge::Conduction, 300));
        }
    }
}

// The mirror image for holes: gallium arsenide with 1e20 cm^-3 acceptors of
// 30 meV. Nv = 8.08e18 cm^-3 at 300 K (hand value above); with EF - Ev >= 3kT
// p <= Nv e^-3 = 4.0e17 while the ionised acceptors would be
// >= 1e20 / (1 + 4 e^(1.1605 - 3)) = 6.1e19, so 300 K is in a valence range.
TEST(SweepAnalysis, HeavyAcceptorDopingGivesValenceEdgeRanges) {
    const TypedDopants d = Typed({}, {30, 1e20});
    const std::vector<ResultRow> rows = Sweep(kGalliumArsenide, d, 10, 700, 10);
    const SweepAnalysis s = AnalyseSweep(Crystal(kGalliumArsenide), d, rows);
    const auto ref = ReferenceRows(rows);
    ASSERT_FALSE(s.DegenerateRanges.empty());
    ExpectSameRanges(Ranges(s), reference::DegenerateRanges(ref));
    for (const DegenerateRange& r : s.DegenerateRanges) EXPECT_EQ(r.Edge, DegenerateEdge::Valence);
    EXPECT_TRUE(Covers(s, DegenerateEdge::Valence, 300));
    EXPECT_EQ(s.FreezeOutEnd, reference::FreezeOutEnd(ref, 0, 1e20));
    EXPECT_EQ(s.IntrinsicOnset, reference::IntrinsicOnset(reference::GaAs, ref, 0, 1e20));
}

// Germanium's gap closes fast: by hand, Eg(1000 K) = 0.743 - 4.774e-4 * 1000^2
// / 1235 = 0.3564 eV while 3kT = 0.2585 eV. With ni far above 1e15 cm^-3 EF
// sits near Ei = 0.1782 + 0.0431 * ln 1.592 = 0.1983 eV, within 3kT of both
// edges: the sweep ends inside a range at each edge, and the list keeps them
// in the order in which they begin.
TEST(SweepAnalysis, ClosingGapGivesRangesAtBothEdgesInOrderOfTheirStart) {
    const TypedDopants d = Typed({12, 1e15});
    const std::vector<ResultRow> rows = Sweep(kGermanium, d, 10, 1000, 10);
    const SweepAnalysis s = AnalyseSweep(Crystal(kGermanium), d, rows);
    ExpectSameRanges(Ranges(s), reference::DegenerateRanges(ReferenceRows(rows)));
    EXPECT_TRUE(Covers(s, DegenerateEdge::Conduction, 1000));
    EXPECT_TRUE(Covers(s, DegenerateEdge::Valence, 1000));
    for (std::size_t i = 1; i < s.DegenerateRanges.size(); ++i)
        EXPECT_LE(s.DegenerateRanges[i - 1].FirstRow, s.DegenerateRanges[i].FirstRow);
}

TEST(SweepAnalysis, ZeroNetDopingOrNoRowsLeaveBothTemperaturesAbsent) {
    // 1e16 donors against 5e15 + 5e15 acceptors: the run accepts it (only
    // donor 1 and acceptor 1 are compared), the net doping is 0.
    const TypedDopants d = Typed({45, 1e16}, {45, 5e15}, {}, {160, 5e15});
    const std::vector<ResultRow> rows = Sweep(kSilicon, d, 10, 700, 50);
    const SweepAnalysis s = AnalyseSweep(Crystal(kSilicon), d, rows);
    EXPECT_EQ(s.NetDoping, 0.0);
    EXPECT_EQ(s.FreezeOutEnd, std::nullopt);
    EXPECT_EQ(s.IntrinsicOnset, std::nullopt);
    EXPECT_EQ(s.Rows.size(), rows.size());

    const SweepAnalysis none = AnalyseSweep(Crystal(kSilicon), Typed({45, 1e15}), {});
    EXPECT_EQ(none.NetDoping, 1e15);
    EXPECT_EQ(none.FreezeOutEnd, std::nullopt);
    EXPECT_EQ(none.IntrinsicOnset, std::nullopt);
    EXPECT_TRUE(none.DegenerateRanges.empty() && none.Rows.empty());
}

TEST(SweepAnalysis, EdgeNames) {
    EXPECT_STREQ(DegenerateEdgeName(DegenerateEdge::Conduction), "conduction");
    EXPECT_STREQ(DegenerateEdgeName(DegenerateEdge::Valence), "valence");
}

}  // namespace

// A physical-model sweep is analysed with the model's own constants and
// statistics: Ei and ni are the model's intrinsic point, the ionised
// fractions are the model's own charges at the row's EF (so they balance the
// row), and the degenerate ranges follow the same 3kT rule. Si with 3e18
// donors (45 meV) and some compensation lies within 3kT of Ec at 300 K.
TEST(PhysicalAnalysis, UsesTheModelsConstantsAndStatistics) {
    const CrystalParameters& si = *PhysicalCrystalFor(kSilicon);
    SimulationConditions c;
    c.Donor1 = {45, 3e18};
    c.Acceptor1 = {45, 1e16};
    const std::vector<double> temperatures = {50, 150, 300, 600};
    for (const Statistics statistics : {Statistics::FermiDirac, Statistics::Boltzmann}) {
        SCOPED_TRACE(statistics == Statistics::FermiDirac ? "Fermi-Dirac" : "Boltzmann");
        std::vector<ResultRow> rows(temperatures.size());
        ComputePhysicalRows(si, statistics, c, temperatures, rows, 1);
        const SweepAnalysis s = AnalysePhysicalSweep(si, statistics, TypedDopantsOf(c), rows);
        ASSERT_EQ(s.Rows.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double t = rows[i].Temperature;
            const RowAnalysis& a = s.Rows[i];
            const IntrinsicPoint intrinsic = PhysicalIntrinsic(si, statistics, t);
            EXPECT_EQ(a.IntrinsicLevel, intrinsic.LevelEv) << t;
            EXPECT_EQ(a.IntrinsicDensity, intrinsic.DensityCm3) << t;
            EXPECT_EQ(a.ThermalEnergy, ThermalEnergyEv(t));
            EXPECT_EQ(a.ConductionDos, PhysicalBandsAt(si, t).ConductionDensityOfStates);
            const PhysicalCharges q = PhysicalChargesAt(si, statistics, c, t, rows[i].FermiEv);
            ASSERT_TRUE(a.DonorIonised[0] && a.AcceptorIonised[0]);
            EXPECT_NEAR(*a.DonorIonised[0] * 3e18, q.IonisedDonors, 1e-12 * q.IonisedDonors);
            EXPECT_NEAR(*a.AcceptorIonised[0] * 1e16, q.IonisedAcceptors,
                        1e-12 * q.IonisedAcceptors);
            EXPECT_FALSE(a.DonorIonised[1] || a.DonorLevel[1]);
            EXPECT_DOUBLE_EQ(*a.DonorLevel[0], rows[i].GapEv - 0.045);
        }
        EXPECT_TRUE(Covers(s, DegenerateEdge::Conduction, 300));
        EXPECT_EQ(s.NetDoping, 3e18 - 1e16);
    }
}
