// The real-number type of the astronomy and local-time code.
//
// A stored Real holds what a 6-byte real holds: a sign, an 8-bit exponent with bias 129
// and 40 significant bits (39 stored behind an implicit 1); an exponent byte of 0 is zero.
// Expressions are evaluated in 80-bit extended precision (long double on x86-64), and each
// assignment to a Real rounds the value to the nearest Real, an exact half away from zero.
// So every stored step of a formula is one visible assignment.
#pragma once

#ifdef __FAST_MATH__
#error "The astronomy needs exact IEEE arithmetic; do not build it with fast-math."
#endif

#include <cmath>

namespace astro {

// Rounds to the nearest value a Real can hold. Magnitudes below the smallest Real become
// zero; magnitudes above the largest become the largest, with their sign.
long double RoundToReal(long double value);

class Real {
public:
    constexpr Real() = default;
    Real(long double value) : value_(RoundToReal(value)) {}  // NOLINT: rounding on assignment is the point

    operator long double() const { return value_; }  // NOLINT: expressions compute in extended precision

private:
    long double value_ = 0.0L;
};

// The whole part of x, truncated toward zero, kept in floating point.
inline long double Int(long double x) { return std::trunc(x); }

// x - Int(x), with the sign of x.
inline long double Frac(long double x) { return x - std::trunc(x); }

// The nearest whole number, an exact half to the even neighbour (the default rounding
// mode), kept in floating point. rint gives nearbyint's value without saving and
// restoring the floating-point environment around it, which costs more than the rounding
// and is done thousands of times a page; nothing reads the inexact flag it may raise.
inline long double Round(long double x) { return std::rint(x); }

}  // namespace astro
