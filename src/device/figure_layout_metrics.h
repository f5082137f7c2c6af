// The figures' layout distances (device/figure_layout.h): how far texts stand off their
// axes, the grid and one another, and how much of the figure the grid keeps.
#pragma once

namespace device::layout {

// Distances in ems of the text they set off.
inline constexpr double kXNumberGap = 0.7;     // an X axis to the top of its numbers' box
inline constexpr double kYNumberGap = 0.4;     // a Y axis to the end of its numbers
inline constexpr double kDigitMiddle = 0.34;   // the middle of a digit above its baseline
inline constexpr double kTitleGap = 0.5;       // numbers to their axis title; the grid to a plot title
inline constexpr double kLineSpacing = 1.2;    // baselines of the note block's lines
inline constexpr double kExponentRaise = 0.4;  // a decade's exponent above the baseline of its "10"
inline constexpr double kExponentKern = 0.05;  // and after it
// Room between neighbouring numbers along their axis: a digit's width across a level
// axis, a sliver between the lines of a Y axis's numbers.
inline constexpr double kXNumberSpace = 0.5, kYNumberSpace = 0.15;
// Between the texts of an axis and those of the axis stacked outside it on its side: an
// em of the larger text, so each reads as a block of its own.
inline constexpr double kStackGap = 1.0;
// The ticks of a stacked axis's own line, in points.
inline constexpr double kSpineTick = 3.0;

// A LOG axis's decades shorter than this (points, 2.5 cm) are numbered at their "10"s
// only: a reader's eye finds 2 and 5 on the faint lines between.
inline constexpr double kShortDecade = 72.0 / 2.54 * 2.5;

inline constexpr double kPad = 4.0;            // points kept clear at the figure's edge
inline constexpr double kSmallestGrid = 0.3;   // the grid keeps at least this part of the figure
inline constexpr int kFitRounds = 16;
// Room at a side of the grid that is left as it is: not worth a step of the fit.
inline constexpr double kGrowSlack = 0.5;

}  // namespace device::layout
