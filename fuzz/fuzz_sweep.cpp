// Random conditions through validation and the temperature sweep.
//
// Oracles, for every sweep that validates and is not compensated:
//  - temperatures strictly ascending from the start, none beyond the end;
//  - each row: gap positive, 0 <= Fermi level <= gap, n and p finite and >= 0,
//    the row's temperature the one asked for;
//  - the bisection stops within 100 passes, and asking for its trace changes
//    nothing in the row;
//  - two threads give the same rows, bit for bit, as one.
// Sweeps are kept to about 200 temperatures so that executions stay fast: a
// longer one gets a coarser step taken from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "simulation/carrier_statistics.h"
#include "simulation/material.h"
#include "simulation/run.h"

namespace {

constexpr std::size_t kMaxTemperatures = 200;

const orvessa::SimulationConditions* gCurrent = nullptr;

[[noreturn]] void Violated(const char* what) {
    std::fprintf(stderr, "fuzz_sweep: %s\n", what);
    if (const auto* c = gCurrent) {
        std::fprintf(stderr,
                     "  material %d, T %.17g..%.17g step %.17g\n"
                     "  donor1 %.17g meV %.17g cm-3, donor2 %.17g meV %.17g cm-3\n"
                     "  acceptor1 %.17g meV %.17g cm-3, acceptor2 %.17g meV %.17g cm-3\n",
                     c->Material, c->StartTemperature, c->EndTemperature, c->StepTemperature,
                     c->Donor1.EnergyMeV, c->Donor1.DensityCm3, c->Donor2.EnergyMeV,
                     c->Donor2.DensityCm3, c->Acceptor1.EnergyMeV, c->Acceptor1.DensityCm3,
                     c->Acceptor2.EnergyMeV, c->Acceptor2.DensityCm3);
    }
    std::abort();
}

#define CHECK(condition)                                         \
    do {                                                         \
        if (!(condition)) Violated("check failed: " #condition); \
    } while (0)

bool SameBits(const orvessa::ResultRow& a, const orvessa::ResultRow& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

double Energy(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return 0;  // switched off
        case 1:
            return in.ConsumeFloatingPointInRange(0.0, 2000.0);
        case 2:
            return in.ConsumeFloatingPointInRange(0.0, 100.0);  // the usual shallow levels
        default:
            return std::pow(10.0, in.ConsumeFloatingPointInRange(-20.0, 3.3));
    }
}

double Density(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return 0;  // switched off
        case 1:
            return in.ConsumeFloatingPointInRange(0.0, 1e21);
        case 2:
            return std::pow(10.0, in.ConsumeFloatingPointInRange(-30.0, 21.0));
        case 3:  // tiny, down to subnormal
            return std::numeric_limits<double>::denorm_min() *
                   static_cast<double>(in.ConsumeIntegralInRange<std::uint32_t>(1, 1u << 20));
        default:
            return in.ConsumeFloatingPointInRange(0.0, 1.0);
    }
}

// Mostly temperatures that validate; now and then anything, to walk the refusals.
double Temperature(FuzzedDataProvider& in, bool wild, double low, double high) {
    if (wild) {
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                return in.ConsumeFloatingPointInRange(-100.0, 1100.0);
            case 1:
                return std::numeric_limits<double>::quiet_NaN();
            default:
                return in.ConsumeFloatingPoint<double>();
        }
    }
    return in.ConsumeFloatingPointInRange(low, high);
}

void CheckRows(const std::vector<orvessa::ResultRow>& rows, const std::vector<double>& temps,
               const orvessa::SimulationConditions& c) {
    CHECK(rows.size() == temps.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const orvessa::ResultRow& r = rows[i];
        CHECK(r.Temperature == temps[i]);
        CHECK(r.Temperature <= c.EndTemperature);
        if (i == 0) CHECK(r.Temperature == c.StartTemperature);
        if (i > 0) CHECK(r.Temperature > rows[i - 1].Temperature);
        CHECK(std::isfinite(r.GapEv) && r.GapEv > 0);
        CHECK(r.FermiEv >= 0 && r.FermiEv <= r.GapEv);
        CHECK(std::isfinite(r.ElectronDensity) && r.ElectronDensity >= 0);
        CHECK(std::isfinite(r.HoleDensity) && r.HoleDensity >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    orvessa::SimulationConditions c;
    c.Material = in.ConsumeIntegralInRange<orvessa::MaterialId>(1, 3);
    c.Donor1 = {Energy(in), Density(in)};
    c.Donor2 = {Energy(in), Density(in)};
    c.Acceptor1 = {Energy(in), Density(in)};
    c.Acceptor2 = {Energy(in), Density(in)};
    if (in.ConsumeIntegralInRange(0, 15) == 0) c.Acceptor1.DensityCm3 = c.Donor1.DensityCm3;

    const bool wild = in.ConsumeIntegralInRange(0, 7) == 0;
    c.StartTemperature = Temperature(in, wild, 10.0, 1000.0);
    c.EndTemperature = Temperature(in, wild, c.StartTemperature, 1000.0);
    c.StepTemperature =
        wild ? Temperature(in, true, 0, 0) : in.ConsumeFloatingPointInRange(0.1, 100.0);
    gCurrent = &c;

    if (orvessa::ValidateTemperatures(c.StartTemperature, c.EndTemperature, c.StepTemperature))
        return 0;
    const std::optional<orvessa::MaterialParameters> material =
        orvessa::MaterialParametersFor(c.Material);
    CHECK(material.has_value());
    const orvessa::PreparedDopants dopants = orvessa::PrepareDopants(c);
    if (orvessa::IsCompensated(dopants)) return 0;

    std::vector<double> temps =
        orvessa::SweepTemperatures(c.StartTemperature, c.EndTemperature, c.StepTemperature);
    CHECK(!temps.empty());
    if (temps.size() > kMaxTemperatures) {
        const int parts = in.ConsumeIntegralInRange(1, static_cast<int>(kMaxTemperatures) - 2);
        c.StepTemperature = (c.EndTemperature - c.StartTemperature) / parts;
        if (orvessa::ValidateTemperatures(c.StartTemperature, c.EndTemperature, c.StepTemperature))
            return 0;
        temps = orvessa::SweepTemperatures(c.StartTemperature, c.EndTemperature, c.StepTemperature);
        CHECK(temps.size() <= static_cast<std::size_t>(parts) + 2);
    }

    const std::vector<orvessa::ResultRow> rows = orvessa::RunSweep(
        *material, dopants, c.StartTemperature, c.EndTemperature, c.StepTemperature, 1);
    CheckRows(rows, temps, c);

    std::vector<orvessa::ResultRow> parallel(temps.size());
    orvessa::ComputeRows(*material, dopants, temps, parallel, 2);
    for (std::size_t i = 0; i < rows.size(); ++i) CHECK(SameBits(rows[i], parallel[i]));

    // The trace only observes: first, middle and last row again with it.
    for (const std::size_t i : {std::size_t{0}, temps.size() / 2, temps.size() - 1}) {
        orvessa::BisectionTrace trace;
        const orvessa::ResultRow traced =
            orvessa::ComputeCarrierStatistics(*material, dopants, temps[i], &trace);
        CHECK(SameBits(traced, rows[i]));
        CHECK(trace.Passes >= 1 && trace.Passes <= 100);
        CHECK(trace.Converged || trace.Passes == 100);
        CHECK(trace.Exponentials >= 0);
    }
    gCurrent = nullptr;
    return 0;
}
