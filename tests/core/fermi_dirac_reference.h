// Written by reference/fermi_dirac_half.py (mpmath); do not edit.
// F_1/2(eta) = (2/sqrt(pi)) int_0^inf sqrt(x) / (1 + exp(x - eta)) dx.
#pragma once

namespace reference {

struct FermiHalfValue {
    double Eta;
    double Value;
};

inline constexpr FermiHalfValue kFermiHalf[] = {
    {-30, 9.357622968839865015508840e-14}, {-10, 4.539920105264132754812576e-5},
    {-3, 4.893370569649577894473647e-2},   {-1, 3.277951592607115477207820e-1},
    {0, 7.651470246254079453672688e-1},    {0.5, 1.117331487312822400827928},
    {1, 1.575640776151300230790066},       {2.5, 3.606975377950373251137209},
    {5, 8.844208895242953893888887},       {10, 2.408465696463765361528178e+1},
    {25, 9.421746855788146121647680e+1},   {60, 3.497353379459762089048722e+2},
};

}  // namespace reference
