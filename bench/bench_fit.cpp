// A fit of three free parameters (ED1, ND1, NA1) to 50 measured points of
// n-type silicon with 3 % noise, on one core with the teaching model.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "simulation/dopant_fit.h"

using namespace orvessa;

namespace {

FitRequest FiftyPointRequest() {
    SimulationConditions truth;
    truth.Material = kSilicon;
    truth.Donor1 = {45, 1e15};
    truth.Acceptor1 = {45, 1e14};
    FitRequest request;
    request.Start = truth;
    request.Start.Donor1 = {60, 3e15};
    request.Start.Acceptor1 = {45, 3e13};
    request.RowsOn = RowsOnOf(request.Start);
    for (FitParameter p :
         {FitParameter::DonorEnergy1, FitParameter::DonorDensity1, FitParameter::AcceptorDensity1})
        request.Free[static_cast<std::size_t>(p)] = true;
    request.Carrier = MeasuredCarrier::Electrons;
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal;
    const CarrierModel model = TeachingCarrierModel();
    for (int i = 0; i < 50; ++i) {
        const double t = 1.0 / (1.0 / 400 + i * (1.0 / 35 - 1.0 / 400) / 49);
        const double n = model(truth, t).ElectronDensity * std::exp(0.03 * normal(random));
        request.Points.push_back({t, n, 0.03 * n});
    }
    return request;
}

void BM_FitFiftyPointsThreeFree(benchmark::State& state) {
    const FitRequest request = FiftyPointRequest();
    long evaluations = 0;
    const CarrierModel teaching = TeachingCarrierModel();
    const CarrierModel counted = [&](const SimulationConditions& c, double t) {
        ++evaluations;
        return teaching(c, t);
    };
    int iterations = 0;
    for (auto _ : state) {
        evaluations = 0;
        const FitResult result = FitDopants(request, counted);
        iterations = result.Iterations;
        if (!result.Converged) state.SkipWithError("the fit did not converge");
        benchmark::DoNotOptimize(result.Parameters.data());
    }
    state.counters["fit_iterations"] = iterations;
    state.counters["model_evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_FitFiftyPointsThreeFree)->Unit(benchmark::kMillisecond);

}  // namespace
