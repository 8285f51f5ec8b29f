// What each of the ten result series plots: on which chart, as which graph of
// it, which quantity against which temperature axis. The window places the
// series by it, the result views fill them by it and the insight views
// (reference lines, earlier runs) follow it.
#pragma once

#include <array>

namespace orvessa::ui {

// A quantity drawn against temperature: the result series' three and the
// ones the insight views add.
enum class RunQuantity {
    Electrons,  // n, cm^-3
    Holes,      // p, cm^-3
    Fermi,      // EF, eV
    ConductionEdge,
    ValenceEdge,
    IntrinsicLevel,
    Donor1Level,
    Donor2Level,
    Acceptor1Level,
    Acceptor2Level,
    IntrinsicDensity,  // ni, cm^-3
    NetDoping,         // |ND - NA|, cm^-3
    Donor1Ionised,
    Donor2Ionised,
    Acceptor1Ionised,
    Acceptor2Ionised,
    ConductionGapInKT,  // (Ec - EF) / kT
    ValenceGapInKT,     // (EF - Ev) / kT
};

enum class TemperatureAxis { Kelvin, Inverse };  // T, or 1000/T

struct ChartSeries {
    int Chart;  // Chart1..Chart8
    int Graph;  // the series' place among the chart's graphs
    RunQuantity Quantity;
    TemperatureAxis Axis;
};

// Series1..Series10 in series-number order.
inline constexpr std::array<ChartSeries, 10> kChartSeries = {{
    {1, 0, RunQuantity::Electrons, TemperatureAxis::Kelvin},   // Series1
    {2, 0, RunQuantity::Fermi, TemperatureAxis::Inverse},      // Series2
    {3, 0, RunQuantity::Fermi, TemperatureAxis::Kelvin},       // Series3
    {4, 0, RunQuantity::Holes, TemperatureAxis::Kelvin},       // Series4
    {5, 0, RunQuantity::Electrons, TemperatureAxis::Inverse},  // Series5
    {6, 0, RunQuantity::Holes, TemperatureAxis::Inverse},      // Series6
    {7, 0, RunQuantity::Electrons, TemperatureAxis::Inverse},  // Series7
    {7, 1, RunQuantity::Holes, TemperatureAxis::Inverse},      // Series8
    {8, 0, RunQuantity::Electrons, TemperatureAxis::Kelvin},   // Series9
    {8, 1, RunQuantity::Holes, TemperatureAxis::Kelvin},       // Series10
}};

}  // namespace orvessa::ui
