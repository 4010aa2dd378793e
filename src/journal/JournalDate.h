#pragma once
// The date and time that Insert Date and Time puts into the journal.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace journal {

// The date in the locale's long format, a comma and the time in its short
// format: "Wednesday, 16 December 2026, 17:02" in British English.
QString dateAndTimeText(const QDateTime& when, const QLocale& locale);

} // namespace journal
