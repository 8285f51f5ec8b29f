// Parameters of a host crystal for the physical model: SI-based constants,
// Varshni band gap, density-of-states masses and degeneracy factors.
//
// The built-in rows live in data/physics/crystals.json, one object a crystal,
// each with the literature source it was taken from:
//
//   { "name": "Si", "Eg0_eV": ..., "alpha_eV_per_K": ..., "beta_K": ...,
//     "electron_dos_mass": ..., "hole_dos_mass": ...,
//     "donor_degeneracy": 2, "acceptor_degeneracy": 4, "source": "..." }
//
// The masses are relative to m0 and already include the valley count and the
// light and heavy holes, so no valley count appears in the physical model.
#pragma once

#include <string>

namespace orvessa {

struct CrystalParameters {
    std::string Name;
    double Eg0Ev = 0;        // band gap at 0 K (eV)
    double AlphaEvPerK = 0;  // Eg(T) = Eg0 - alpha T^2 / (T + beta)
    double BetaK = 0;
    double ElectronDosMass = 0;  // m_c / m0
    double HoleDosMass = 0;      // m_v / m0
    double DonorDegeneracy = 2;
    double AcceptorDegeneracy = 4;
    std::string Source;  // where the numbers come from
    friend bool operator==(const CrystalParameters&, const CrystalParameters&) = default;
};

}  // namespace orvessa
