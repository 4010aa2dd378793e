/*
 * Builds the text inserted into the journal: the locale's long date, a comma, then its short time.
 */
#include "journal/JournalDate.h"

namespace journal {

QString dateAndTimeText(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::LongFormat) + QStringLiteral(", ")
        + locale.toString(when.time(), QLocale::ShortFormat);
}

} // namespace journal
