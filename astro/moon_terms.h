// The periodic terms of the moon's phases: Meeus, Astronomical Algorithms, 1st edition
// (1991), chapter 47, term for term and in the book's order.
#pragma once

namespace astro {

// coefficient x sin(MPrime x M' + M x M + F x F), in days.
struct PeriodicTerm {
    long double Coefficient;
    int MPrime;
    int M;
    int F;
};

// Coefficient x sin(Constant + Rate x k), in days; angles in degrees.
struct PlanetaryTerm {
    long double Coefficient;
    long double Constant;
    long double Rate;
};

// The tables keep the book's aligned columns.
// clang-format off
constexpr int kPlainTermCount = 16;
constexpr int kETermCount = 7;
constexpr int kPlanetaryTermCount = 14;

// New Moon: the terms without a factor E, sin Omega left out.
constexpr PeriodicTerm kNewMoonTerms[kPlainTermCount] = {
    {-0.40720L, 1,  0,  0},
    {+0.01608L, 2,  0,  0},
    {+0.01039L, 0,  0,  2},
    {-0.00111L, 1,  0, -2},
    {-0.00057L, 1,  0,  2},
    {-0.00042L, 3,  0,  0},
    {-0.00007L, 1,  2,  0},
    {+0.00004L, 2,  0, -2},
    {+0.00004L, 0,  3,  0},
    {+0.00003L, 1,  1, -2},
    {+0.00003L, 2,  0,  2},
    {-0.00003L, 1,  1,  2},
    {+0.00003L, 1, -1,  2},
    {-0.00002L, 1, -1, -2},
    {-0.00002L, 3,  1,  0},
    {+0.00002L, 4,  0,  0},
};

// New Moon: the terms with the factor E.
constexpr PeriodicTerm kNewMoonETerms[kETermCount] = {
    {+0.17241L, 0,  1,  0},
    {+0.00739L, 1, -1,  0},
    {-0.00514L, 1,  1,  0},
    {+0.00056L, 2,  1,  0},
    {+0.00042L, 0,  1,  2},
    {+0.00038L, 0,  1, -2},
    {-0.00024L, 2, -1,  0},
};

// Full Moon: the terms without a factor E, sin Omega left out.
constexpr PeriodicTerm kFullMoonTerms[kPlainTermCount] = {
    {-0.40614L, 1,  0,  0},
    {+0.01614L, 2,  0,  0},
    {+0.01043L, 0,  0,  2},
    {-0.00111L, 1,  0, -2},
    {-0.00057L, 1,  0,  2},
    {-0.00042L, 3,  0,  0},
    {-0.00007L, 1,  2,  0},
    {+0.00004L, 2,  0, -2},
    {+0.00004L, 0,  3,  0},
    {+0.00003L, 1,  1, -2},
    {+0.00003L, 2,  0,  2},
    {-0.00003L, 1,  1,  2},
    {+0.00003L, 1, -1,  2},
    {-0.00002L, 1, -1, -2},
    {-0.00002L, 3,  1,  0},
    {+0.00002L, 4,  0,  0},
};

// Full Moon: the terms with the factor E.
constexpr PeriodicTerm kFullMoonETerms[kETermCount] = {
    {+0.17302L, 0,  1,  0},
    {+0.00734L, 1, -1,  0},
    {-0.00515L, 1,  1,  0},
    {+0.00056L, 2,  1,  0},
    {+0.00042L, 0,  1,  2},
    {+0.00038L, 0,  1, -2},
    {-0.00024L, 2, -1,  0},
};

// First and Last Quarter: the 15 terms without a factor E, sin Omega left out, and a
// row of zeros so that every kind has the same number of rows.
constexpr PeriodicTerm kQuarterTerms[kPlainTermCount] = {
    {-0.62801L, 1,  0,  0},
    {+0.00862L, 2,  0,  0},
    {+0.00804L, 0,  0,  2},
    {-0.00180L, 1,  0, -2},
    {-0.00070L, 1,  0,  2},
    {-0.00040L, 3,  0,  0},
    {-0.00005L, 1, -1, -2},
    {+0.00004L, 2,  0,  2},
    {-0.00004L, 1,  1,  2},
    {+0.00004L, 1, -2,  0},
    {+0.00003L, 1,  1, -2},
    {+0.00003L, 0,  3,  0},
    {+0.00002L, 2,  0, -2},
    {+0.00002L, 1, -1,  2},
    {-0.00002L, 3,  1,  0},
    { 0.00000L, 0,  0,  0},
};

// First and Last Quarter: the terms with the factor E (those with E squared are added
// separately, with the sin Omega term).
constexpr PeriodicTerm kQuarterETerms[kETermCount] = {
    {+0.17172L, 0,  1,  0},
    {-0.01183L, 1,  1,  0},
    {+0.00454L, 1, -1,  0},
    {-0.00034L, 2, -1,  0},
    {+0.00032L, 0,  1,  2},
    {+0.00032L, 0,  1, -2},
    {+0.00027L, 2,  1,  0},
};

// The additional corrections for all phases, A1 ... A14; A1 also has -0.009173 T^2.
constexpr PlanetaryTerm kPlanetaryTerms[kPlanetaryTermCount] = {
    {0.000325L, 299.77L,  0.107408L},
    {0.000165L, 251.88L,  0.016321L},
    {0.000164L, 251.83L, 26.651886L},
    {0.000126L, 349.42L, 36.412478L},
    {0.000110L,  84.66L, 18.206239L},
    {0.000062L, 141.74L, 53.303771L},
    {0.000060L, 207.14L,  2.453732L},
    {0.000056L, 154.84L,  7.306860L},
    {0.000047L,  34.52L, 27.261239L},
    {0.000042L, 207.19L,  0.121824L},
    {0.000040L, 291.34L,  1.844379L},
    {0.000037L, 161.72L, 24.198154L},
    {0.000035L, 239.56L, 25.513099L},
    {0.000023L, 331.55L,  3.592518L},
};

// clang-format on

}  // namespace astro
