#include "ClockText.h"

#include <QRegularExpression>

namespace platform {

QString dateText(const QDate& date, const QLocale& locale)
{
    // Short dates carry the whole year, as the desktop's short date does.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

QString timeText(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, locale.timeFormat(QLocale::ShortFormat));
}

bool timeShowsSeconds(const QLocale& locale)
{
    return locale.timeFormat(QLocale::ShortFormat).contains(u's');
}

int msUntilNextChange(const QTime& now, bool showsSeconds)
{
    const int msOfDay = now.msecsSinceStartOfDay();
    const int unit = showsSeconds ? 1000 : 60000;
    return unit - msOfDay % unit + kClockMarginMs;
}

} // namespace platform
