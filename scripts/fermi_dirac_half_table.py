#!/usr/bin/env python3
"""Writes tests/core/fermi_dirac_half_table.h: the complete Fermi-Dirac
integral F_1/2(eta), normalised so that F_1/2(eta) -> exp(eta) for
eta -> -infinity, at a few dozen eta from -30 to +60.

The values come from mpmath at 40 significant digits through the
polylogarithm, F_1/2(eta) = -Li_{3/2}(-exp(eta)), and are checked against a
direct quadrature of (2/sqrt(pi)) * int_0^inf sqrt(x) / (1 + exp(x - eta)) dx
before they are written, so that the table does not rest on one method.

Needs python3-mpmath (Debian). Run from the repository root:
    python3 scripts/fermi_dirac_half_table.py
"""
import mpmath as mp

mp.mp.dps = 40

ETAS = ([-30, -25, -20, -15, -10, -7.5, -5, -4, -3, -2, -1.5, -1, -0.5, -0.25, 0,
         0.25, 0.5, 1, 1.5, 2, 3, 4, 5, 7.5, 10, 15, 20, 25, 30, 40, 50, 60])


def by_polylog(eta):
    # Above eta = 0 mpmath continues Li analytically and leaves an imaginary
    # part at the level of its working precision; the integral is real.
    value = -mp.polylog(mp.mpf(3) / 2, -mp.exp(eta))
    if abs(mp.im(value)) > abs(mp.re(value)) * mp.mpf(10) ** -35:
        raise SystemExit(f"polylog not real at eta={eta}: {value}")
    return mp.re(value)


def by_quadrature(eta):
    f = lambda x: mp.sqrt(x) / (1 + mp.exp(x - eta))
    # Split at the Fermi edge so the quadrature sees the step.
    points = [0, max(eta, 0) / 2, max(eta, 0), max(eta, 0) + 40, mp.inf]
    points = sorted(set(points))
    return 2 / mp.sqrt(mp.pi) * mp.quad(f, points)


def main():
    rows = []
    for eta in ETAS:
        e = mp.mpf(eta)
        a = by_polylog(e)
        b = by_quadrature(e)
        if abs(a - b) > abs(a) * mp.mpf(10) ** -25:
            raise SystemExit(f"methods disagree at eta={eta}: {a} vs {b}")
        rows.append((eta, mp.nstr(a, 30, min_fixed=1, max_fixed=0)))
    with open("tests/core/fermi_dirac_half_table.h", "w", encoding="ascii") as out:
        out.write("// F_1/2(eta) normalised so that F_1/2(eta) -> exp(eta) for eta -> -infinity,\n")
        out.write("// 30 significant digits, written by scripts/fermi_dirac_half_table.py\n")
        out.write("// (mpmath polylogarithm, checked against a direct quadrature). Do not edit.\n")
        out.write("#pragma once\n\nnamespace orvessa::test {\n\n")
        out.write("struct FermiDiracReference {\n    double Eta;\n    double Value;\n};\n\n")
        out.write("// clang-format off\n")
        out.write("inline constexpr FermiDiracReference kFermiDiracHalfTable[] = {\n")
        for eta, value in rows:
            out.write(f"    {{{float(eta)!r}, {value}}},\n")
        out.write("};\n// clang-format on\n\n}  // namespace orvessa::test\n")


if __name__ == "__main__":
    main()
