#include "simulation/carrier_model.h"

namespace orvessa {

CarrierModel TeachingModel(const MaterialParameters& parameters) {
    return [parameters](const SimulationConditions& conditions, double temperatureK) {
        return ComputeCarrierStatistics(parameters, PrepareDopants(conditions), temperatureK);
    };
}

}  // namespace orvessa
