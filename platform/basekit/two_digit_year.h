#pragma once
// Two-digit years, one rule for the hand-held machine, the USB device's files and typed dates:
// the year ending in those two digits that lies nearest the reference year, a window of 50 years
// back and 49 ahead. The reference is today's year, or for a date box the year of its default
// date. Every date a loan carries (an opening loan taken over years ago, a maturity years
// ahead, a receipt of today) lies well inside that window, and the window moves with the
// calendar, so no fixed pivot turns 2030 into 1930.
namespace basekit {

// 0-99 to a full year around the reference year; ties (50 apart) take the earlier year.
int yearOfTwoDigits(int twoDigits, int referenceYear);
// The same around today's year.
int yearOfTwoDigits(int twoDigits);

}  // namespace basekit
