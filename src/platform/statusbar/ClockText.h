#pragma once
// The texts of the date and time panels, and when they next change.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

// The locale's short date with a four-digit year ("12/16/2026" in the US).
QString dateText(const QDate& date, const QLocale& locale);
// The locale's short time: hours and minutes ("4:05 AM" in the US).
QString timeText(const QTime& time, const QLocale& locale);

// Whether a shown time format changes every second (has seconds).
bool timeShowsSeconds(const QLocale& locale);

// Milliseconds from `now` until just after the next second (when seconds
// are shown) or minute boundary: the next moment a clock panel's text can
// change. Always between 1 and 60000 + the margin; the margin (a few
// milliseconds) makes the wake land after the boundary, never before it.
int msUntilNextChange(const QTime& now, bool showsSeconds);
inline constexpr int kClockMarginMs = 15;

} // namespace platform
