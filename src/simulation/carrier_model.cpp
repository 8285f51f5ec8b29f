#include "simulation/carrier_model.h"

#include <limits>
#include <optional>

namespace orvessa {

CarrierModel TeachingModel(const MaterialParameters& parameters) {
    return [parameters](const SimulationConditions& conditions, double temperatureK) {
        return ComputeCarrierStatistics(parameters, PrepareDopants(conditions), temperatureK);
    };
}

CarrierModel TeachingCarrierModel() {
    return [](const SimulationConditions& conditions, double temperatureK) {
        const std::optional<MaterialParameters> material =
            MaterialParametersFor(conditions.Material);
        if (!material) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            return ResultRow{temperatureK, nan, nan, nan, nan};
        }
        return ComputeCarrierStatistics(*material, PrepareDopants(conditions), temperatureK);
    };
}

}  // namespace orvessa
