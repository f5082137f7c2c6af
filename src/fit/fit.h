// Curve fitting: the least-squares polynomial fit and its evaluation, Stineman's
// interpolating curve, and the sort that puts a curve's points in increasing X order.
//
// None of these routines touches the screen. They report by status codes (the named
// constants below); the plot driver and the fit information screens turn a status into
// the user's message.
//
// Arrays. Point data are 32-bit reals passed as spans, X(i) being X[i - 1]; a count N
// larger than a span is cut to the span's length, so no routine reads or writes beyond
// the arrays it is given. The least-squares work arrays are double spans with the
// layouts given at NORMEQ and GAUSEL. LSQFIT takes them from an `LsqWork` owned by the
// caller: its vectors grow to the largest fit seen and are then reused, so repeated fits
// allocate nothing.
//
// Finite results. A failed fit or interpolation never hands back NaN or infinity: the
// coefficients of a fit whose sums overflow are set to zero (status kFitNotFinite), and
// POLVAL and STINTP limit their single-precision result to the largest finite float.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace fit {

// The largest number of polynomial coefficients, so the largest usable degree is 9.
inline constexpr int32_t MAXC = 10;

// LSQFIT, NORMEQ and GAUSEL statuses. Whatever the status, the coefficients written are finite;
// a caller that needs a meaningful curve treats any status but kFitOk as no fit.
inline constexpr int32_t kFitOk = 0;
inline constexpr int32_t kFitSingularPivot = 1;     // pivot below 1.0E-20 in elimination
inline constexpr int32_t kFitSingularDiagonal = 2;  // diagonal below 1.0E-20 in back substitution
                                                    // (1, 2: A(1) = mean of Y, the rest 0)
inline constexpr int32_t kFitNoPoints = 3;          // N <= 0: NDEG = 0 and A(1) = 0
inline constexpr int32_t kFitNotFinite = 4;         // data or sums overflow or hold NaN: A set to 0
inline constexpr int32_t kFitDegreeTooHigh = 10;    // IDEG + 1 > MAXC: NDEG and A left as they were

// STINTP statuses. With any status but kInterpOk the value returned is 0.
inline constexpr int32_t kInterpOk = 0;
inline constexpr int32_t kInterpXDecreasing = 1;       // the X values decrease somewhere
inline constexpr int32_t kInterpNoVariation = 2;       // all X or all Y equal (range <= 1.0E-20)
inline constexpr int32_t kInterpBelowRange = 3;        // abscissa below X(1) by more than 1.0E-20
inline constexpr int32_t kInterpBelowSinglePoint = 5;  // one point, abscissa below it
inline constexpr int32_t kInterpBadInput = 6;          // no points, a NaN abscissa, or a point
                                                       // that is not a finite number

// Work storage of one least-squares fit (all double precision).
struct LsqWork {
  std::vector<double> XBAR;  // means of the powers X^1 .. X^NDEG over the points
  std::vector<double> S;     // centred normal matrix, row by row: S[(k-1)*NDEG + (j-1)]
  std::vector<double> R;     // centred right-hand side; the solution b after GAUSEL
  std::vector<double> normal;  // S as formed, before GAUSEL worked on it (for FITERR)
};

// The normalisation state STINTP keeps between calls for one point set: extremes and
// ranges of X and Y. Owned by the caller (one per curve being drawn or inspected). It is
// computed by a call with I <= 1, and by any call while it holds no usable set (fresh,
// or after the set was refused), so it never divides by a range it has not checked.
struct StintpState {
  bool valid = false;
  float XMINS = 0, XMAXS = 0, YMINS = 0, YMAXS = 0;
  double DXS = 0, DYS = 0;  // ranges, kept wider than float so they cannot overflow
};

// Fits y = A(1) + A(2)x + ... + A(NDEG+1)x^NDEG to N points by least squares in centred
// normal equations, NDEG = min(IDEG, N - 1) (at least 0); A needs MAXC elements. Work
// storage is NDEG-sized whatever N is: no design matrix is built.
void LSQFIT(std::span<const float> X, std::span<const float> Y, int32_t N, int32_t IDEG,
            int32_t& NDEG, std::span<double> A, int32_t MAXC, LsqWork& work, int32_t& ISTAT);

// How well the constants of a least-squares fit are known. The covariance of the constants
// is s^2 (X'X)^-1, X being the N x (NDEG + 1) matrix of the powers 1, x .. x^NDEG and
// s^2 = RSS / (N - NDEG - 1) the residual variance; SE(k) is the square root of its k-th
// diagonal element, the standard error of A(k + 1).
struct FitSpread {
  int32_t points = 0;             // N, the points fitted
  bool known = false;             // N > NDEG + 1 and the normal matrix has an inverse
  double residual_sd = 0.0;       // s
  std::array<double, MAXC> SE{};  // A(k + 1)'s standard error, for k = 0 .. NDEG
};

// The spread of the constants A that LSQFIT has just fitted to the same points with the
// same `work`, from the points' residuals and the inverse of the centred normal matrix
// the fit formed: Var A(k + 1) = s^2 (S^-1)(k, k) for k >= 1, and for the constant term
// Var A(1) = s^2 (1/N + XBAR' S^-1 XBAR), since the centred sums make the mean of Y
// independent of the other constants. Not known for an exact fit (N <= NDEG + 1).
FitSpread FITERR(std::span<const float> X, std::span<const float> Y, int32_t N, int32_t NDEG,
                 std::span<const double> A, const LsqWork& work);

// Forms the centred normal equations from the design matrix M (N x NDEG, point by point)
// and the doubles Y, solves them with GAUSEL and fills A(1..NDEG+1). XBAR, R: NDEG
// elements; S: NDEG x NDEG.
void NORMEQ(std::span<const double> M, std::span<const double> Y, int32_t N, int32_t NDEG,
            std::span<double> XBAR, std::span<double> S, std::span<double> R,
            std::span<double> A, int32_t& ISTAT);

// Solves S b = R (S: NDEG x NDEG, row by row) by Gaussian elimination with partial
// pivoting, in place; b is left in R.
void GAUSEL(std::span<double> S, std::span<double> R, int32_t NDEG, int32_t& ISTAT);

// The value at X of the polynomial of degree NDEG with coefficients A (A(1) when
// |X| < 1.0E-6), summed in double and rounded to single precision.
float POLVAL(int32_t NDEG, std::span<const double> A, float X);

// Stineman's interpolation at XI of the points X, Y (X increasing). I is the caller's
// point counter: I <= 1 starts a new point set and recomputes `state`. An abscissa
// above X(N) is taken as X(N).
float STINTP(int32_t I, std::span<const float> X, std::span<const float> Y, int32_t N,
             float XI, int32_t& ISTAT, StintpState& state);

// Sorts the pairs (X(i), Y(i)) in place by increasing X (Shell sort with odd gaps).
void SRTXY(std::span<float> X, std::span<float> Y, int32_t N);

}  // namespace fit
