#pragma once
#include "core/text/Extended.h"
#include <cmath>

// Closed forms of the four-stage low pass, for tests of the filter and of
// the components that own one.
namespace filterresponse {

// omega of fo = 10 Hz, the filter's default.
constexpr Extended kOmega10Hz = 62.8318530717958648L;

// The step response of four equal continuous poles at omega.
inline Extended ContinuousStep(Extended omega, Extended t)
{
    const Extended wt = omega * t;
    return 1 - std::exp(-wt) * (1 + wt + wt * wt / 2 + wt * wt * wt / 6);
}

// The step response of four equal Euler stages with the constant factor
// k = omega * dt after n steps: the chance of at least four successes of
// probability k in n + 3 trials.
inline Extended DiscreteStep(Extended k, int n)
{
    const Extended a = 1 - k;
    Extended miss = 0;
    Extended binomial = 1; // C(n + 3, j)
    for (int j = 0; j <= 3; ++j) {
        miss += binomial * std::pow(k, Extended(j)) * std::pow(a, Extended(n + 3 - j));
        binomial = binomial * (n + 3 - j) / (j + 1);
    }
    return 1 - miss;
}

} // namespace filterresponse
