// SPDX-License-Identifier: MIT
#pragma once

// The few transcendental functions the sound generator needs, computed from
// IEEE additions, multiplications and divisions only.
//
// The maths library does not promise the same last bit everywhere: it picks
// its code per CPU at load time (with or without fused multiply-add) and
// differs again between architectures. A sample that moves by one bit can
// round to another 16-bit level, and the committed sounds would no longer
// regenerate byte for byte. Basic arithmetic is correctly rounded on every
// machine, so these functions give the same bits wherever they run, as long
// as the compiler does not fuse a * b + c (the generator is built with
// -ffp-contract=off). They are accurate to a few units in the last place.
namespace galop::soundgen {

// e to the power x.
double Exp(double x);

// Natural logarithm of x > 0.
double Log(double x);

// x to the power y, for x > 0.
double Pow(double x, double y);

// Sine and cosine of x radians, for |x| up to about a million: far beyond
// any phase the generator uses, and where the argument reduction stays exact.
double Sin(double x);
double Cos(double x);

}  // namespace galop::soundgen
