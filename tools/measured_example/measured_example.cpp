// Writes the shipped measured-data examples:
//   examples/measured-si-n.csv     a synthetic temperature-dependent
//       measurement of the electron density of n-type silicon, made with the
//       teaching model;
//   examples/measured-si-hall.csv  (--hall) a synthetic Hall measurement,
//       Hall density and Hall mobility, of compensated silicon, made with the
//       physical model (Fermi-Dirac) and the crystal's transport constants.
// Each value carries a seeded log-normal noise of 3 % and its uncertainty.
//
// usage: orvessa-measured-example [--hall] [FILE]     (standard output without FILE)
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "formats/file_access.h"
#include "simulation/crystal_database.h"
#include "simulation/dopant_fit.h"
#include "simulation/semiconductor_model.h"

namespace {

using namespace orvessa;

constexpr double kNoise = 0.03;

std::string DensityExample() {
    SimulationConditions sample;
    sample.Material = kSilicon;
    sample.Donor1 = {45, 1e15};     // phosphorus
    sample.Acceptor1 = {45, 1e14};  // boron, compensating
    constexpr int kPoints = 50;

    std::string text =
        "# Synthetic Hall measurement of n-type silicon (orvessa-measured-example)\n"
        "# made with the teaching model: ED1 = 45 meV, ND1 = 1E15 cm^-3,\n"
        "# EA1 = 45 meV, NA1 = 1E14 cm^-3, log-normal noise of 3 % (seed 1)\n"
        "T [K],n [cm^-3],sigma [cm^-3]\n";
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal;
    const CarrierModel model = TeachingCarrierModel();
    for (int i = 0; i < kPoints; ++i) {
        // Evenly spaced in 1/T from 35 K to 400 K.
        const double t = 1.0 / (1.0 / 400 + i * (1.0 / 35 - 1.0 / 400) / (kPoints - 1));
        const double n = model(sample, t).ElectronDensity * std::exp(kNoise * normal(random));
        char line[96];
        std::snprintf(line, sizeof line, "%.2f,%.4E,%.2E\n", t, n, kNoise * n);
        text += line;
    }
    return text;
}

std::string HallExample() {
    SimulationConditions sample;
    sample.Material = kSilicon;
    sample.Donor1 = {45, 1e16};     // phosphorus
    sample.Acceptor1 = {45, 3e15};  // boron, compensating
    const SemiconductorModel model =
        SemiconductorModel::Physical(*FindBuiltInCrystal("Si"), Statistics::FermiDirac);

    std::string text =
        "# Synthetic Hall measurement of compensated silicon (orvessa-measured-example --hall)\n"
        "# made with the physical model (Fermi-Dirac) and the crystal's transport\n"
        "# constants, Hall factors 1: ED1 = 45 meV, ND1 = 1E16 cm^-3, EA1 = 45 meV,\n"
        "# NA1 = 3E15 cm^-3, log-normal noise of 3 % on every value (seed 2)\n"
        "T [K],nH [cm^-3],sigma,muH [cm^2/Vs],sigma\n";
    std::mt19937_64 random(2);
    std::normal_distribution<double> normal;
    for (int t = 40; t <= 400; t += 15) {
        const ResultRow row = model.RowAt(sample, t);
        const TransportRow transport = *model.TransportOf(sample, row, {});
        const double density = std::fabs(transport.HallDensity) * std::exp(kNoise * normal(random));
        const double mobility = transport.HallMobility * std::exp(kNoise * normal(random));
        char line[128];
        std::snprintf(line, sizeof line, "%d,%.4E,%.2E,%.0f,%.0f\n", t, density, kNoise * density,
                      mobility, kNoise * mobility);
        text += line;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int next = 1;
    const bool hall = argc > next && std::string_view(argv[next]) == "--hall";
    if (hall) ++next;
    const std::string text = hall ? HallExample() : DensityExample();
    if (argc <= next) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (const auto error = WriteFileAtomically(argv[next], text)) {
        std::fprintf(stderr, "%s: %s\n", argv[next], error->Reason.c_str());
        return 1;
    }
    return 0;
}
