#!/usr/bin/env python3
"""Writes fermi_dirac_reference.h: the complete Fermi-Dirac integral of order
1/2 in the normalisation F(eta) = (2/sqrt(pi)) * int_0^inf sqrt(x) / (1 +
exp(x - eta)) dx (so that n = N_C F(eta)), at 50 significant digits.

Each value is computed twice with mpmath, as -Li_{3/2}(-e^eta) and by direct
quadrature, and the script stops if the two disagree.

Run from this directory: python3 fermi_dirac_half.py > ../fermi_dirac_reference.h
"""
import mpmath as mp

mp.mp.dps = 60

ETAS = ["-30", "-10", "-3", "-1", "0", "0.5", "1", "2.5", "5", "10", "25", "60"]


def by_polylog(eta):
    # For eta > 0 the polylogarithm comes back complex with a vanishing
    # imaginary part; the integral is real.
    return mp.re(-mp.polylog(mp.mpf(3) / 2, -mp.exp(eta)))


def by_quadrature(eta):
    f = lambda x: mp.sqrt(x) / (1 + mp.exp(x - eta))
    points = [0, max(eta, 0) / 2, max(eta, 0), max(eta, 0) + 20, mp.inf]
    points = sorted(set(points))
    return 2 / mp.sqrt(mp.pi) * mp.quad(f, points)


print("// Written by reference/fermi_dirac_half.py (mpmath); do not edit.")
print("// F_1/2(eta) = (2/sqrt(pi)) int_0^inf sqrt(x) / (1 + exp(x - eta)) dx.")
print("#pragma once")
print()
print("namespace reference {")
print()
print("struct FermiHalfValue {")
print("    double Eta;")
print("    double Value;")
print("};")
print()
print("inline constexpr FermiHalfValue kFermiHalf[] = {")
for text in ETAS:
    eta = mp.mpf(text)
    a = by_polylog(eta)
    b = by_quadrature(eta)
    if abs(a - b) > mp.mpf("1e-40") * abs(a):
        raise SystemExit(f"eta={text}: polylog {a} and quadrature {b} disagree")
    print(f"    {{{text}, {mp.nstr(a, 25, min_fixed=1, max_fixed=0, strip_zeros=False)}}},")
print("};")
print()
print("}  // namespace reference")
