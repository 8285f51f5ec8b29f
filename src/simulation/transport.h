// Transport at one temperature: the mobilities of electrons and holes, the
// conductivity and resistivity, and the Hall coefficient with the Hall
// density and Hall mobility that a measurement reports. The statistics give
// n, p and the ionised and neutral dopant densities; the mobility model takes
// them from there.
//
// The mobility model is the relaxation-time approximation for a parabolic
// band with the carrier's conductivity mass m: the scattering rates of three
// mechanisms are added at each energy E = x kT,
//   1/tau(x) = 1/tau_L(x) + 1/tau_I(x) + 1/tau_N,
// and tau is averaged over a non-degenerate (Boltzmann) distribution,
//   <tau^k> = integral x^(3/2) e^-x tau(x)^k dx / Gamma(5/2),
// giving mu = q <tau> / m and the Hall factor r = <tau^2> / <tau>^2
// (K. Seeger, Semiconductor Physics, 9th ed., Springer 2004, ch. 4 and 6;
// D. C. Look, Electrical Characterization of GaAs Materials and Devices,
// Wiley 1989, ch. 1). The average is the trapezoid rule in ln E on a fixed
// grid of kTransportQuadratureNodes energies (see transport.cpp), within
// 5e-6 of the exact integrals. Degenerate carriers are outside the model: it keeps the
// Boltzmann average where the Fermi level nears a band.
//   - Lattice: tau_L = tau_L0 x^(-1/2) (acoustic deformation potential),
//     tau_L0 chosen so that lattice scattering alone gives
//     mu_L = mu_L300 (T / 300 K)^-gamma, the crystal's measured lattice mobility.
//   - Ionised impurities, Brooks-Herring (Seeger 6.3; Look 1.2; S. M. Sze and
//     K. K. Ng, Physics of Semiconductor Devices, 3rd ed., Wiley 2007, 1.5.1),
//     singly charged, N_I = N_D+ + N_A-:
//       tau_I = 16 sqrt(2) pi eps^2 m^(1/2) E^(3/2) / (N_I q^4 [ln(1 + b) - b / (1 + b)]),
//       b = 8 m E L_D^2 / hbar^2,  L_D^2 = eps kT / (q^2 n'),
//     screened by the free carriers, n' = n + p (at least 1 cm^-3), with
//     eps = eps_r eps0.
//   - Neutral impurities, Erginsoy (C. Erginsoy, Phys. Rev. 79, 1013 (1950);
//     Seeger 6.4), N_N = N_D0 + N_A0, independent of energy:
//       tau_N = m / (20 a_B hbar N_N),  a_B = 4 pi eps hbar^2 / (m q^2).
// Matthiessen's rule on the averaged mobilities (1/mu = sum 1/mu_i) is not
// used: it overestimates the mobility where two mechanisms compete.
//
// Brooks-Herring with the free-carrier screening is the textbook theory of
// lightly doped material. At 1e17 cm^-3 and beyond it overestimates the
// mobility of Si by up to a factor of about 1.5 to 2: it is a Born
// approximation of single scatterers, and leaves out the dispersion of the
// screening, the scattering of carriers by each other and by the impurity
// clusters that the empirical curves of heavily doped material contain.
#pragma once

#include <cstddef>
#include <optional>

namespace orvessa {

// The crystal's transport constants, each from a source its data row names.
struct TransportParameters {
    double RelativePermittivity = 0;        // static, eps_r
    double ElectronConductivityMass = 0;    // m / m0
    double HoleConductivityMass = 0;        // m / m0
    double ElectronLatticeMobility300 = 0;  // cm^2/(V s) at 300 K, lattice scattering alone
    double HoleLatticeMobility300 = 0;      // cm^2/(V s)
    double ElectronLatticeExponent = 0;     // gamma in mu_L300 (T/300 K)^-gamma
    double HoleLatticeExponent = 0;
    friend bool operator==(const TransportParameters&, const TransportParameters&) = default;
};

// The Hall factors r_n and r_p: given (1 by default), or computed as
// <tau^2>/<tau>^2 from the scattering mix.
struct HallFactorChoice {
    bool Computed = false;
    double Electrons = 1;
    double Holes = 1;
    friend bool operator==(const HallFactorChoice&, const HallFactorChoice&) = default;
};

// What the statistics give at one temperature (cm^-3, K).
struct CarrierState {
    double TemperatureK = 0;
    double Electrons = 0;
    double Holes = 0;
    double IonisedDonors = 0;
    double IonisedAcceptors = 0;
    double NeutralDonors = 0;
    double NeutralAcceptors = 0;
};

// Everything a transport row reports, in the units of the output columns.
struct TransportRow {
    double ElectronMobility = 0;    // cm^2/(V s)
    double HoleMobility = 0;        // cm^2/(V s)
    double Conductivity = 0;        // S/cm
    double Resistivity = 0;         // Ohm cm
    double HallCoefficient = 0;     // cm^3/C; negative for electrons
    double HallDensity = 0;         // 1/(q |R_H|) cm^-3, negative where R_H < 0 (n-type)
    double HallMobility = 0;        // |R_H| sigma, cm^2/(V s)
    double ElectronHallFactor = 1;  // r_n used
    double HoleHallFactor = 1;      // r_p used
};

// The energy grid of the average: x = E/kT from e^kTransportLogEnergyMin to
// e^kTransportLogEnergyMax, uniform in ln x.
inline constexpr std::size_t kTransportQuadratureNodes = 24;
inline constexpr double kTransportLogEnergyMin = -6.0;
inline constexpr double kTransportLogEnergyMax = 3.85;

// The transport of one state. ElectronHallFactor and HoleHallFactor are the
// hall choice's, or <tau^2>/<tau>^2 of each carrier when Computed.
TransportRow ComputeTransport(const TransportParameters& parameters, const CarrierState& state,
                              const HallFactorChoice& hall);

// ComputeTransport for many states of one crystal: what depends on the
// crystal alone (each carrier's scattering prefactors) is computed once.
// Gives exactly what ComputeTransport gives.
class TransportCalculator {
  public:
    explicit TransportCalculator(const TransportParameters& parameters);
    TransportRow operator()(const CarrierState& state, const HallFactorChoice& hall) const;

    // One carrier's prefactors (SI): with the lattice mobility mu_L and
    // tau_L0 the lattice time constant, tau_L0 = mu_L LatticeTime;
    // tau_L0 / tau_I(kT) = mu_L IonisedRate N_I / kT^(3/2);
    // b(kT) = Screening kT^2 / n'; tau_L0 / tau_N = mu_L NeutralRate N_N.
    struct Carrier {
        double LatticeMobility300 = 0;  // cm^2/(V s)
        double LatticeExponent = 0;
        double LatticeTime = 0;
        double IonisedRate = 0;
        double Screening = 0;
        double LogScreening = 0;  // ln Screening
        double NeutralRate = 0;
    };

  private:
    Carrier Electrons;
    Carrier Holes;
};

// sigma, rho, R_H, n_H and mu_H from n and p (cm^-3) and the mobilities and
// Hall factors already in row:
//   sigma = q (n mu_n + p mu_p),  rho = 1 / sigma,
//   R_H = (r_p p mu_p^2 - r_n n mu_n^2) / (q (n mu_n + p mu_p)^2),
//   n_H = 1 / (q R_H) (negative for R_H < 0),  mu_H = |R_H| sigma.
// Where no carrier conducts (sigma = 0), rho is infinite and R_H, n_H and
// mu_H are NaN.
TransportRow CombineCarriers(double electrons, double holes, TransportRow row);

}  // namespace orvessa
