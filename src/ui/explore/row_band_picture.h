// The band picture of one row of a shown sweep: the one place that decides
// how a row becomes a picture along the energy axis, whatever computed it.
#pragma once

#include <cstddef>

#include "simulation/energy_picture.h"

namespace orvessa::ui {

class ShownRun;

// The picture of row `row` (an index into run.rows()), as the run's model
// computed that row.
BandPicture BandPictureForRow(const ShownRun& run, std::size_t row);

}  // namespace orvessa::ui
