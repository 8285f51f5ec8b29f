// The exploring views on the teaching model: the widest doping scan (donor 1
// from 1e8 to 1e22 cm^-3 at 100 points per decade, 1401 points, at 300 K,
// with the other three dopants of the fourth prepared set on), and the energy
// picture of one row with its two numerical integrals.
#include <benchmark/benchmark.h>

#include <variant>

#include "simulation/carrier_model.h"
#include "simulation/doping_scan.h"
#include "simulation/energy_picture.h"

using namespace orvessa;

namespace {

SimulationConditions AllFour() {
    SimulationConditions c;
    c.Donor1 = {39, 2e15};
    c.Donor2 = {100, 2e15};
    c.Acceptor1 = {45, 1e15};
    c.Acceptor2 = {100, 1e15};
    return c;
}

DopingScanPlan WidestScan() {
    DopingScanRequest r;
    r.Conditions = AllFour();
    r.RowsOn = {true, true, true, true};
    r.Row = ScannedDopant::Donor1;
    r.FromCm3 = 1e8;
    r.ToCm3 = 1e22;
    r.PointsPerDecade = 100;
    r.TemperatureK = 300;
    return std::get<DopingScanPlan>(PlanDopingScan(r));
}

// Argument: number of threads.
void BM_WidestDopingScan(benchmark::State& state) {
    const DopingScanPlan plan = WidestScan();
    const CarrierModel model = TeachingModel(*MaterialParametersFor(kSilicon));
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        auto rows = RunDopingScan(plan, model, nullptr, threads);
        benchmark::DoNotOptimize(rows->data());
    }
    state.counters["points"] = static_cast<double>(plan.Densities.size());
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(plan.Densities.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WidestDopingScan)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BandPicture RoomTemperatureBands() {
    const auto si = *MaterialParametersFor(kSilicon);
    const SimulationConditions c = AllFour();
    return TeachingBandPicture(si, c, TeachingModel(si)(c, 300));
}

void BM_EnergyPictureSamples(benchmark::State& state) {
    const BandPicture bands = RoomTemperatureBands();
    std::size_t samples = 0;
    for (auto _ : state) {
        const EnergyPicture picture = DrawEnergyPicture(bands);
        samples = picture.Samples.size();
        benchmark::DoNotOptimize(picture.Samples.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_EnergyPictureSamples)->Unit(benchmark::kMicrosecond);

void BM_EnergyPictureIntegrals(benchmark::State& state) {
    const BandPicture bands = RoomTemperatureBands();
    for (auto _ : state) benchmark::DoNotOptimize(IntegrateCarriers(bands));
}
BENCHMARK(BM_EnergyPictureIntegrals)->Unit(benchmark::kMicrosecond);

}  // namespace
