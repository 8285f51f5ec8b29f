// A second, independent statement of the analysis definitions, for tests.
// Straight from the written definitions in plain double: the constants are
// typed here, not taken from the program's headers, and the densities of
// states use pow(x, 3/2) instead of the program's sqrt(x) * x.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace reference {

inline constexpr double k = 1.3804e-23;  // J/K
inline constexpr double q = 1.602e-19;   // J/eV
inline constexpr double h = 6.624e-34;   // J s
inline constexpr double twoPi = 6.28;    // the model's factor, not 2*pi
inline constexpr double m0 = 9.109e-31;  // kg

struct Crystal {
    double ElectronMass;  // relative
    double HoleMass;      // relative
    double Valleys;       // multiplies both bands
};

inline constexpr Crystal Si{0.33, 0.55, 6};
inline constexpr Crystal Ge{0.22, 0.3, 4};
inline constexpr Crystal GaAs{0.07, 0.47, 1};

inline double ThermalEv(double T) { return k * T / q; }

// 2 Mc (2 pi m k T / h^2)^(3/2), converted from m^-3 to cm^-3.
inline double Dos(double relativeMass, double valleys, double T) {
    return 2.0 * valleys * std::pow(twoPi * relativeMass * m0 * k * T / (h * h), 1.5) / 1e6;
}

inline double Nc(const Crystal& c, double T) { return Dos(c.ElectronMass, c.Valleys, T); }
inline double Nv(const Crystal& c, double T) { return Dos(c.HoleMass, c.Valleys, T); }

inline double Ni(const Crystal& c, double T, double gapEv) {
    return std::sqrt(Nc(c, T) * Nv(c, T)) * std::exp(-gapEv / (2 * ThermalEv(T)));
}

inline double Ei(const Crystal& c, double T, double gapEv) {
    return gapEv / 2 + ThermalEv(T) / 2 * std::log(Nv(c, T) / Nc(c, T));
}

inline double DonorIonised(double T, double gapEv, double fermiEv, double depthMeV) {
    return 1 / (1 + 2 * std::exp((fermiEv - (gapEv - depthMeV / 1000)) / ThermalEv(T)));
}

inline double AcceptorIonised(double T, double fermiEv, double heightMeV) {
    return 1 / (1 + 4 * std::exp((heightMeV / 1000 - fermiEv) / ThermalEv(T)));
}

struct Row {
    double T, Eg, EF, n, p;
};

struct Range {
    std::string Edge;
    double From, To;
};

// Lowest temperature at which the majority density reaches 0.9 x net.
inline std::optional<double> FreezeOutEnd(const std::vector<Row>& rows, double nd, double na) {
    const double net = std::fabs(nd - na);
    if (net == 0) return std::nullopt;
    std::optional<double> lowest;
    for (const Row& r : rows) {
        const double majority = nd > na ? r.n : r.p;
        if (majority >= 0.9 * net && (!lowest || r.T < *lowest)) lowest = r.T;
    }
    return lowest;
}

inline std::optional<double> IntrinsicOnset(const Crystal& c, const std::vector<Row>& rows,
                                            double nd, double na) {
    const double net = std::fabs(nd - na);
    if (net == 0) return std::nullopt;
    std::optional<double> lowest;
    for (const Row& r : rows)
        if (Ni(c, r.T, r.Eg) >= net && (!lowest || r.T < *lowest)) lowest = r.T;
    return lowest;
}

// Maximal runs of rows where Eg - EF < 3kT ("conduction") or EF < 3kT
// ("valence"), listed by first row, conduction before valence on a tie.
inline std::vector<Range> DegenerateRanges(const std::vector<Row>& rows) {
    struct Found {
        std::size_t First;
        int Order;
        Range R;
    };
    std::vector<Found> found;
    for (int edge = 0; edge < 2; ++edge) {
        auto inside = [edge](const Row& r) {
            const double three = 3 * ThermalEv(r.T);
            return edge == 0 ? r.Eg - r.EF < three : r.EF < three;
        };
        std::size_t i = 0;
        while (i < rows.size()) {
            if (!inside(rows[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j + 1 < rows.size() && inside(rows[j + 1])) ++j;
            found.push_back(
                {i, edge, {edge == 0 ? "conduction" : "valence", rows[i].T, rows[j].T}});
            i = j + 1;
        }
    }
    std::vector<Range> out;
    for (std::size_t first = 0; first < rows.size(); ++first)
        for (int edge = 0; edge < 2; ++edge)
            for (const Found& f : found)
                if (f.First == first && f.Order == edge) out.push_back(f.R);
    return out;
}

}  // namespace reference
