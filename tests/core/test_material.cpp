#include <gtest/gtest.h>

#include <cmath>

#include "simulation/carrier_statistics.h"
#include "simulation/material.h"

using namespace orvessa;

// Expected values are the decimal products given with the model's constants;
// the stored doubles are those products computed in double, which for four
// of them is one bit away from the double nearest the decimal value.
struct MaterialCase {
    MaterialId Id;
    double ElectronMass, HoleMass, Gap, Alpha, Beta, Valleys;
};

void PrintTo(const MaterialCase& c, std::ostream* os) { *os << "material " << c.Id; }

class MaterialRows : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialRows, AreProductsOfTheirFactorsInDouble) {
    const MaterialCase& c = GetParam();
    const auto p = MaterialParametersFor(c.Id);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->ElectronMass, c.ElectronMass);
    EXPECT_EQ(p->HoleMass, c.HoleMass);
    EXPECT_EQ(p->GapAtZero, c.Gap);
    EXPECT_EQ(p->VarshniAlpha, c.Alpha);
    EXPECT_EQ(p->VarshniBeta, c.Beta);
    EXPECT_EQ(p->ValleyCount, c.Valleys);
}

// volatile keeps the products in double at run time, as the table is made.
static double Product(double a, double b) {
    volatile double x = a, y = b;
    return x * y;
}

INSTANTIATE_TEST_SUITE_P(
    AllCrystals, MaterialRows,
    ::testing::Values(
        MaterialCase{1, Product(0.33, 9.109e-31), Product(0.55, 9.109e-31),
                     Product(1.17, 1.602e-19), Product(4.73e-4, 1.602e-19), 636.0, 6.0},
        MaterialCase{2, Product(0.22, 9.109e-31), Product(0.3, 9.109e-31),
                     Product(0.743, 1.602e-19), Product(4.774e-4, 1.602e-19), 235.0, 4.0},
        MaterialCase{3, Product(0.07, 9.109e-31), Product(0.47, 9.109e-31),
                     Product(1.519, 1.602e-19), Product(5.405e-4, 1.602e-19), 204.0, 1.0}));

TEST(Material, OneBitOffValuesAreKept) {
    // These four land one bit away from the nearest double of the decimal value.
    EXPECT_EQ(MaterialParametersFor(1)->GapAtZero, 1.8743399999999997e-19);
    EXPECT_NE(MaterialParametersFor(1)->GapAtZero, 1.87434e-19);
    EXPECT_NE(MaterialParametersFor(3)->GapAtZero, 2.433438e-19);
    EXPECT_NE(MaterialParametersFor(2)->HoleMass, 2.7327e-31);
    EXPECT_NE(MaterialParametersFor(3)->VarshniAlpha, 8.65881e-23);
}

TEST(Material, UnknownIdsHaveNoConstants) {
    for (MaterialId id : {0, 4, -1, 2147483647}) {
        EXPECT_FALSE(MaterialParametersFor(id).has_value()) << id;
        EXPECT_FALSE(IsKnownMaterial(id)) << id;
    }
}

TEST(Material, JouleToEvIsTheExtendedReciprocal) {
    static_assert(sizeof(long double) > sizeof(double), "needs the x87 extended type");
    EXPECT_EQ(JouleToEv, 6242197253433208572.5L);
    EXPECT_EQ(static_cast<double>(JouleToEv), 6.242197253433209e18);
}

TEST(Material, DensitiesOfStatesDifferByTheMassRatioOnly) {
    // Both bands carry the valley count, so N_V / N_C = (m_p / m_n)^(3/2).
    for (MaterialId id : {1, 2, 3}) {
        const auto m = *MaterialParametersFor(id);
        const double nc = EffectiveDensityOfStates(m.ElectronMass, m.ValleyCount, 300);
        const double nv = EffectiveDensityOfStates(m.HoleMass, m.ValleyCount, 300);
        EXPECT_NEAR(nv / nc, std::pow(m.HoleMass / m.ElectronMass, 1.5), 1e-12) << id;
    }
    // GaAs has one valley: N_C = 2 (2 pi m k T / h^2)^(3/2), with 2 pi taken as 6.28.
    const auto gaas = *MaterialParametersFor(3);
    const double x = 6.28 * gaas.ElectronMass * 1.3804e-23 * 300 / (6.624e-34 * 6.624e-34);
    EXPECT_NEAR(EffectiveDensityOfStates(gaas.ElectronMass, 1.0, 300) / (2 * std::pow(x, 1.5)), 1.0,
                1e-14);
}
