#pragma once

// Contest points: contact points from a contact's distance and band, and the
// contest total from their sum and the multipliers.
//
// Notation: x the whole-km distance of a contact (floor(D + 0.9), so a tenth
// of a km or more counts as a km), v the running value that the distance
// rules A, B, C change in turn, p the contact's points. Points are whole
// numbers held in doubles.

#include "contest/scoring/contest_definition.hpp"

namespace contest {

// v times trunc(band / 100) when H is chosen and band > 100 MHz, then times
// trunc(band / 1000) when I is chosen and band > 1000 MHz.
double apply_band_factors(double v, int band_mhz, const ContestSetup& setup);

// One running value v, starting at x, goes through A (v with band factors),
// B (v capped at 2000, then band factors) and C (band factors, then one point
// per 10 km rounded, halves up) in that order, each adding to p; a contact
// under 0.1 km (v < 0.1 after the rules) earns 1 more, whatever is chosen.
double contact_points(double whole_km, int band_mhz, const ContestSetup& setup);

// The sum of the contact points of a log, or 1 when it is 0.
double base_total(double sum_of_contact_points);

// From the base total: D multiplies by the squares and the bonus, E by the
// prefixes and the bonus, F adds squares times bonus, G prefixes times bonus,
// in that order (with D and E both, the bonus counts twice).
double contest_total(double base, long square_count, long prefix_count, const ContestSetup& setup);

}  // namespace contest
