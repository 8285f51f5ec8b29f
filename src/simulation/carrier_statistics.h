// Band gap, Fermi level and carrier densities at one temperature.
#pragma once

#include "simulation/material.h"

namespace orvessa {

// The four dopants of a run in SI units (J, m^-3). A dopant that is switched
// off has energy 0 and density 0 and contributes nothing.
struct PreparedDopants {
    double DonorEnergy1 = 0;
    double DonorEnergy2 = 0;
    double AcceptorEnergy1 = 0;
    double AcceptorEnergy2 = 0;
    double DonorDensity1 = 0;
    double DonorDensity2 = 0;
    double AcceptorDensity1 = 0;
    double AcceptorDensity2 = 0;
};

struct ResultRow {
    double Temperature = 0;      // K
    double GapEv = 0;            // eV
    double FermiEv = 0;          // eV above the valence-band edge
    double ElectronDensity = 0;  // cm^-3
    double HoleDensity = 0;      // cm^-3
    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

// What the bisection did, for tests and diagnostics.
struct BisectionTrace {
    int Passes = 0;          // the pass on which it stopped (1..100)
    bool Converged = false;  // false when all 100 passes ran without meeting the bound
    long Exponentials = 0;   // calls of the library exponential actually made
};

ResultRow ComputeCarrierStatistics(const MaterialParameters& material,
                                   const PreparedDopants& dopants, double temperature,
                                   BisectionTrace* trace = nullptr);

// Effective density of states (m^-3) for one band, as the sweep computes it.
double EffectiveDensityOfStates(double mass, double valleyCount, double temperature);

}  // namespace orvessa
