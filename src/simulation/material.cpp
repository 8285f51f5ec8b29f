#include "simulation/material.h"

namespace orvessa {

namespace {

// Each entry is the product of its two factors in double precision, which
// is not always the double nearest the decimal product.
MaterialParameters Row(double electronRel, double holeRel, double gapEv, double alphaEvPerK,
                       double beta, double valleys) {
    volatile double m0 = ElectronRestMass;  // keep the products at run time, in double
    volatile double q = ElementaryCharge;
    MaterialParameters p;
    p.ElectronMass = electronRel * m0;
    p.HoleMass = holeRel * m0;
    p.GapAtZero = gapEv * q;
    p.VarshniAlpha = alphaEvPerK * q;
    p.VarshniBeta = beta;
    p.ValleyCount = valleys;
    return p;
}

}  // namespace

std::optional<MaterialParameters> MaterialParametersFor(MaterialId id) {
    switch (id) {
        case kSilicon:
            return Row(0.33, 0.55, 1.17, 4.73e-4, 636.0, 6.0);
        case kGermanium:
            return Row(0.22, 0.3, 0.743, 4.774e-4, 235.0, 4.0);
        case kGalliumArsenide:
            return Row(0.07, 0.47, 1.519, 5.405e-4, 204.0, 1.0);
        default:
            return std::nullopt;
    }
}

bool IsKnownMaterial(MaterialId id) { return id >= kSilicon && id <= kGalliumArsenide; }

}  // namespace orvessa
