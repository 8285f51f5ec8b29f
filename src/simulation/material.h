// Host-crystal constants and the physical constants of the model.
#pragma once

#include <cstdint>
#include <optional>

namespace orvessa {

// 1 = silicon, 2 = germanium, 3 = gallium arsenide. Any other value can
// arrive from a hand-edited result file and is kept as it is.
using MaterialId = std::int32_t;

inline constexpr MaterialId kSilicon = 1;
inline constexpr MaterialId kGermanium = 2;
inline constexpr MaterialId kGalliumArsenide = 3;

// SI units throughout: kg, J, J/K, K.
struct MaterialParameters {
    double ElectronMass = 0;
    double HoleMass = 0;
    double GapAtZero = 0;
    double VarshniAlpha = 0;
    double VarshniBeta = 0;
    double ValleyCount = 0;
    friend bool operator==(const MaterialParameters&, const MaterialParameters&) = default;
};

inline constexpr double ElementaryCharge = 1.602e-19;    // J/eV
inline constexpr double BoltzmannConstant = 1.3804e-23;  // J/K
inline constexpr double PlanckConstant = 6.624e-34;      // J s
inline constexpr double TwoPiApprox = 6.28;              // deliberately not 2*pi
inline constexpr double ValenceBandEdge = 0.0;           // J, origin of all energies
inline constexpr double ElectronRestMass = 9.109e-31;    // kg

inline constexpr double MilliFactor = 0.001;
inline constexpr double PerCm3ToPerM3 = 1000000.0;
inline constexpr double PerM3ToPerCm3 = 1e-06;

// J -> eV: the reciprocal of the double 1.602e-19, kept in extended precision.
inline const long double JouleToEv = 1.0L / static_cast<long double>(ElementaryCharge);

// The constants of crystals 1..3; nothing for any other id.
std::optional<MaterialParameters> MaterialParametersFor(MaterialId id);

bool IsKnownMaterial(MaterialId id);

}  // namespace orvessa
