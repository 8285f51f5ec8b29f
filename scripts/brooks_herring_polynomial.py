#!/usr/bin/env python3
"""Coefficients of the polynomial that src/simulation/transport.cpp uses for
the Brooks-Herring function where u = B x >= 4:

    g(u) = ln(1 + u) - u/(1 + u) = ln u - 1 + h(y),  y = 1/u in (0, 1/4],
    h(y) = log1p(y) + y/(1 + y).

h is fitted on [0, 1/4] by a Chebyshev (near-minimax) polynomial of degree 8
with mpmath at 40 digits; the script prints the coefficients from y^0 up and
the largest error over the interval (about 1.2e-11, against g >= 0.8 there).

    python3 scripts/brooks_herring_polynomial.py
"""
import mpmath as mp

mp.mp.dps = 40


def h(y):
    return mp.log1p(y) + y / (1 + y)


coefficients, error = mp.chebyfit(h, [0, mp.mpf(1) / 4], 9, error=True)
coefficients = list(reversed(coefficients))  # from y^0 up
print("largest error on [0, 1/4]:", mp.nstr(error, 3))
# Checked on a fine grid, independently of chebyfit's own estimate.
worst = max(abs(mp.polyval(list(reversed(coefficients)), y) - h(y))
            for y in mp.linspace(0, mp.mpf(1) / 4, 2001))
print("largest error on 2001 points:", mp.nstr(worst, 3))
for k, c in enumerate(coefficients):
    print(f"c{k} = {float(c)!r}")
